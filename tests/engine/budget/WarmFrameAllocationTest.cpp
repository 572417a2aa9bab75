/*
 * Puts a thousand components and a thousand endless tweens on a headless engine, runs it until its
 * pools are warm, then requires 300 more frames to leave the heap allocation counter unchanged.
 * The counts checked afterwards show that the load was really running while it was measured.
 */
#include <gtest/gtest.h>

#include <string>

#include "CountingAllocator.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/tween/TextTweenTarget.h"
#include "engine/tween/TweenSystem.h"

namespace {

using engine::Routine;

// A busy component: per-frame work, a routine that never ends, and one that keeps
// restarting a delayed call, the patterns game components use.
struct Worker : engine::Component {
    int frames = 0;
    int ticks = 0;
    float value = 0.0f;

    void onStart() override {
        startRoutine(pulse());
        invokeAfter("again", 0.05, [this] { rearm(); });
    }
    void onFrame() override { ++frames; }

    // Each pass suspends three times, so one routine exercises the next-frame, timed and
    // end-of-frame waits in turn.
    Routine pulse() {
        for (;;) {
            ++ticks;
            co_await engine::nextFrame();
            co_await engine::waitSeconds(0.01);
            co_await engine::endOfFrame();
        }
    }
    // Runs from inside the delayed call that it schedules again under the same name, so the chain
    // never ends.
    void rearm() {
        invokeAfter("again", 0.05, [this] { rearm(); });
    }
};

// The reserved 32 characters hold "10000" and its scrambled forms, so assigning new text needs no
// growth.
struct Counter : engine::TextTweenTarget {
    std::string text;
    Counter() { text.reserve(32); }
    std::string_view tweenText() const override { return text; }
    void setTweenText(std::string_view t, bool) override { text.assign(t); }
    engine::HandleId tweenTargetId() const override { return {}; }
};

TEST(WarmFrame, ThousandComponentsWithRoutinesAndThousandTweensAllocateNothing) {
    engine::HeadlessRunner runner;
    runner.engine().routines().reserve(4096);
    engine::TweenSystem tweens(1200);
    runner.engine().addSystem(tweens);
    std::vector<Worker*> workers;
    runner.load([&](engine::Scene& scene) {
        for (int i = 0; i < 1000; ++i) {
            workers.push_back(&scene.createObject("worker").addComponent<Worker>());
        }
    });
    std::vector<Counter> counters(500);
    for (int i = 0; i < 500; ++i) {
        Worker* w = workers[static_cast<size_t>(i)];
        // Endless loops keep 500 float and 500 text tweens active, which gives the 1000 checked
        // below.
        tweens.floatTo(0.0f, 1.0f, 0.5f, [w](float v) { w->value = v; })
            .setLoops(-1, engine::LoopType::Yoyo);
        counters[static_cast<size_t>(i)].text = "10000";
        tweens
            .textTo(counters[static_cast<size_t>(i)], "9500", 0.7f, true,
                    engine::ScrambleMode::Numerals)
            .setLoops(-1, engine::LoopType::Restart);
    }
    runner.steps(120);  // warm: every pool has reached its working size

    const uint64_t before = testsupport::heapAllocations();
    runner.steps(300);
    EXPECT_EQ(testsupport::heapAllocations() - before, 0u);
    EXPECT_EQ(tweens.activeCount(), 1000u);
    // Each worker accounts for two: its pulse and its pending delayed call.
    EXPECT_GE(runner.engine().routines().runningCount(), 2000u);
    EXPECT_GT(workers.back()->ticks, 50);
    // The tween system is declared after the runner and so is destroyed first; it must be
    // unregistered before that.
    runner.engine().removeSystem(tweens);
}

}  // namespace
