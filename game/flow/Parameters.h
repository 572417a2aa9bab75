#pragma once

#include <cstdint>
#include <string>

// One row of the per-level upgrade table. Nothing in the game reads it.
struct Parameters {
    std::string name;
    int32_t level = 0;
    int32_t upgradeRequiredCoins = 0;
    int32_t perKillCoins = 0;
};
