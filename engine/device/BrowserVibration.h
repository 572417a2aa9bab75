#pragma once

#include <cstdint>

#include "engine/device/VibrationBackend.h"

namespace engine {

// The phone's vibrator through the browser's navigator.vibrate (the web build). Browsers
// without it (Safari, desktops) ignore every request. Outside an Emscripten build the calls do
// nothing, so this file builds with the rest of the device library on every target.
class BrowserVibration : public VibrationBackend {
  public:
    // What the platform's own buzz lasts on Android, which browsers do not expose.
    static constexpr int64_t kDefaultMilliseconds = 400;

    void vibrate(int64_t milliseconds) override;
    void vibrateDefault() override;
    void cancel() override;
};

}  // namespace engine
