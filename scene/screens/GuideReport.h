#pragma once

#include <string>

#include "engine/core/Scene.h"

namespace scene {

// The night guidance as a page's tests see it, as JSON members ("guide":{...},"batteries":[...],
// "payZones":[...],
// each followed by a comma) for the phone build's state summary: the target and whether it
// is marked on screen, the edge arrow, the counter and its ticks, the notice, what the hand
// holds, the batteries' charge, and every pay zone's price label with its place on screen in CSS
// pixels from the top-left (`pixelRatio` screen pixels each).
class GuideReport {
  public:
    GuideReport() = delete;

    static void append(std::string& out, engine::Scene& scene, float pixelRatio);
};

}  // namespace scene
