#pragma once

#include <cstdint>

// A character's animator state numbers, as the scene sets them.
struct StateAnimation {
    int32_t idleState = 0;
    int32_t FlyState = 0;
    int32_t SwimIdleState = 0;
    int32_t SwimState = 0;
};
