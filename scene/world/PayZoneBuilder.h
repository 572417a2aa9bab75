#pragma once

#include <string>

#include "scene/levels/TownLayout.h"
#include "scene/models/SceneContext.h"

namespace scene {

// The pay zones of a level and what paying reveals (a park, a fountain, a drum of spare
// cables or an opened gate), and the things they share with the rest of the town: hedges and
// fences, and drums of spare cables.
class PayZoneBuilder {
  public:
    explicit PayZoneBuilder(SceneContext& context) : ctx_(context) {}

    void buildPayZones(engine::Transform& level, const TownLayout& town);
    // Hedges and walls: solid blocks the character and the cables go around.
    engine::SceneObject& buildObstacle(engine::Transform& level, const TownLayout::Obstacle& block,
                                       int index);
    // A drum of spare cables by the far sockets: a second place to take a cable from.
    engine::SceneObject& buildSpareDrum(engine::Transform& level, const TownLayout::Drum& drum,
                                        const std::string& name);

  private:
    // What a pay zone reveals: a park, a fountain, a drum or an opened gate; and what it hides.
    void buildReward(engine::Transform& level, const TownLayout::PayZone& zone,
                     engine::SceneObject*& reveals, engine::SceneObject*& hides);

    SceneContext& ctx_;
};

}  // namespace scene
