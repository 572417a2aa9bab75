#pragma once

#include <cstdint>

namespace engine {

// The frame clock. Only the frame loop writes it, from the real delta the platform loop (or a
// test) hands in, so a test that steps frames by hand gets exact, repeatable times.
// All values in seconds unless named otherwise.
class Time {
  public:
    // The longest real delta one frame may take; a longer stall (a breakpoint, a hidden tab)
    // is cut to this so physics and timers do not leap.
    static constexpr float kMaxDelta = 1.0f / 3.0f;
    static constexpr float kFixedDelta = 0.02f;

    // Scaled delta of the current frame; inside a physics step it is the fixed step.
    static float delta();
    static float unscaledDelta();
    static float fixedDelta() { return kFixedDelta; }
    static float timeScale();
    // Negative scales make no sense for a game clock; they are clamped to 0.
    static void setTimeScale(float scale);
    // Scaled game time since start (frame start, or the physics clock inside a physics step).
    static double time();
    static double unscaledTime();
    static double realTimeSinceStartup();
    static uint64_t frameCount();
    static bool inPhysicsStep();

    // A request to the platform loop; 0 or less means "as fast as the display allows".
    static int targetFrameRate();
    static void setTargetFrameRate(int framesPerSecond);

  private:
    friend class Engine;
    friend class TimeTestAccess;
    static void reset();
    static void beginFrame(float realDelta);
    static void beginPhysicsStep();
    static void endPhysicsStep();
};

}  // namespace engine
