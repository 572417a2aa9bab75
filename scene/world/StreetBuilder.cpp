/*
 * Fills a level's transform with road, moving and parked cars, lamps, trees and ground pieces,
 * placed from the numbers the town builder passes in. No build method uses another's result; they
 * share the scene, the palette and one light profile made in the constructor. The lamp method
 * alone leaves something behind: it adds each lamp head to a list that the town builder reads for
 * its night switch, so the lamps must be built before that list is taken.
 */
#include "scene/world/StreetBuilder.h"
#include "scene/behaviours/DetailSwitch.h"

#include <algorithm>
#include <cmath>

#include <string>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Light.h"
#include "game/grid/CarMovement.h"
#include "game/volumetric/VolumetricLight.h"
#include "game/volumetric/VolumetricLightProfile.h"
#include "scene/models/MeshFactory.h"
#include "scene/models/Models.h"
#include "scene/models/Props.h"
#include "scene/tuning/Tuning.h"
#include "scene/world/Solids.h"

namespace scene {

namespace {

using engine::Vector3;
namespace tn = tuning;
namespace vol = Pellux::VolumetricLight;

}  // namespace

// One profile serves all the lamps, so a change to it changes every beam. onEdited comes last,
// once the blending mode and the intensity are set.
StreetBuilder::StreetBuilder(SceneContext& context) : ctx_(context) {
    lampProfile_ = std::make_shared<vol::VolumetricLightProfile>();
    lampProfile_->blendingMode = vol::VolumetricLight::BlendingMode::Additive;
    lampProfile_->intensityMultiplier = 0.6f;
    lampProfile_->onEdited();
}

void StreetBuilder::buildRoad(engine::Transform& level, float halfWidth, float nearZ, float farZ,
                              Vector3 pumpStop) {
    engine::Scene& s = ctx_.scene;
    const Palette& p = ctx_.palette;
    // The road lies 3.5 further along z than the pump stop. TownBuilder takes the same 3.5 off the
    // layout's roadZ, so a roadZ of 95 gives a stop at 91.5 and a road at 95 again; change both
    // figures together.
    const float roadZ = pumpStop.z + 3.5f;
    Props::mesh(s, "Road", &level, Models::road(halfWidth * 2 + 8, 4), p.model, {0, 0.05f, roadZ});
    // A rectangle loop through the pump stop's lane.
    engine::SceneObject& loop = s.createObject("CarLoop", &level);
    // The loop runs 2 outside the town on each side and 4 past farZ. With halfWidth 20 its corners
    // are at x -22 and 22, and the road, 48 long, runs on 2 past each of them. buildTrees relies
    // on this margin to stay clear of the cars.
    const Vector3 corners[4] = {{-halfWidth - 2, 0, roadZ},
                                {halfWidth + 2, 0, roadZ},
                                {halfWidth + 2, 0, farZ + 4},
                                {-halfWidth - 2, 0, farZ + 4}};
    std::vector<engine::Ref<engine::Transform>> path;
    for (int i = 0; i < 4; ++i) {
        engine::SceneObject& point = s.createObject(Props::numbered("Way", i), &loop.transform());
        point.transform().setPosition(corners[i]);
        path.emplace_back(&point.transform());
    }
    (void)nearZ;
    // Both cars get the same four way points but start at opposite corners, 0 and 2, so they do
    // not begin inside each other.
    for (int c = 0; c < 2; ++c) {
        const Vector3 start = c == 0 ? corners[0] : corners[2];
        // Slot 0 of the car's mesh is its lamps: the driver lights them when it is served.
        engine::SceneObject& car =
            Props::mesh(s, Props::numbered("Car", c), &level,
                        Models::car((c == 0 ? p.carBody : p.carBodyAlt)->color()), p.lamp, start);
        car.setTag("car");
        const engine::Color paint = (c == 0 ? p.carBody : p.carBodyAlt)->color();
        // Both meshes take the same paint, so the car keeps its colour whichever of them is shown.
        DetailSwitch::add(car, Models::car(paint), Models::car(paint, true));
        engine::Transform& ct = car.transform();
        Props::renderer(car).setSharedMaterial(1, p.model);
        engine::SceneObject& happy = Props::mesh(
            s, "Happy", &ct, MeshFactory::box({0.6f, 0.6f, 0.1f}), p.happy, {0, 2.4f, 0});
        engine::SceneObject& angry = Props::mesh(
            s, "Angry", &ct, MeshFactory::box({0.6f, 0.6f, 0.1f}), p.angry, {0, 2.4f, 0});
        // The two signs hang at the same spot over the roof, so both start hidden and the driver
        // holds a reference to each.
        happy.setActive(false);
        angry.setActive(false);
        auto& driver = car.addComponent<CarMovement>();
        driver.happyPart = &happy;
        driver.angryPart = &angry;
        driver.path = path;
        driver.speed = tn::kCarSpeed;
        driver.waitingTime = tn::kCarWait;
        driver.lightOn = p.carLit;
        auto& body = car.addComponent<engine::Rigidbody>();
        // Kinematic and without gravity, so that physics neither drops the car nor pushes it off
        // its path.
        body.isKinematic = true;
        body.useGravity = false;
        auto& trigger = car.addComponent<engine::BoxCollider>();
        trigger.isTrigger = true;
        trigger.size = {1.8f, 1.4f, 3.4f};
        // Half the height of 1.4, which puts the bottom of the trigger at the car's own ground
        // level.
        trigger.center = {0, 0.7f, 0};
    }
}

// Uses the mesh and material slots of the moving cars but adds no driver, rigid body or trigger,
// so the car stays where it is put.
void StreetBuilder::buildParkedCar(engine::Transform& level, const std::string& name, Vector3 at) {
    engine::SceneObject& car =
        Props::mesh(ctx_.scene, name, &level, Models::car(ctx_.palette.carBodyAlt->color()),
                    ctx_.palette.lamp, at);
    Props::renderer(car).setSharedMaterial(1, ctx_.palette.model);
    const engine::Color paint = ctx_.palette.carBodyAlt->color();
    DetailSwitch::add(car, Models::car(paint), Models::car(paint, true));
    Solids::box(ctx_.scene, car.transform(), {1.8f, 1.8f, 3.5f}, {0, 0.9f, 0});
}

// Each lamp is a parent at its spot with a pole and a head below it. Only the head is switched, so
// the pole and its solid post are there by day as well.
void StreetBuilder::buildStreetLamps(engine::Transform& level, const std::vector<Vector3>& spots) {
    engine::Scene& s = ctx_.scene;
    const Palette& p = ctx_.palette;
    int index = 0;
    for (const Vector3& spot : spots) {
        engine::SceneObject& lamp = s.createObject(Props::numbered("StreetLamp", index++), &level);
        lamp.transform().setPosition(spot);
        engine::SceneObject& pole =
            Props::mesh(s, "Pole", &lamp.transform(), Models::streetLamp(), p.model, {0, 0, 0});
        DetailSwitch::add(pole, Models::streetLamp(), Models::streetLamp(true));
        Solids::post(s, lamp.transform(), 0.3f, 5.0f);
        engine::SceneObject& head = s.createObject("Head", &lamp.transform());
        head.transform().setLocalPosition({0, 4.75f, 0.9f});
        // The quarter turn about x tips the spot's axis from level to upright. The range of 6 is
        // more than the head's height of 4.75, so the light can reach the ground.
        head.transform().setLocalEulerAngles({90, 0, 0});
        auto& light = head.addComponent<engine::Light>();
        light.type = engine::Light::Type::Spot;
        light.color = {1.0f, 0.85f, 0.55f, 1};
        light.intensity = 1.5f;
        light.range = 6.0f;
        light.spotAngle = 50.0f;
        auto& beam = head.addComponent<vol::VolumetricLight>();
        beam.SetProfile(lampProfile_);
        // Heads start dark and are recorded for the night switch; one left out of the list would
        // stay off.
        head.setActive(false);
        nightObjects_.emplace_back(&head);
    }
}

// Tries eight places, even numbers on the left and odd on the right, and leaves out those level
// with water.
void StreetBuilder::buildTrees(engine::Transform& level, const TownLayout& town) {
    engine::Scene& s = ctx_.scene;
    const Palette& p = ctx_.palette;
    const float halfWidth = town.halfWidth;
    const float farZ = town.farZ;
    for (int i = 0; i < 8; ++i) {
        const float side = i % 2 == 0 ? -1.0f : 1.0f;
        // Beyond the car loop and inside the hedge.
        const float x = side * (halfWidth + 4.5f + static_cast<float>(i % 3));
        // Spreads the trees evenly in depth. With farZ 132 the step is 5, so they stand at z 96,
        // 101 and so on up to 131.
        const float z = 96.0f + (farZ - 92.0f) * static_cast<float>(i) / 8.0f;
        // Only z is compared, so water clears the trees on both sides whatever its width. Water
        // centred at z 110 and 6 deep blocks anything nearer than 3 + 1.5 = 4.5, which drops the
        // trees at 106 and 111 but keeps the one at 116.
        const bool wet = std::any_of(town.obstacles.begin(), town.obstacles.end(),
                                     [&](const TownLayout::Obstacle& o) {
                                         return o.kind == TownLayout::Obstacle::Kind::Water &&
                                                std::abs(o.centre.z - z) < o.size.z * 0.5f + 1.5f;
                                     });
        // A skipped tree keeps its number, so the others do not move and the names may have gaps.
        if (wet) {
            continue;
        }
        engine::SceneObject& tree = s.createObject(Props::numbered("Tree", i), &level);
        tree.transform().setPosition({x, 0, z});
        Props::mesh(s, "Crown", &tree.transform(), Models::tree(i % 3, i), p.model, {0, 0, 0});
        Solids::post(s, tree.transform(), 0.5f, 3.0f);
    }
}

// Here y is the height of a piece's top face, not of its centre. The last branch of each choice is
// the bridge, the one kind with real thickness.
void StreetBuilder::buildFeatures(engine::Transform& level,
                                  const std::vector<TownLayout::Feature>& features) {
    engine::Scene& s = ctx_.scene;
    const Palette& p = ctx_.palette;
    using FeatureKind = TownLayout::Feature::Kind;
    int index = 0;
    for (const TownLayout::Feature& f : features) {
        // Each kind a hair above the last, so crossings and greens on streets never flicker.
        const float y = f.kind == FeatureKind::Street   ? 0.02f
                        : f.kind == FeatureKind::Green  ? 0.03f
                        : f.kind == FeatureKind::Square ? 0.04f
                                                        : 0.3f;
        const float thick = f.kind == FeatureKind::Bridge ? 0.3f : 0.02f;
        const std::shared_ptr<engine::Material>& material = f.kind == FeatureKind::Street  ? p.road
                                                            : f.kind == FeatureKind::Green ? p.grass
                                                            : f.kind == FeatureKind::Square
                                                                ? p.paving
                                                                : p.bridge;
        // The box is shifted down by half its thickness inside the mesh, so its top lands on y. A
        // bridge spans 0 to 0.3 and a street 0 to 0.02 above the feature's centre.
        engine::SceneObject& piece =
            Props::mesh(s, Props::numbered("Ground", index++), &level,
                        MeshFactory::box({f.size.x, thick, f.size.z}, {0, y - thick * 0.5f, 0}),
                        material, f.centre);
        // The flat pieces lie almost on the ground and would have no visible shadow to cast, so
        // only bridges do.
        Props::renderer(piece).castShadows = f.kind == FeatureKind::Bridge;
    }
}

}  // namespace scene
