#pragma once

#include <cstdint>

// Which axes of the on-screen stick pass through to its value.
enum class JoyStickDirection : int32_t {
    Horizontal = 0,  // y forced to 0
    Vertical = 1,    // x forced to 0
    Both = 2,
};
