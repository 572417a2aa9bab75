#pragma once

#include <string_view>
#include <vector>

#include "game/flow/Parameters.h"

// The per-level upgrade table as an asset. Nothing in the game reads it.
class UpgradeParameter {
  public:
    static constexpr std::string_view kMenuName = "Level Upgrade Parameter";
    static constexpr std::string_view kDefaultFileName = "Upgrade_01";

    std::vector<Parameters> AllLevelUpgradeSystem;
};
