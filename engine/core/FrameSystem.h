#pragma once

namespace engine {

// A part of the engine that works once per frame beside the components: physics, tweens,
// drawing, input. Systems run in the order they were added to the engine, at the frame
// phases named below (see Engine::frame).
class FrameSystem {
  public:
    virtual ~FrameSystem() = default;
    // Before anything else in the frame, after the clock moved (input is read here).
    virtual void beginFrame() {}
    // Once per fixed physics step, after the components' physics steps.
    virtual void physicsStep(float /*fixedDelta*/) {}
    // After the frame steps and the routines waiting on frames or seconds (tweens run here).
    virtual void afterFrameSteps(float /*delta*/, float /*unscaledDelta*/) {}
    // After the late frame steps; only drawing systems do anything here.
    virtual void draw() {}
    // After a scene load finished building the new scene.
    virtual void sceneLoaded() {}
};

}  // namespace engine
