/*
 * Measures the engine's per-frame overhead without a display, once for plain frame callbacks and
 * once for coroutine resumes. Each benchmark fills a scene with identical components, takes one
 * untimed step, then times further steps and divides the time by the component count.
 */
#include <benchmark/benchmark.h>

#include "engine/core/HeadlessRunner.h"

namespace {

struct Ticker : engine::Component {
    int frames = 0;
    void onFrame() override { ++frames; }
};

// What one frame costs per component that only has a frame step: the loop's own overhead.
void BM_FrameLoopPerComponent(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    engine::HeadlessRunner runner;
    runner.load([count](engine::Scene& scene) {
        for (int i = 0; i < count; ++i) {
            scene.createObject("ticker").addComponent<Ticker>();
        }
    });
    // Keeps the first step after loading out of the measurement.
    runner.step();
    for (auto _ : state) {
        runner.step(0.02f);
    }
    state.SetItemsProcessed(state.iterations() * count);
    // The rate divides the item total by the elapsed time, and the inversion turns that into
    // seconds per item. For example, 1,000,000 items in 0.02 s reads as 20 ns.
    state.counters["ns_per_component"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * count,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameLoopPerComponent)->Arg(1000);

struct Waiter : engine::Component {
    void onStart() override { startRoutine(loop()); }
    // Runs without end and suspends once per pass, so one resume does no work beyond waiting
    // again.
    engine::Routine loop() {
        for (;;) {
            co_await engine::nextFrame();
        }
    }
};

// One resume of a routine waiting for the next frame, loop overhead included.
void BM_RoutineResume(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    engine::HeadlessRunner runner;
    runner.engine().routines().reserve(static_cast<size_t>(count));
    runner.load([count](engine::Scene& scene) {
        for (int i = 0; i < count; ++i) {
            scene.createObject("waiter").addComponent<Waiter>();
        }
    });
    runner.step();
    for (auto _ : state) {
        runner.step(0.02f);
    }
    state.SetItemsProcessed(state.iterations() * count);
    state.counters["ns_per_resume"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * count,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RoutineResume)->Arg(1000);

}  // namespace
