#pragma once

#include <cstdint>

namespace engine {

// The device's vibrator as the engine needs it. Durations in milliseconds.
class VibrationBackend {
  public:
    virtual ~VibrationBackend() = default;

    virtual void vibrate(int64_t milliseconds) = 0;
    // The platform's own default buzz (its length is the platform's).
    virtual void vibrateDefault() = 0;
    // Ends a running vibration.
    virtual void cancel() = 0;
};

}  // namespace engine
