#include "scene/world/TownBuilder.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/math/Bounds.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Light.h"
#include "engine/ui/Label.h"
#include "game/common/MtCameraSys.h"
#include "game/flow/EnvironmentRenderSettings.h"
#include "game/flow/LevelManager.h"
#include "game/flow/LevelParameters.h"
#include "game/flow/LevelPassFail.h"
#include "game/flow/LevelProperties.h"
#include "game/grid/CarMovement.h"
#include "game/grid/Holder.h"
#include "game/grid/HolderPump.h"
#include "game/grid/LightTravel.h"
#include "game/grid/PickPoint.h"
#include "game/grid/RopEnd.h"
#include "game/grid/RopManager.h"
#include "game/grid/Transformer.h"
#include "game/station/UnlockButton.h"
#include "game/volumetric/MeshBuilder.h"
#include "game/volumetric/VolumetricLight.h"
#include "game/volumetric/VolumetricLightProfile.h"
#include "scene/behaviours/LessonNotice.h"
#include "scene/behaviours/LevelGoal.h"
#include "scene/behaviours/NightSwitch.h"
#include "scene/behaviours/SpareCableDrum.h"
#include "scene/behaviours/StationVoltage.h"
#include "scene/levels/TownLayouts.h"
#include "scene/levels/TownReach.h"
#include "scene/models/MeshFactory.h"
#include "scene/models/Models.h"
#include "scene/models/Props.h"
#include "scene/tuning/Tuning.h"
#include "scene/world/LevelEdges.h"
#include "scene/world/Solids.h"
#include "scene/world/TownInPlay.h"

namespace scene {

namespace {

using engine::Vector3;
using Kind = TownBuilder::Site::Kind;
namespace tn = tuning;
namespace vol = Pellux::VolumetricLight;

std::string numbered(const std::string& base, int index) {
    return base + std::to_string(index);
}

// Turns a house or pump so its front (its local -z) looks the way the layout says.
void face(engine::Transform& t, TownLayout::Site::Facing facing) {
    using Facing = TownLayout::Site::Facing;
    if (facing != Facing::South) {
        t.setLocalEulerAngles({0, facing == Facing::West ? 90.0f : -90.0f, 0});
    }
}

// The house model of a site and its solid body.
engine::SceneObject& houseBody(SceneContext& ctx, engine::Transform& level, const std::string& name,
                               const TownLayout::Site& site, int index, bool terraced) {
    // The style follows the house's place in the world, so neighbours differ and a level
    // looks the same every time it loads.
    const int styleSeed = index + static_cast<int>(site.position.x * 7.0f + site.position.z * 3.0f);
    const HouseStyle style = Models::districtStyle(styleSeed, site.district, terraced);
    engine::SceneObject& house = Props::mesh(ctx.scene, name, &level, Models::house(style),
                                             ctx.palette.model, site.position);
    face(house.transform(), site.facing);
    engine::MeshRenderer& mesh = Props::renderer(house);
    mesh.setSharedMaterial(Models::kHouseRoofSlot, ctx.palette.model);
    for (int w = 0; w < Models::kHouseWindows; ++w) {
        mesh.setSharedMaterial(static_cast<size_t>(Models::kHouseFirstWindowSlot + w),
                               ctx.palette.windowDark);
    }
    // A district's houses stand on the plots' footprint exactly, whatever their model's size:
    // the gaps between them are what the town was laid out with.
    const bool plotted = site.district >= 0;
    const Vector3 size = plotted ? Vector3{6.0f, style.wallHeight, 5.0f}
                                 : Vector3{style.width, style.wallHeight, style.depth};
    Solids::box(ctx.scene, house.transform(), size, {0, style.wallHeight * 0.5f, 0});
    return house;
}

// A parked car, with a solid box the character walks around.
void parkedCar(SceneContext& ctx, engine::Transform& level, const std::string& name, Vector3 at) {
    engine::SceneObject& car =
        Props::mesh(ctx.scene, name, &level, Models::car(ctx.palette.carBodyAlt->color()),
                    ctx.palette.lamp, at);
    Props::renderer(car).setSharedMaterial(1, ctx.palette.model);
    Solids::box(ctx.scene, car.transform(), {1.8f, 1.8f, 3.5f}, {0, 0.9f, 0});
}

// The ground the character may walk on: from the station's front edge out past the town's
// last houses and the car loop, and sideways to the row of trees.
engine::Bounds playableGround(float halfWidth, float farZ) {
    const float side = halfWidth + tn::kEdgeBeyondTown;
    return engine::Bounds::fromMinMax({-side, 0, tn::kGroundNearZ},
                                      {side, 0, farZ + tn::kEdgeBeyondFarRow});
}

}  // namespace

void TownBuilder::build() {
    engine::Scene& s = ctx_.scene;
    environment_ = std::make_shared<EnvironmentRenderSettings>();
    environment_->skyBox = ctx_.palette.sky;
    environment_->ambianceMode = engine::RenderSettings::AmbientMode::Flat;
    environment_->ambianceColor = tn::kDayAmbient;
    lampProfile_ = std::make_shared<vol::VolumetricLightProfile>();
    lampProfile_->blendingMode = vol::VolumetricLight::BlendingMode::Additive;
    lampProfile_->intensityMultiplier = 0.6f;
    lampProfile_->onEdited();

    engine::SceneObject& managerObject = s.createObject("LevelManager");
    levels_ = &managerObject.addComponent<LevelManager>();
    // Only the level the player is on is built, from its number. The flow advances levels
    // only with two or more level objects and may pick either index, so both name it.
    const TownLayout town = TownLayouts::forCode(TownInPlay::code());
    // The town's ground from its front road to its far houses, roofs included.
    for (float side : {-1.0f, 1.0f}) {
        ctx_.townCorners.push_back({side * (town.halfWidth - 2.0f), 0, town.roadZ});
        ctx_.townCorners.push_back({side * (town.halfWidth - 2.0f), 4.0f, town.farZ - 2.0f});
    }
    for (engine::Label* label : ctx_.townCodeLabels) {
        label->setText(TownInPlay::caption());
    }
    if (!town.lesson.empty()) {
        auto& lesson = s.createObject("Lesson").addComponent<LessonNotice>();
        lesson.lesson = town.lesson;
        lesson.level = town.number;
    }
    LevelProperties& level = buildLevel(town);
    levels_->AllLevelPrefabs.emplace_back(&level);
    levels_->AllLevelPrefabs.emplace_back(&level);
    levels_->ThisLevel = levels_->AllLevelPrefabs.front();
    ctx_.ropes->housePerLevel = town.housePerLevel;
    ctx_.ropes->ropLegthPerLevel = town.ropeLengthPerLevel;

    Transformer* transformer = ctx_.transformer->sceneObject().component<Transformer>();
    transformer->maxOut = outputs_;
    for (int i = 0; i < outputs_; ++i) {
        engine::SceneObject& point = s.createObject(numbered("Output", i), ctx_.transformer);
        const float x = -1.6f + 3.2f * static_cast<float>(i) / static_cast<float>(outputs_ - 1);
        point.transform().setLocalPosition({x, 1.4f, 1.2f});
        transformer->outPoint.emplace_back(&point.transform());
    }
    s.createObject("NightLamps").addComponent<NightSwitch>().nightObjects = nightObjects_;
}

LevelProperties& TownBuilder::buildLevel(const TownLayout& town) {
    engine::Scene& s = ctx_.scene;
    const int number = town.number;
    const std::vector<Site>& sites = town.sites;
    engine::SceneObject& level = s.createObject(numbered("Level", number));
    engine::Transform& lt = level.transform();
    auto& props = level.addComponent<LevelProperties>();
    props.includesTutorial = number == 1;
    props.parameters = std::make_shared<LevelParameters>();
    props.environmentRenderSettings = environment_;
    auto& passFail = level.addComponent<LevelPassFail>();
    props.passFail = &passFail;
    auto& goal = level.addComponent<LevelGoal>();
    goal.passFail = &passFail;
    goal.bonus = tn::kLevelWinBonus * number;
    goal.step = tn::kLevelWinStep;
    level.addComponent<StationVoltage>();

    int index = 0;
    const float halfWidth = town.halfWidth;
    const float farZ = town.farZ;
    const Vector3 pumpStop{0, 0, town.roadZ - 3.5f};
    for (const Site& site : sites) {
        if (site.kind == Kind::Pump) {
            buildPump(lt, site, index);
        } else {
            buildHouse(lt, site, index, town.joined);
        }
        ++index;
    }
    for (size_t i = 0; i < town.quietHouses.size(); ++i) {
        buildQuietHouse(lt, town.quietHouses[i], static_cast<int>(i), town.joined);
    }
    buildFeatures(lt, town.features);
    outputs_ = std::max(outputs_, index);
    buildRoad(lt, halfWidth, 95.0f, farZ, pumpStop);
    buildPayZones(lt, town);
    buildStreetLamps(lt, town.streetLamps);
    buildLightDots(lt, sites);
    buildTrees(lt, town);
    for (int side = -1; side <= 1; side += 2) {
        parkedCar(ctx_, lt, numbered("ParkedCar", side < 0 ? 0 : 1),
                  {static_cast<float>(side) * (halfWidth - 1.0f), 0, tn::kParkedCarZ});
    }
    LevelEdges::build(ctx_, lt, playableGround(halfWidth, farZ));
    for (size_t i = 0; i < town.obstacles.size(); ++i) {
        buildObstacle(lt, town.obstacles[i], static_cast<int>(i));
    }
    for (size_t i = 0; i < town.drums.size(); ++i) {
        buildSpareDrum(lt, town.drums[i], i == 0 ? "SpareCables" : numbered("SpareCables", i));
    }

    // The level's follow camera keeps the station's battery line and the town in view; the
    // day overview rides on it.
    engine::SceneObject& rig = s.createObject("CameraRig", &lt);
    auto& rigCamera = rig.addComponent<engine::Camera>();
    rigCamera.setEnabled(false);
    auto& follow = rig.addComponent<MtCameraSys>();
    follow.willMoveThis = &rigCamera;
    follow.smoothTime = tn::kCameraSmoothTime;
    std::vector<engine::Ref<engine::Transform>> targets;
    engine::Bounds kept{lt.position(), Vector3::zero()};
    for (engine::Transform* target : ctx_.stationTargets) {
        targets.emplace_back(target);
        kept.encapsulate(target->position());
    }
    targets.emplace_back(&lt);
    // The rig starts where it will settle, so the home screen already shows the play view
    // and the first seconds of play do not swing the camera in.
    rig.transform().setPosition(kept.center + tn::kDayCamOffset);
    follow.cameraProperties.emplace_back(targets, tn::kDayCamOffset);
    props.cameraMain = &follow;
    ctx_.dayCam->follow = &rig.transform();
    ctx_.dayCam->followOffset = {0, 0, 0};
    level.setActive(false);
    return props;
}

void TownBuilder::buildQuietHouse(engine::Transform& level, const Site& site, int index,
                                  bool terraced) {
    houseBody(ctx_, level, numbered("QuietHouse", index), site, index + 1000, terraced);
}

void TownBuilder::buildHouse(engine::Transform& level, const Site& site, int index, bool terraced) {
    engine::Scene& s = ctx_.scene;
    const Palette& p = ctx_.palette;
    constexpr int kWindows = Models::kHouseWindows;
    engine::SceneObject& house =
        houseBody(ctx_, level, numbered("House", index), site, index, terraced);
    engine::MeshRenderer& mesh = Props::renderer(house);
    // The socket stands at the house's front, toward the transformer.
    engine::SceneObject& socket = s.createObject("Socket", &house.transform());
    socket.transform().setLocalPosition({0, 0, -3.6f});
    auto& holder = socket.addComponent<Holder>();
    auto& trigger = socket.addComponent<engine::SphereCollider>();
    trigger.isTrigger = true;
    trigger.radius = tn::kSocketTriggerRadius;
    trigger.center = {0, 1, 0};
    Props::mesh(s, "Post", &socket.transform(), MeshFactory::box({0.4f, 1.2f, 0.4f}, {0, 0.6f, 0}),
                p.lampPost, {0, 0, 0});
    engine::SceneObject& point = s.createObject("WirePoint", &socket.transform());
    point.transform().setLocalPosition({0, 1.2f, 0});
    holder.wirePoint = &point.transform();
    engine::SceneObject& cover =
        Props::mesh(s, "PlugCover", &socket.transform(), MeshFactory::box({0.6f, 0.6f, 0.6f}),
                    p.plugCover, {0, 1.3f, 0});
    cover.setActive(false);
    holder.plugCover = &cover;
    holder.HouseMesh = &mesh;
    holder.isHouse = true;
    for (int w = 0; w < kWindows; ++w) {
        holder.NumberOfWindows.push_back(Models::kHouseFirstWindowSlot + w);
    }
    holder.NoPower = p.windowDark;
    holder.WithPower = p.windowLit;
    if (site.kind != Kind::LampHouse) {
        return;
    }
    holder.isLight = true;
    holder.Lights.push_back(p.lamp);
    for (int side = -1; side <= 1; side += 2) {
        const float x = 3.4f * static_cast<float>(side);
        Props::mesh(s, "Lamp", &house.transform(),
                    Pellux::VolumetricLight::Helpers::MeshBuilder::Sphere(0.3f, 6), p.lamp,
                    {x, 2.6f, -2.6f});
        engine::SceneObject& glow =
            Props::particles(s, "Glow", &house.transform(), p.glow, {x, 2.6f, -2.6f}, true, 0)
                .sceneObject();
        glow.setActive(false);
        holder.GlowParticles.emplace_back(&glow);
    }
}

void TownBuilder::buildPump(engine::Transform& level, const Site& site, int index) {
    engine::Scene& s = ctx_.scene;
    const Palette& p = ctx_.palette;
    engine::SceneObject& pumpObject = s.createObject(numbered("Pump", index), &level);
    pumpObject.transform().setPosition(site.position);
    face(pumpObject.transform(), site.facing);
    engine::Transform& pt = pumpObject.transform();
    Props::mesh(s, "Station", &pt, Models::pumpStation(), p.model, {0, 0, 0});
    Solids::box(s, pt, {0.9f, 1.9f, 0.7f}, {0, 0.95f, 0});
    auto& pump = pumpObject.addComponent<HolderPump>();
    pump.delay = tn::kPumpLightDelay;
    auto& trigger = pumpObject.addComponent<engine::SphereCollider>();
    trigger.isTrigger = true;
    trigger.radius = tn::kSocketTriggerRadius;
    trigger.center = {0, 1, -2.5f};
    engine::SceneObject& point = s.createObject("WirePoint", &pt);
    point.transform().setLocalPosition({0, 1.2f, -0.4f});
    pump.wirePoint = &point.transform();
    for (int i = 0; i < 4; ++i) {
        engine::SceneObject& light =
            Props::mesh(s, numbered("PumpLight", i), &pt,
                        Pellux::VolumetricLight::Helpers::MeshBuilder::Sphere(0.25f, 6),
                        p.pumpLight, {-2.4f + 1.6f * static_cast<float>(i), 3.2f, -2.15f});
        pump.allLights.emplace_back(&light);
    }
    // The stop beside the pump, on the road; cars find the pump from here through its parent.
    engine::SceneObject& stop = s.createObject("PumpStop", &pt);
    stop.setTag("pump");
    stop.transform().setLocalPosition({0, 0, 3.5f});
    auto& stopTrigger = stop.addComponent<engine::BoxCollider>();
    stopTrigger.isTrigger = true;
    stopTrigger.size = {3, 2, 3};
    stopTrigger.center = {0, 1, 0};
}

void TownBuilder::buildRoad(engine::Transform& level, float halfWidth, float nearZ, float farZ,
                            Vector3 pumpStop) {
    engine::Scene& s = ctx_.scene;
    const Palette& p = ctx_.palette;
    const float roadZ = pumpStop.z + 3.5f;
    Props::mesh(s, "Road", &level, Models::road(halfWidth * 2 + 8, 4), p.model, {0, 0.05f, roadZ});
    // A rectangle loop through the pump stop's lane.
    engine::SceneObject& loop = s.createObject("CarLoop", &level);
    const Vector3 corners[4] = {{-halfWidth - 2, 0, roadZ},
                                {halfWidth + 2, 0, roadZ},
                                {halfWidth + 2, 0, farZ + 4},
                                {-halfWidth - 2, 0, farZ + 4}};
    std::vector<engine::Ref<engine::Transform>> path;
    for (int i = 0; i < 4; ++i) {
        engine::SceneObject& point = s.createObject(numbered("Way", i), &loop.transform());
        point.transform().setPosition(corners[i]);
        path.emplace_back(&point.transform());
    }
    (void)nearZ;
    for (int c = 0; c < 2; ++c) {
        const Vector3 start = c == 0 ? corners[0] : corners[2];
        // Slot 0 of the car's mesh is its lamps: the driver lights them when it is served.
        engine::SceneObject& car =
            Props::mesh(s, numbered("Car", c), &level,
                        Models::car((c == 0 ? p.carBody : p.carBodyAlt)->color()), p.lamp, start);
        car.setTag("car");
        engine::Transform& ct = car.transform();
        Props::renderer(car).setSharedMaterial(1, p.model);
        engine::SceneObject& happy = Props::mesh(
            s, "Happy", &ct, MeshFactory::box({0.6f, 0.6f, 0.1f}), p.happy, {0, 2.4f, 0});
        engine::SceneObject& angry = Props::mesh(
            s, "Angry", &ct, MeshFactory::box({0.6f, 0.6f, 0.1f}), p.angry, {0, 2.4f, 0});
        happy.setActive(false);
        angry.setActive(false);
        auto& driver = car.addComponent<CarMovement>();
        driver.path = path;
        driver.speed = tn::kCarSpeed;
        driver.waitingTime = tn::kCarWait;
        driver.lightOn = p.carLit;
        auto& body = car.addComponent<engine::Rigidbody>();
        body.isKinematic = true;
        body.useGravity = false;
        auto& trigger = car.addComponent<engine::BoxCollider>();
        trigger.isTrigger = true;
        trigger.size = {1.8f, 1.4f, 3.4f};
        trigger.center = {0, 0.7f, 0};
    }
}

void TownBuilder::buildPayZones(engine::Transform& level, const TownLayout& town) {
    engine::Scene& s = ctx_.scene;
    const Palette& p = ctx_.palette;
    for (size_t i = 0; i < town.payZones.size(); ++i) {
        const TownLayout::PayZone& spot = town.payZones[i];
        engine::SceneObject& zone =
            s.createObject(numbered("PayZone", static_cast<int>(i)), &level);
        zone.transform().setPosition(spot.position);
        Props::mesh(s, "Pad", &zone.transform(), MeshFactory::box({3, 0.08f, 3}), p.payZone,
                    {0, 0.05f, 0});
        auto& pay = zone.addComponent<UnlockButton>();
        pay.unlockPrice = spot.price;
        auto& trigger = zone.addComponent<engine::BoxCollider>();
        trigger.isTrigger = true;
        trigger.size = {3, 2, 3};
        trigger.center = {0, 1, 0};
        engine::SceneObject* reveals = nullptr;
        engine::SceneObject* hides = nullptr;
        buildReward(level, spot, reveals, hides);
        pay.enableObject = reveals;
        pay.disableObject = hides;
    }
}

void TownBuilder::buildReward(engine::Transform& level, const TownLayout::PayZone& zone,
                              engine::SceneObject*& reveals, engine::SceneObject*& hides) {
    engine::Scene& s = ctx_.scene;
    const Palette& p = ctx_.palette;
    using Reward = TownLayout::PayZone::Reward;
    if (zone.reward == Reward::Drum) {
        reveals = &buildSpareDrum(level, zone.drum, zone.name);
    } else if (zone.reward == Reward::Gate) {
        // The gate's two posts stand open once paid; until then a block of hedge fills it.
        engine::SceneObject& gate = s.createObject(zone.name, &level);
        gate.transform().setPosition(zone.gate.centre);
        for (int side = -1; side <= 1; side += 2) {
            Props::mesh(s, "Post", &gate.transform(),
                        MeshFactory::box({0.4f, 1.8f, 0.4f}, {0, 0.9f, 0}), p.lampPost,
                        {static_cast<float>(side) * (zone.gate.size.x * 0.5f + 0.2f), 0, 0});
        }
        reveals = &gate;
        hides = &buildObstacle(level, zone.gate, -1);
    } else {
        // A small park with a tree and a bench, or a lit fountain.
        engine::SceneObject& reward = s.createObject(zone.name, &level);
        reward.transform().setPosition(zone.rewardAt);
        const bool park = zone.reward == Reward::Park;
        Props::mesh(s, "Feature", &reward.transform(), park ? Models::park() : Models::fountain(),
                    p.model, {0, 0, 0});
        reveals = &reward;
    }
    reveals->setActive(false);
    if (hides == nullptr) {
        hides = &Props::mesh(s, "Sign", &level, MeshFactory::box({1.2f, 1.6f, 0.2f}, {0, 0.8f, 0}),
                             p.lampPost, zone.rewardAt);
    }
}

engine::SceneObject& TownBuilder::buildObstacle(engine::Transform& level,
                                                const TownLayout::Obstacle& block, int index) {
    engine::Scene& s = ctx_.scene;
    const Palette& p = ctx_.palette;
    using ObstacleKind = TownLayout::Obstacle::Kind;
    // Hedge and fence models run along their local x, so one long toward the town turns a
    // quarter round; water and walls are plain blocks.
    const bool along = block.size.x >= block.size.z;
    const char* base = block.kind == ObstacleKind::Fence   ? "Fence"
                       : block.kind == ObstacleKind::Water ? "Water"
                       : block.kind == ObstacleKind::Wall  ? "Wall"
                                                           : "Hedge";
    const std::string name = index < 0 ? std::string("Gate") + base : numbered(base, index);
    engine::SceneObject& object = s.createObject(name, &level);
    object.transform().setPosition(block.centre);
    if (block.kind == ObstacleKind::Water) {
        Props::mesh(s, "Model", &object.transform(),
                    MeshFactory::box({block.size.x, 0.1f, block.size.z}, {0, 0.04f, 0}), p.water,
                    {0, 0, 0});
    } else if (block.kind == ObstacleKind::Wall) {
        Props::mesh(s, "Model", &object.transform(),
                    MeshFactory::box({block.size.x, 0.9f, block.size.z}, {0, 0.45f, 0}), p.stone,
                    {0, 0, 0});
    } else {
        const float length = along ? block.size.x : block.size.z;
        engine::SceneObject& holder = s.createObject("Turn", &object.transform());
        if (!along) {
            holder.transform().setLocalEulerAngles({0, 90, 0});
        }
        Props::mesh(
            s, "Model", &holder.transform(),
            block.kind == ObstacleKind::Fence ? Models::fence(length) : Models::hedge(length),
            p.model, {-length * 0.5f, 0, 0});
    }
    auto& solid = object.addComponent<engine::BoxCollider>();
    solid.size = block.size;
    solid.center = {0, block.size.y * 0.5f, 0};
    return object;
}

void TownBuilder::buildFeatures(engine::Transform& level,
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
        engine::SceneObject& piece =
            Props::mesh(s, numbered("Ground", index++), &level,
                        MeshFactory::box({f.size.x, thick, f.size.z}, {0, y - thick * 0.5f, 0}),
                        material, f.centre);
        Props::renderer(piece).castShadows = f.kind == FeatureKind::Bridge;
    }
}

void TownBuilder::buildStreetLamps(engine::Transform& level, const std::vector<Vector3>& spots) {
    engine::Scene& s = ctx_.scene;
    const Palette& p = ctx_.palette;
    int index = 0;
    for (const Vector3& spot : spots) {
        engine::SceneObject& lamp = s.createObject(numbered("StreetLamp", index++), &level);
        lamp.transform().setPosition(spot);
        Props::mesh(s, "Pole", &lamp.transform(), Models::streetLamp(), p.model, {0, 0, 0});
        Solids::post(s, lamp.transform(), 0.3f, 5.0f);
        engine::SceneObject& head = s.createObject("Head", &lamp.transform());
        head.transform().setLocalPosition({0, 4.75f, 0.9f});
        head.transform().setLocalEulerAngles({90, 0, 0});
        auto& light = head.addComponent<engine::Light>();
        light.type = engine::Light::Type::Spot;
        light.color = {1.0f, 0.85f, 0.55f, 1};
        light.intensity = 1.5f;
        light.range = 6.0f;
        light.spotAngle = 50.0f;
        auto& beam = head.addComponent<vol::VolumetricLight>();
        beam.SetProfile(lampProfile_);
        head.setActive(false);
        nightObjects_.emplace_back(&head);
    }
}

void TownBuilder::buildLightDots(engine::Transform& level, const std::vector<Site>& sites) {
    engine::Scene& s = ctx_.scene;
    const Palette& p = ctx_.palette;
    // Day dots run from the transformer out to the first houses; pump dots circle each pump.
    int index = 0;
    for (const Site& site : sites) {
        engine::SceneObject& path = s.createObject(numbered("DotPath", index), &level);
        std::vector<engine::Ref<engine::Transform>> points;
        const Vector3 from = ctx_.transformer->position() + Vector3{0, 0.3f, 1.5f};
        const Vector3 to = TownReach::socketOf(site) + Vector3{0, 0.3f, 0};
        const Vector3 ends[2] = {from, to};
        for (int i = 0; i < 2; ++i) {
            engine::SceneObject& point = s.createObject(numbered("Way", i), &path.transform());
            point.transform().setPosition(ends[i]);
            points.emplace_back(&point.transform());
        }
        engine::SceneObject& dot = s.createObject(numbered("LightDot", index), &level);
        dot.transform().setPosition(from);
        engine::SceneObject& glow = Props::mesh(
            s, "Glow", &dot.transform(),
            Pellux::VolumetricLight::Helpers::MeshBuilder::Sphere(0.2f, 6), p.lightDot, {0, 0, 0});
        auto& travel = dot.addComponent<LightTravel>();
        travel.waypoints = points;
        travel.speed = tn::kLightDotSpeed;
        travel.Glow = &glow;
        travel.isPump = site.kind == Kind::Pump;
        ++index;
    }
}

void TownBuilder::buildTrees(engine::Transform& level, const TownLayout& town) {
    engine::Scene& s = ctx_.scene;
    const Palette& p = ctx_.palette;
    const float halfWidth = town.halfWidth;
    const float farZ = town.farZ;
    for (int i = 0; i < 8; ++i) {
        const float side = i % 2 == 0 ? -1.0f : 1.0f;
        // Beyond the car loop and inside the hedge; never in a river.
        const float x = side * (halfWidth + 4.5f + static_cast<float>(i % 3));
        const float z = 96.0f + (farZ - 92.0f) * static_cast<float>(i) / 8.0f;
        const bool wet = std::any_of(town.obstacles.begin(), town.obstacles.end(),
                                     [&](const TownLayout::Obstacle& o) {
                                         return o.kind == TownLayout::Obstacle::Kind::Water &&
                                                std::abs(o.centre.z - z) < o.size.z * 0.5f + 1.5f;
                                     });
        if (wet) {
            continue;
        }
        engine::SceneObject& tree = s.createObject(numbered("Tree", i), &level);
        tree.transform().setPosition({x, 0, z});
        Props::mesh(s, "Crown", &tree.transform(), Models::tree(i % 3, i), p.model, {0, 0, 0});
        Solids::post(s, tree.transform(), 0.5f, 3.0f);
    }
}

engine::SceneObject& TownBuilder::buildSpareDrum(engine::Transform& level,
                                                 const TownLayout::Drum& spot,
                                                 const std::string& name) {
    engine::Scene& s = ctx_.scene;
    const Palette& p = ctx_.palette;
    engine::SceneObject& drum = s.createObject(name, &level);
    drum.transform().setPosition(spot.position);
    engine::Transform& dt = drum.transform();
    Props::mesh(s, "Drum", &dt, Models::cableDrum(), p.model, {0, 0, 0});
    engine::SceneObject& anchor = s.createObject("Anchor", &dt);
    anchor.transform().setLocalPosition({0, 1.0f, 0});
    for (int i = 0; i < spot.cables; ++i) {
        const float x = -0.4f * static_cast<float>(spot.cables - 1) + 0.8f * static_cast<float>(i);
        Props::mesh(s, "SpareEnd", &dt, MeshFactory::box({0.5f, 0.5f, 0.7f}), p.cableEnd,
                    {x, 1.3f, 0.9f})
            .addComponent<RopEnd>();
    }
    auto& trigger = drum.addComponent<engine::SphereCollider>();
    trigger.isTrigger = true;
    trigger.radius = tn::kSocketTriggerRadius;
    trigger.center = {0, 1, 0};
    drum.addComponent<PickPoint>();
    drum.addComponent<SpareCableDrum>();
    return drum;
}

}  // namespace scene
