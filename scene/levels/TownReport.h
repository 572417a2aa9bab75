#pragma once

#include <string>

#include "scene/levels/TownLayout.h"

namespace scene {

// A level's town in figures, one line a script can read:
// "level 12: form loop, new bridge, sockets 16, walk/night 1.42, longest 31, median 22"
// (cables in whole units, "new -" where the level brings nothing new).
class TownReport {
  public:
    struct Figures {
        int sockets = 0;
        int walkRatio = 0;  // hundredths
        int longest = 0;    // tenths of a unit
        int median = 0;     // tenths; the middle two's mean when even
    };
    static Figures figures(const TownLayout& town);
    static std::string line(const TownLayout& town);
};

}  // namespace scene
