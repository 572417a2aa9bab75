#pragma once

#include "engine/core/Component.h"

namespace scene {

// Level content that gives the voltage figure its meaning: the station's capacity left for
// tonight. On the level's first frame (after the station has restored its panels and any
// socket restored as lit has closed) it sets the figure to the grid's base plus what every
// unlocked panel gives by its level, less 5 for each house of the level already lit; from
// there the station's own rules move it (a panel +5, a merge +10, a lit house -5). Then it
// rests.
class StationVoltage : public engine::Component {
  public:
    void onFrame() override;

    // The capacity of the station as it stands (no houses drawing).
    static int capacity();
};

}  // namespace scene
