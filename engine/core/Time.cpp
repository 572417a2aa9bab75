/*
 * Keeps the clock state in one function-local instance that the static methods read and write.
 * Each beginFrame advances the frame values. Between beginPhysicsStep and endPhysicsStep, delta()
 * and time() switch to the fixed step and the physics clock, while the unscaled values stay those
 * of the frame.
 */
#include "engine/core/Time.h"

#include <algorithm>

namespace engine {

namespace {
struct Clock {
    float delta = 0.0f;
    float unscaledDelta = 0.0f;
    float timeScale = 1.0f;
    double time = 0.0;
    double physicsTime = 0.0;
    double unscaledTime = 0.0;
    double realTime = 0.0;
    uint64_t frameCount = 0;
    bool inPhysicsStep = false;
    int targetFrameRate = -1;
};

Clock& clock() {
    static Clock instance;
    return instance;
}
}  // namespace

float Time::delta() {
    const Clock& c = clock();
    return c.inPhysicsStep ? kFixedDelta : c.delta;
}
float Time::unscaledDelta() {
    return clock().unscaledDelta;
}
float Time::timeScale() {
    return clock().timeScale;
}
void Time::setTimeScale(float scale) {
    clock().timeScale = std::max(0.0f, scale);
}
double Time::time() {
    const Clock& c = clock();
    return c.inPhysicsStep ? c.physicsTime : c.time;
}
double Time::unscaledTime() {
    return clock().unscaledTime;
}
double Time::realTimeSinceStartup() {
    return clock().realTime;
}
uint64_t Time::frameCount() {
    return clock().frameCount;
}
bool Time::inPhysicsStep() {
    return clock().inPhysicsStep;
}
int Time::targetFrameRate() {
    return clock().targetFrameRate;
}
void Time::setTargetFrameRate(int framesPerSecond) {
    clock().targetFrameRate = framesPerSecond;
}

void Time::reset() {
    clock() = Clock{};
}

// The real clock takes the uncut delta, the others the clamped one: a 0.5 s stall at scale 2 adds
// 0.5 to realTime, 1/3 to unscaledTime and 2/3 to time.
void Time::beginFrame(float realDelta) {
    Clock& c = clock();
    const float unscaled = std::clamp(realDelta, 0.0f, kMaxDelta);
    c.realTime += std::max(0.0f, realDelta);
    c.unscaledDelta = unscaled;
    c.unscaledTime += unscaled;
    c.delta = unscaled * c.timeScale;
    c.time += c.delta;
    ++c.frameCount;
}

// Advances the clock at once, so time() reads 0.02 within the first step after a reset.
void Time::beginPhysicsStep() {
    Clock& c = clock();
    c.inPhysicsStep = true;
    c.physicsTime += kFixedDelta;
}

void Time::endPhysicsStep() {
    clock().inPhysicsStep = false;
}

}  // namespace engine
