#pragma once

#include <span>

#include "engine/prefs/PrefsLimits.h"

// The values each saved key can take in play, for stores that load values the game did not
// write itself (the phone build's browser storage). Keys left out ("Coins", "Voltage", a pay
// zone's revealed object) may hold any integer: the coin total may go below zero and the
// voltage figure falls with every lit house.
class SavedProgressLimits {
  public:
    static std::span<const engine::PrefsLimit> table();
};
