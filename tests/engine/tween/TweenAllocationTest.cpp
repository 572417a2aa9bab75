// Replaces the global allocation functions for this test executable so that a test can
// count heap allocations over a stretch of code.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "TweenTestTargets.h"
#include "engine/tween/TweenSystem.h"

namespace {
long gAllocations = 0;

void* allocate(std::size_t size) {
    ++gAllocations;
    if (void* memory = std::malloc(size == 0 ? 1 : size)) {
        return memory;
    }
    throw std::bad_alloc();
}

void* allocateAligned(std::size_t size, std::align_val_t alignment) {
    ++gAllocations;
    const auto align = static_cast<std::size_t>(alignment);
    const std::size_t rounded = (size + align - 1) / align * align;
    if (void* memory = std::aligned_alloc(align, rounded == 0 ? align : rounded)) {
        return memory;
    }
    throw std::bad_alloc();
}
}  // namespace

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
    std::free(memory);
}
void operator delete[](void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::size_t, std::align_val_t) noexcept {
    std::free(memory);
}

namespace engine {
namespace {

TEST(TweenAllocation, AWarmPoolMakesRunsAndFinishesTweensWithoutTheHeap) {
    constexpr int kEach = 500;
    TweenSystem tweens;
    tweens.setCapacity(2 * kEach);
    std::vector<std::unique_ptr<TestLabel>> labels;
    for (int i = 0; i < kEach; ++i) {
        labels.push_back(std::make_unique<TestLabel>("10000"));
    }
    float sum = 0.0f;
    int completions = 0;

    // Two rounds: the first also warms anything lazily made on first use.
    long during = 0;
    for (int round = 0; round < 2; ++round) {
        const long before = gAllocations;
        for (int i = 0; i < kEach; ++i) {
            tweens.floatTo(0.0f, 1.0f, 0.5f, [&sum](float v) { sum += v; })
                .setEase(Ease::OutBack)
                .onComplete([&completions] { ++completions; });
            const ScrambleMode scramble = i % 2 == 0 ? ScrambleMode::Numerals : ScrambleMode::None;
            tweens.textTo(*labels[static_cast<size_t>(i)], "收入 12500 伏/秒", 0.5f, true, scramble)
                .setLoops(2, LoopType::Yoyo);
        }
        for (int frame = 0; frame < 70; ++frame) {
            tweens.update(1.0f / 60.0f, 1.0f / 60.0f);
        }
        during = gAllocations - before;
        ASSERT_EQ(tweens.activeCount(), 0u);
    }
    EXPECT_EQ(during, 0);
    EXPECT_EQ(completions, 2 * kEach);
    EXPECT_EQ(labels.front()->text, "10000");  // yoyo twice: back to the start text
}

}  // namespace
}  // namespace engine
