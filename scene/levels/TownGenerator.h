#pragma once

#include "scene/levels/TownLayout.h"

namespace scene {

// Writes the town of any level after the hand-made ones from its number alone: the same
// number gives the same town everywhere. Towns grow with the number (see TownTables.h):
// more sockets, farther out, hedges to walk around, drums of spare cables where the far
// sockets need them, and pay zones whose rewards help the night (spare cables, a gate).
class TownGenerator {
  public:
    // `number` from 3 up; smaller numbers give level 3's town. The allowance tables are left
    // to TownLayouts.
    static TownLayout generate(int number);
};

}  // namespace scene
