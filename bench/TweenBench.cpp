// Running float tweens with a sine ease, one update per frame, at 1,000 and 10,000 tweens:
// ours beside Debian's tweeny (TweenPeerBench.cpp, when installed) and a hand-written loop
// doing the same arithmetic, the floor any tween library could reach.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cmath>
#include <vector>

#include "engine/tween/TweenSystem.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

void countPerTween(benchmark::State& state, int count) {
    state.counters["ns_per_tween"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * count,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// One update of `count` running float tweens, each with an in-out sine ease and a setter,
// looping back and forth for good.
void BM_TweenUpdatePerTween(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    // Heap bytes of the pool alone, per slot: what each float tween costs in memory.
    const size_t before = mallinfo2().uordblks;
    engine::TweenSystem tweens(static_cast<uint32_t>(count));
    const size_t poolBytes = mallinfo2().uordblks - before;
    std::vector<float> values(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        float* slot = &values[static_cast<size_t>(i)];
        tweens.floatTo(0.0f, 1.0f, 1.0f, [slot](float v) { *slot = v; })
            .setEase(engine::Ease::InOutSine)
            .setLoops(-1, engine::LoopType::Yoyo);
    }
    for (auto _ : state) {
        tweens.update(kFrame, kFrame);
        benchmark::DoNotOptimize(values.data());
    }
    countPerTween(state, count);
    state.counters["bytes_per_tween"] =
        static_cast<double>(poolBytes) / static_cast<double>(tweens.capacity());
}
BENCHMARK(BM_TweenUpdatePerTween)->Arg(1000)->Arg(10000);

// The same work without any bookkeeping: advance, bounce, ease, write.
void BM_TweenHandWrittenLoop(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    std::vector<float> elapsed(static_cast<size_t>(count), 0.0f);
    std::vector<float> direction(static_cast<size_t>(count), 1.0f);
    std::vector<float> values(static_cast<size_t>(count));
    for (auto _ : state) {
        for (size_t i = 0; i < values.size(); ++i) {
            float t = elapsed[i] + kFrame * direction[i];
            if (t >= 1.0f || t <= 0.0f) {
                direction[i] = -direction[i];
                t = std::fmin(std::fmax(t, 0.0f), 1.0f);
            }
            elapsed[i] = t;
            values[i] = 0.5f * (1.0f - std::cos(t * 3.14159265f));
        }
        benchmark::DoNotOptimize(values.data());
    }
    countPerTween(state, count);
}
BENCHMARK(BM_TweenHandWrittenLoop)->Arg(1000)->Arg(10000);

}  // namespace
