#include <benchmark/benchmark.h>

#include <vector>

#include "engine/tween/TweenSystem.h"

namespace {

// One update of one running float tween with an ease and a setter.
void BM_TweenUpdatePerTween(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    engine::TweenSystem tweens(static_cast<uint32_t>(count));
    std::vector<float> values(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        float* slot = &values[static_cast<size_t>(i)];
        tweens.floatTo(0.0f, 1.0f, 1.0f, [slot](float v) { *slot = v; })
            .setEase(engine::Ease::InOutSine)
            .setLoops(-1, engine::LoopType::Yoyo);
    }
    for (auto _ : state) {
        tweens.update(1.0f / 60.0f, 1.0f / 60.0f);
        benchmark::DoNotOptimize(values.data());
    }
    state.counters["ns_per_tween"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * count,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_TweenUpdatePerTween)->Arg(1000);

}  // namespace
