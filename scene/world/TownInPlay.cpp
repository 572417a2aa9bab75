/*
 * Keeps the town in play as two stored numbers, a draw and the level it was chosen for, and uses
 * the level's own town when they don't fit. A refused code stays in memory and changes only the
 * caption.
 */
#include "scene/world/TownInPlay.h"

#include <algorithm>

#include "engine/prefs/Prefs.h"
#include "game/flow/LevelManager.h"

namespace scene {

TownCode TownInPlay::code() {
    const int level = std::max(1, static_cast<int>(LevelManager::LevelDisplay()));
    const int32_t chosenFor = engine::Prefs::get(kSeedLevelKey, 0);
    const int32_t seed = engine::Prefs::get(kSeedKey, -1);
    // A draw chosen for level 12 stops matching once the level is 13, without being erased. The
    // level is at least 1, so the default 0 never matches.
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
    if (!refused_.empty()) {
        return "No town " + refused_ + ": codes read like 12-K7QM";
    }
    return "Town " + code().text();
}

void TownInPlay::refuse(std::string_view asked) {
    // Shown whole on one line: a long query is cut, never the message's point.
    constexpr size_t kShown = 10;
    // Twelve characters show as the first ten and "..."; ten show whole.
    refused_ =
        "\"" + std::string(asked.substr(0, kShown)) + (asked.size() > kShown ? "...\"" : "\"");
}

std::string TownInPlay::refusal(std::string_view asked) {
    return "\"" + std::string(asked) + "\" is not a town code: a code is " +
           std::string(TownCode::kAccepts);
}

}  // namespace scene
