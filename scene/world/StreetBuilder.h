#pragma once

#include <memory>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/math/Vector3.h"
#include "scene/levels/TownLayout.h"
#include "scene/models/SceneContext.h"

namespace Pellux::VolumetricLight {
class VolumetricLightProfile;
}

namespace scene {

// What lines a level's streets: the road with its loop of cars and their pump stop, the
// parked cars, the street lamps with light cones by night, and the trees beyond the loop.
class StreetBuilder {
  public:
    // Makes the lamps' light cone profile.
    explicit StreetBuilder(SceneContext& context);

    void buildRoad(engine::Transform& level, float halfWidth, float nearZ, float farZ,
                   engine::Vector3 pumpStop);
    // A parked car, with a solid box the character walks around.
    void buildParkedCar(engine::Transform& level, const std::string& name, engine::Vector3 at);
    void buildStreetLamps(engine::Transform& level, const std::vector<engine::Vector3>& spots);
    // Beyond the car loop, never in a river.
    void buildTrees(engine::Transform& level, const TownLayout& town);
    // Streets, greens, squares and bridges: drawn on the ground, stopping nothing.
    void buildFeatures(engine::Transform& level, const std::vector<TownLayout::Feature>& features);

    // The lamps' heads, shown only by night.
    const std::vector<engine::Ref<engine::SceneObject>>& nightObjects() const {
        return nightObjects_;
    }

  private:
    SceneContext& ctx_;
    std::shared_ptr<Pellux::VolumetricLight::VolumetricLightProfile> lampProfile_;
    std::vector<engine::Ref<engine::SceneObject>> nightObjects_;
};

}  // namespace scene
