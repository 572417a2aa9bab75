// Part of tween_bench when tweeny is installed: Debian's tweeny (libtweeny-dev, header only)
// doing what BM_TweenUpdatePerTween does: float tweens from 0 to 1 over one second with an
// in-out sine ease, a callback writing each value, back and forth for good, one step a frame.
#include <benchmark/benchmark.h>
#include <tweeny/tweeny.h>

#include <vector>

namespace {

constexpr float kFrameProgress = 1.0f / 60.0f;  // of a one-second tween

void BM_TweenyUpdatePerTween(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    std::vector<float> values(static_cast<size_t>(count));
    std::vector<tweeny::tween<float>> tweens;
    tweens.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        float* slot = &values[static_cast<size_t>(i)];
        tweens.push_back(
            tweeny::from(0.0f).to(1.0f).during(1000).via(tweeny::easing::sinusoidalInOut));
        tweens.back().onStep([slot](float v) {
            *slot = v;
            return false;
        });
    }
    for (auto _ : state) {
        for (tweeny::tween<float>& tween : tweens) {
            tween.step(kFrameProgress);
            if (tween.direction() > 0 && tween.progress() >= 1.0f) {
                tween.backward();
            } else if (tween.direction() < 0 && tween.progress() <= 0.0f) {
                tween.forward();
            }
        }
        benchmark::DoNotOptimize(values.data());
    }
    state.counters["ns_per_tween"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * count,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["bytes_per_tween"] = static_cast<double>(sizeof(tweeny::tween<float>));
}
BENCHMARK(BM_TweenyUpdatePerTween)->Arg(1000)->Arg(10000);

}  // namespace
