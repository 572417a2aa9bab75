#pragma once

#include "scene/levels/TownLayout.h"

namespace scene {

// The two towns drawn by hand, the first levels a player meets: a small one to learn the
// night on and a larger one with a drum of spare cables by its far left sockets. Later
// levels come from TownGenerator.
class HandMadeTowns {
  public:
    static constexpr int kCount = 2;

    // Level 1 or 2 (anything else gives level 1's town), before TownLayouts finishes it.
    static TownLayout level(int number);
};

}  // namespace scene
