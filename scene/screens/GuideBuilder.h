#pragma once

#include <vector>

#include "engine/math/Vector3.h"
#include "scene/models/SceneContext.h"
#include "scene/screens/UiKit.h"

class LevelProperties;

namespace scene {

class NightGuide;

// What helps a player through the night, laid over the built station and levels: the night
// guide (the target's ring and beam, the edge arrow, the "lit" counter, the night-left bar
// and the notice), the empty-battery notice on every battery, and, for every socket and pay
// zone found in a level, the lit feedback and the pay zone's price, icon, fill disc and
// reveal camera (LevelGuideBuilder dresses each level). It finds what it dresses in the built
// scene, so any town gets the same.
class GuideBuilder {
  public:
    explicit GuideBuilder(SceneContext& context) : ctx_(context), ui_(context.scene) {}

    void build();

  private:
    void buildBeacon(NightGuide& guide);
    // What the day overview keeps in view on every screen shape.
    std::vector<engine::Vector3> dayPoints() const;
    void buildHud(NightGuide& guide);
    void buildWelcome(NightGuide& guide);

    SceneContext& ctx_;
    UiKit ui_;
};

}  // namespace scene
