#pragma once

#include <cstdint>

#include "engine/device/VibrationBackend.h"

namespace engine {

// Desktops have no vibrator: each request becomes one line of the debug log, so a developer
// can see the haptics the game asks for.
class LoggingVibration : public VibrationBackend {
  public:
    void vibrate(int64_t milliseconds) override;
    void vibrateDefault() override;
    void cancel() override;
};

}  // namespace engine
