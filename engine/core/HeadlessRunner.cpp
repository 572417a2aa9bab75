/*
 * Drives the engine one frame at a time: the feeder, if set, first gets the coming frame's number,
 * and the longer runs repeat that single step.
 */
#include "engine/core/HeadlessRunner.h"

#include "engine/core/Time.h"

namespace engine {

void HeadlessRunner::load(SceneBuilder builder, int number) {
    engine_.registerScene(number, std::move(builder));
    engine_.loadSceneNow(number);
}

void HeadlessRunner::step(float delta) {
    if (feeder_) {
        feeder_(Time::frameCount() + 1);
    }
    engine_.frame(delta);
}

void HeadlessRunner::steps(int count, float delta) {
    for (int i = 0; i < count; ++i) {
        step(delta);
    }
}

void HeadlessRunner::runFor(double seconds, float delta) {
    // The slack keeps a rounding error from costing an extra frame.
    const double end = Time::realTimeSinceStartup() + seconds - 1e-9;
    while (Time::realTimeSinceStartup() < end) {
        step(delta);
    }
}

}  // namespace engine
