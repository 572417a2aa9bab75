#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "CountingAllocator.h"
#include "TweenTestTargets.h"
#include "engine/tween/TweenSystem.h"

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
        const uint64_t before = testsupport::heapAllocations();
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
        during = static_cast<long>(testsupport::heapAllocations() - before);
        ASSERT_EQ(tweens.activeCount(), 0u);
    }
    EXPECT_EQ(during, 0);
    EXPECT_EQ(completions, 2 * kEach);
    EXPECT_EQ(labels.front()->text, "10000");  // yoyo twice: back to the start text
}

// A pool of float tweens holds no text buffers and stays under 128 bytes a tween, whatever
// the pool's size; text tweens take their buffers only when made.
TEST(TweenAllocation, FloatTweenSlotsAreSmallAndCarryNoTextBuffers) {
    for (uint32_t capacity : {1000u, 10000u}) {
        const uint64_t allocations = testsupport::heapAllocations();
        const uint64_t bytes = testsupport::heapBytes();
        TweenSystem tweens(capacity);
        float value = 0.0f;
        for (uint32_t i = 0; i < capacity; ++i) {
            tweens.floatTo(0.0f, 1.0f, 1.0f, [&value](float v) { value = v; });
        }
        tweens.update(0.5f, 0.5f);
        EXPECT_LT(testsupport::heapAllocations() - allocations, 10u) << capacity;
        EXPECT_LT(static_cast<double>(testsupport::heapBytes() - bytes) / capacity, 128.0)
            << capacity;
        EXPECT_EQ(tweens.activeCount(), capacity);
    }
}

}  // namespace
}  // namespace engine
