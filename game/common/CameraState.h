#pragma once

#include <cstdint>

// Selects the follow camera's entry: the value is the index into its per-state list.
enum class CameraState : int32_t {
    NormalCamera = 0,
    AngelCamera = 1,
    DevilCamera = 2,
};
