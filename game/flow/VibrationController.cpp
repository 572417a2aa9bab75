/*
 * Passes each pulse request straight to the static engine::Vibration functions and keeps no state
 * between calls, so the methods can be called in any order; only onCreate touches the shared
 * instance.
 */
#include "game/flow/VibrationController.h"

#include "engine/device/Vibration.h"

void VibrationController::onCreate() {
    if (!instance) {
        instance = this;
    }
}

void VibrationController::CustomVibrate(int64_t milliseconds) {
    engine::Vibration::vibrate(milliseconds);
}

void VibrationController::TapCancelVibrate() {
    engine::Vibration::cancel();
}

void VibrationController::VeryLightVibrate() {
    engine::Vibration::vibrateDefault();
}

void VibrationController::LightVibrate() {
    engine::Vibration::pop();
}

void VibrationController::MediumVibrate() {
    engine::Vibration::peek();
}
