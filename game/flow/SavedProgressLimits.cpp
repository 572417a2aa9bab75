#include "game/flow/SavedProgressLimits.h"

#include <cstdint>
#include <limits>

namespace {

using Match = engine::PrefsLimit::Match;
constexpr int32_t kAny = std::numeric_limits<int32_t>::max();

// Flags are 0 or 1; counters, levels and indices never go below 0. "LvlDisplay" 0 is what a
// level label of 0 stores, so it is allowed.
constexpr engine::PrefsLimit kLimits[] = {
    {"Level", Match::Whole, 0, kAny},    {"LvlDisplay", Match::Whole, 0, kAny},
    {"Times", Match::Whole, 0, 1},       {"RestartGame", Match::Whole, 0, 1},
    {"Tries", Match::Whole, 0, kAny},    {"HighCoins", Match::Whole, 0, kAny},
    {"IsSoundOn", Match::Whole, 0, 1},   {"IsVibrateOn", Match::Whole, 0, 1},
    {"StepNumber", Match::Prefix, 0, 1}, {"gameCounter", Match::Whole, 0, kAny},
    {"Income", Match::Whole, 0, kAny},   {"UnlockCount", Match::Whole, 0, kAny},
    {"isUnlock", Match::Suffix, 0, 1},   {"LevelCount", Match::Suffix, 0, kAny},
    {"UpLevel", Match::Suffix, 0, kAny},
};

}  // namespace

std::span<const engine::PrefsLimit> SavedProgressLimits::table() {
    return kLimits;
}
