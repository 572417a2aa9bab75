#pragma once

#include "scene/levels/TownCode.h"
#include "scene/levels/TownLayout.h"

namespace scene {

// The town of any level, finished for the placer: hand-made for the first levels, generated
// after them, with its bounds, road, street lamps and length allowance tables filled in.
class TownLayouts {
  public:
    // `number` is the level the player sees (1 = the first); below 1 gives level 1.
    static TownLayout forLevel(int number);
    // The town a code names: the level's own town for its own draw, a variant for another.
    static TownLayout forCode(const TownCode& code);
};

}  // namespace scene
