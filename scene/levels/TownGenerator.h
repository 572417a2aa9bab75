#pragma once

#include <cstdint>

#include "scene/levels/TownLayout.h"

namespace scene {

// Writes the town of any level after the hand-made ones from its number and a draw: the same
// pair gives the same town everywhere. The number picks the street form, what is new and how
// much walking the town asks of a night (TownTables.h); the draw varies the form. The plots
// are chosen so every socket is reachable, no cable is much longer than the level's usual
// one, and pay zones and drums stand off the cables' shortest ways.
class TownGenerator {
  public:
    // `number` from 3 up (smaller numbers give level 3's town), with the level's own draw.
    static TownLayout generate(int number);
    static TownLayout generate(int number, uint32_t seed);
    // The walking the town needs against one night's walk, in hundredths (see TownTables.h).
    static int walkRatio(const TownLayout& town);
    // The walking the level's difficulty aims at, in hundredths.
    static int aimedRatio(int number);
};

}  // namespace scene
