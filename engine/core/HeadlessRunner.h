#pragma once

#include <cstdint>

#include "engine/core/Engine.h"
#include "engine/core/InlineFunction.h"

namespace engine {

// Drives an engine without a window, for tests, benchmarks and the autoplay: build a scene,
// step frames with exact deltas, feed input before each frame.
class HeadlessRunner {
  public:
    static constexpr float kFrame60 = 1.0f / 60.0f;

    HeadlessRunner() = default;

    Engine& engine() { return engine_; }
    Scene& scene() { return engine_.scene(); }

    // Registers `builder` as scene `number` and loads it now.
    void load(SceneBuilder builder, int number = 0);

    void step(float delta = kFrame60);
    void steps(int count, float delta = kFrame60);
    // Steps whole frames of `delta` until at least `seconds` of real time have passed.
    void runFor(double seconds, float delta = kFrame60);

    // Called before each frame with the number of the frame about to run (1 for the first);
    // tests put their taps and drags here.
    void setInputFeeder(InlineFunction<void(uint64_t)> feeder) { feeder_ = std::move(feeder); }

  private:
    Engine engine_;
    InlineFunction<void(uint64_t)> feeder_;
};

}  // namespace engine
