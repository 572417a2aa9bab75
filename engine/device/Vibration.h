#pragma once

#include <cstdint>

#include "engine/device/VibrationBackend.h"

namespace engine {

// Haptic pulses, over the installed VibrationBackend. Main thread only. With no backend
// installed the calls go to a LoggingVibration, which is what desktop and headless runs get.
class Vibration {
  public:
    static constexpr int64_t kPopMilliseconds = 15;
    static constexpr int64_t kPeekMilliseconds = 25;

    static void vibrate(int64_t milliseconds);
    // The short pop pulse: 15 ms.
    static void pop();
    // The peek pulse: 25 ms.
    static void peek();
    static void vibrateDefault();
    static void cancel();

    // Not owned; nullptr goes back to the logging default.
    static void setBackend(VibrationBackend* backend);
    static VibrationBackend& backend();
};

}  // namespace engine
