#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/math/Vector3.h"
#include "scene/levels/TownLayout.h"
#include "scene/models/SceneContext.h"

class EnvironmentRenderSettings;
class LevelManager;
class LevelProperties;

namespace Pellux::VolumetricLight {
class VolumetricLightProfile;
}

namespace scene {

// The level the player is on, placed from its town layout (TownLayouts: hand-made for the
// first levels, generated after them) as an inactive level object with its houses (window
// slots, some with blinking lamps and glows), pumps with lights, cars on a road loop with a
// pump stop, light dots, hedges, drums of spare cables, pay zones, street lamps with light
// cones by night, its follow camera and its goal; and the level spawner that brings it in.
class TownBuilder {
  public:
    // One socket of a level: where it stands and what it is.
    using Site = TownLayout::Site;

    explicit TownBuilder(SceneContext& context) : ctx_(context) {}

    void build();

  private:
    LevelProperties& buildLevel(const TownLayout& town);
    void buildHouse(engine::Transform& level, const Site& site, int index, bool terraced);
    // A house that takes no cable: its model and its solid body, windows dark.
    void buildQuietHouse(engine::Transform& level, const Site& site, int index, bool terraced);
    // Streets, greens, squares and bridges: drawn on the ground, stopping nothing.
    void buildFeatures(engine::Transform& level, const std::vector<TownLayout::Feature>& features);
    void buildPump(engine::Transform& level, const Site& site, int index);
    void buildRoad(engine::Transform& level, float halfWidth, float nearZ, float farZ,
                   engine::Vector3 pumpStop);
    void buildPayZones(engine::Transform& level, const TownLayout& town);
    // What a pay zone reveals: a park, a fountain, a drum or an opened gate; and what it hides.
    void buildReward(engine::Transform& level, const TownLayout::PayZone& zone,
                     engine::SceneObject*& reveals, engine::SceneObject*& hides);
    // Hedges and walls: solid blocks the character and the cables go around.
    engine::SceneObject& buildObstacle(engine::Transform& level, const TownLayout::Obstacle& block,
                                       int index);
    void buildStreetLamps(engine::Transform& level, const std::vector<engine::Vector3>& spots);
    void buildLightDots(engine::Transform& level, const std::vector<Site>& sites);
    void buildTrees(engine::Transform& level, const TownLayout& town);
    // A drum of spare cables by the far sockets: a second place to take a cable from.
    engine::SceneObject& buildSpareDrum(engine::Transform& level, const TownLayout::Drum& drum,
                                        const std::string& name);

    SceneContext& ctx_;
    LevelManager* levels_ = nullptr;
    std::shared_ptr<EnvironmentRenderSettings> environment_;
    std::shared_ptr<Pellux::VolumetricLight::VolumetricLightProfile> lampProfile_;
    std::vector<engine::Ref<engine::SceneObject>> nightObjects_;
    int outputs_ = 0;
};

}  // namespace scene
