#pragma once

#include <memory>
#include <vector>

#include "engine/math/Vector3.h"
#include "scene/SceneContext.h"

class EnvironmentRenderSettings;
class LevelManager;
class LevelProperties;

namespace Pellux::VolumetricLight {
class VolumetricLightProfile;
}

namespace scene {

// The levels: a small town first and a larger one next, each an inactive level object with
// its houses (window slots, some with blinking lamps and glows), pumps with lights, cars on a
// road loop with a pump stop, light dots, two pay zones, street lamps with light cones by
// night, its follow camera and its goal; and the level spawner that brings the stored one in.
class TownBuilder {
  public:
    // One socket of a level: where it stands and what it is.
    struct Site {
        engine::Vector3 position;
        enum class Kind { House, LampHouse, Pump } kind;
    };

    explicit TownBuilder(SceneContext& context) : ctx_(context) {}

    void build();

  private:
    LevelProperties& buildLevel(int number, const std::vector<Site>& sites);
    void buildHouse(engine::Transform& level, const Site& site, int index);
    void buildPump(engine::Transform& level, const Site& site, int index);
    void buildRoad(engine::Transform& level, float halfWidth, float nearZ, float farZ,
                   engine::Vector3 pumpStop);
    void buildPayZones(engine::Transform& level, int number);
    void buildStreetLamps(engine::Transform& level, const std::vector<engine::Vector3>& spots);
    void buildLightDots(engine::Transform& level, const std::vector<Site>& sites);
    void buildTrees(engine::Transform& level, float halfWidth, float farZ);
    // A drum of spare cables by the far sockets: a second place to take a cable from.
    void buildSpareDrum(engine::Transform& level);

    SceneContext& ctx_;
    LevelManager* levels_ = nullptr;
    std::shared_ptr<EnvironmentRenderSettings> environment_;
    std::shared_ptr<Pellux::VolumetricLight::VolumetricLightProfile> lampProfile_;
    std::vector<engine::Ref<engine::SceneObject>> nightObjects_;
    int outputs_ = 0;
};

}  // namespace scene
