#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Vector3.h"
#include "scene/levels/TownLayout.h"
#include "scene/levels/TownTables.h"

namespace scene {

// A town's streets laid out before its sockets are chosen: every plot a house could stand on
// along them, and what stands or is drawn regardless (water, hedges, walls, streets, greens).
struct TownPlan {
    struct Plot {
        engine::Vector3 at;
        TownLayout::Site::Facing facing = TownLayout::Site::Facing::South;
        int district = 0;
    };
    std::vector<Plot> plots;
    std::vector<TownLayout::Obstacle> obstacles;
    std::vector<TownLayout::Feature> features;
    std::vector<engine::Vector3> lamps;
    // Passages a pay zone can open (a gap in a hedge, a closed bridge), standing until paid.
    std::vector<TownLayout::Obstacle> gates;
    // Half the width the streets and water take, and their far edge.
    float halfWidth = 0.0f;
    float farZ = 0.0f;
    // Terraced houses stand wall to wall.
    bool joined = false;
};

// The street forms, each a function of the plot spacing along its streets (world units) and a
// draw of its own that varies the form (sides, counts, where the gaps are) the same way for
// every spacing, so the difficulty search can widen a town without reshaping it.
class TownForms {
  public:
    struct Options {
        bool gate = false;    // a gate closes a passage a pay zone opens
        bool walled = false;  // the loop's square is walled
        bool toll = false;    // the river's middle bridge is closed until paid
    };
    static TownPlan lay(town_tables::Form form, float pitch, const Options& options, uint64_t draw);
};

}  // namespace scene
