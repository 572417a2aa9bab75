#pragma once

#include <cstdint>

// The values of the character animator's integer parameter "State" for each pose; set by the
// scene to match the animator's transitions.
struct AnimatorStateIndex {
    int32_t idleState = 0;
    int32_t runState = 1;
    int32_t happyState = 2;
    int32_t sadState = 3;
};
