/*
 * Replaces the global new and delete so that requests are tallied in two process-wide atomic
 * counters before going to the C heap. Nothing resets the totals, so a test reads one before and
 * after a stretch of code and compares. Direct malloc calls are not counted.
 */
#include "CountingAllocator.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
// Constant-initialised, so allocations made during other files' static initialisation are counted
// too.
std::atomic<uint64_t> allocations{0};
std::atomic<uint64_t> bytes{0};

void* allocate(std::size_t size) {
    ++allocations;
    bytes += size;
    // malloc(0) may return null, which would look like exhaustion here, so an empty request takes
    // one byte.
    if (void* memory = std::malloc(size == 0 ? 1 : size)) {
        return memory;
    }
    throw std::bad_alloc();
}

void* allocateAligned(std::size_t size, std::align_val_t alignment) {
    ++allocations;
    bytes += size;
    const auto align = static_cast<std::size_t>(alignment);
    // The size is rounded up to a multiple of the alignment: 20 bytes at 16 become 32, though the
    // byte count grows by 20.
    const std::size_t rounded = (size + align - 1) / align * align;
    if (void* memory = std::aligned_alloc(align, rounded == 0 ? align : rounded)) {
        return memory;
    }
    throw std::bad_alloc();
}

// Serves both paths, since free accepts memory from malloc and aligned_alloc alike.
void release(void* memory) noexcept {
    std::free(memory);
}
}  // namespace

uint64_t testsupport::heapAllocations() {
    return allocations.load();
}

uint64_t testsupport::heapBytes() {
    return bytes.load();
}

void* operator new(std::size_t size) {
    return allocate(size);
}
void* operator new[](std::size_t size) {
    return allocate(size);
}
void* operator new(std::size_t size, std::align_val_t alignment) {
    return allocateAligned(size, alignment);
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
    return allocateAligned(size, alignment);
}
void operator delete(void* memory) noexcept {
    release(memory);
}
void operator delete[](void* memory) noexcept {
    release(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    release(memory);
}
void operator delete[](void* memory, std::size_t) noexcept {
    release(memory);
}
void operator delete(void* memory, std::align_val_t) noexcept {
    release(memory);
}
void operator delete[](void* memory, std::align_val_t) noexcept {
    release(memory);
}
void operator delete(void* memory, std::size_t, std::align_val_t) noexcept {
    release(memory);
}
void operator delete[](void* memory, std::size_t, std::align_val_t) noexcept {
    release(memory);
}
