#include "scene/world/TownInPlay.h"

#include <algorithm>

#include "engine/prefs/Prefs.h"
#include "game/flow/LevelManager.h"

namespace scene {

TownCode TownInPlay::code() {
    const int level = std::max(1, static_cast<int>(LevelManager::LevelDisplay()));
    const int32_t chosenFor = engine::Prefs::get(kSeedLevelKey, 0);
    const int32_t seed = engine::Prefs::get(kSeedKey, -1);
    if (chosenFor == level && seed >= 0 && static_cast<uint32_t>(seed) < TownCode::kSeedLimit) {
        return {level, static_cast<uint32_t>(seed)};
    }
    return TownCode::of(level);
}

void TownInPlay::choose(const TownCode& code) {
    LevelManager::SetLevelIndex(0);
    LevelManager::SetLevelDisplay(code.level);
    engine::Prefs::set(kSeedLevelKey, code.level);
    engine::Prefs::set(kSeedKey, static_cast<int32_t>(code.seed));
}

std::string TownInPlay::caption() {
    return "Town " + code().text();
}

std::string TownInPlay::refusal(std::string_view asked) {
    return "\"" + std::string(asked) + "\" is not a town code: a code is " +
           std::string(TownCode::kAccepts);
}

}  // namespace scene
