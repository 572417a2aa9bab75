#pragma once

#include <string>
#include <string_view>

#include "scene/levels/TownCode.h"

namespace scene {

// Which town the player is on: the stored level's own town, or the town a code chose for that
// level (./run.sh --town CODE, the phone page's ?town=CODE). A chosen draw is kept beside the
// level it was chosen for, so the next level after a win is that level's own town again.
class TownInPlay {
  public:
    static constexpr std::string_view kSeedKey = "TownSeed";
    static constexpr std::string_view kSeedLevelKey = "TownSeedLevel";

    static TownCode code();
    // Puts the player on the code's town. Meant for a store that is not the player's saved
    // progress (a town played by code starts from a fresh install in memory).
    static void choose(const TownCode& code);
    // What the home screen shows under the level: "Town 12-K7QM", or, for this run, that a
    // code asked for named no town.
    static std::string caption();
    // A code was asked for and named no town: the home screen says so.
    static void refuse(std::string_view asked);

    // The message for a code that names no town, e.g. from a page's query.
    static std::string refusal(std::string_view asked);

  private:
    static inline std::string refused_;
};

}  // namespace scene
