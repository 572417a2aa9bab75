#pragma once

#include <cstdint>

// The kinds of haptic pulse the game asks for; AudioManager::MakeVibrate turns each into a
// VibrationController call. The numbers are stored by scene content, so they stay fixed.
enum class VibrationType : int32_t {
    Light = 0,   // the device's default buzz
    Low = 1,     // the 15 ms pop
    Medium = 2,  // the 25 ms peek
    Custom = 3,  // a duration the caller gives
};
