// The real game drawn with the GL backend: GL calls and CPU time of a frame of the home screen
// by day and by night, from a fresh install in memory with the connectivity probe answered in
// the process (nothing leaves the machine). Needs a display (run under xvfb-run -a).
#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>

#include <memory>

#include "app/NativeGame.h"
#include "bench/GlCallCounter.h"
#include "engine/platform/GlfwApp.h"

namespace {

// Frames before measuring: the scene settles (beams fade in, the sky takes the clock's colour)
// and everything is uploaded.
constexpr int kSettleFrames = 90;

std::unique_ptr<app::NativeGame> start(double hour) {
    app::NativeGame::Options options;
    options.window.width = 540;
    options.window.height = 960;
    options.window.offscreen = true;
    options.memoryStore = true;
    options.localProbe = true;
    options.startHour = hour;
    auto game = std::make_unique<app::NativeGame>(options);
    if (!game->init()) {
        return nullptr;
    }
    for (int i = 0; i < kSettleFrames; ++i) {
        game->frame();
    }
    glFinish();
    return game;
}

// One engine frame of the home screen, drawn: range(0) is the hour. glCalls is what the
// frame cost in GL calls (each one a call into JavaScript in the phone build).
void BM_GlHomeScreenFrame(benchmark::State& state) {
    std::unique_ptr<app::NativeGame> game = start(static_cast<double>(state.range(0)));
    if (game == nullptr) {
        state.SkipWithError("no GL context (run under xvfb-run -a)");
        return;
    }
    const uint64_t before = GlCallCounter::count();
    for (auto _ : state) {
        game->frame();
        state.PauseTiming();
        glFinish();
        state.ResumeTiming();
    }
    // The glFinish calls above are the benchmark's own.
    const uint64_t calls = GlCallCounter::count() - before - state.iterations();
    state.counters["glCalls"] =
        static_cast<double>(calls) / static_cast<double>(state.iterations());
    state.counters["drawCalls"] = game->app().renderer().stats().drawCalls;
    state.counters["triangles"] = game->app().renderer().stats().triangles;
}
BENCHMARK(BM_GlHomeScreenFrame)->Arg(13)->Arg(22)->Unit(benchmark::kMillisecond);

}  // namespace
