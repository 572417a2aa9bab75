#pragma once

#include <cstdint>

// Which axes a drag direction keeps.
enum class TypeOfControls : int32_t {
    OnlyHorizontal = 0,
    OnlyVertical = 1,
    UniDirectional = 2,  // the screen drag laid onto the ground plane (x, 0, y)
};
