#pragma once

#include <cstdint>

// Linking the counting_allocator object library into a test program replaces the global
// allocation functions with ones that count, so a test can assert that a stretch of code
// touches the heap zero times:
//
//   const uint64_t before = testsupport::heapAllocations();
//   runner.steps(300);
//   EXPECT_EQ(testsupport::heapAllocations() - before, 0u);
namespace testsupport {

uint64_t heapAllocations();
// Bytes asked for by all allocations so far (never lowered by frees).
uint64_t heapBytes();

}  // namespace testsupport
