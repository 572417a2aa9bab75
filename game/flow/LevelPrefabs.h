#pragma once

#include <string_view>

// Storage asset for level templates; carries nothing, the levels sit in the scene.
class LevelPrefabs {
  public:
    static constexpr std::string_view kMenuName = "Level Prefab Storage";
    static constexpr std::string_view kDefaultFileName = "Prefabs_01";
};
