#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

// The thin front to the device's vibrator: one call per pulse kind, straight to
// engine::Vibration. It does not look at the player's vibration setting; AudioManager does that
// before it calls here.
class VibrationController : public engine::Component {
  public:
    // The live instance. The first one created keeps the place while it lives.
    static inline engine::Ref<VibrationController> instance;

    void CustomVibrate(int64_t milliseconds);
    void TapCancelVibrate();
    // The device's default buzz.
    void VeryLightVibrate();
    // The 15 ms pop.
    void LightVibrate();
    // The 25 ms peek.
    void MediumVibrate();

    void onCreate() override;
};
