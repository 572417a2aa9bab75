#pragma once

#include <string_view>

// A level's parameter settings; carries nothing yet, levels refer to it for later tuning.
class LevelParameters {
  public:
    static constexpr std::string_view kMenuName = "Level Parameter Settings";
    static constexpr std::string_view kDefaultFileName = "Parameter_01";
};
