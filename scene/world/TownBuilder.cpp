/*
 * Turns the current town's layout into one inactive level object and connects it to the level
 * manager, the ropes, the transformer and the cameras. The build step picks the layout, has the
 * level built by the site, street and pay zone builders, then uses what they left behind: the
 * socket count sets the transformer's outputs and the lamp heads go to the night switch. It reads
 * the station's transformer and camera targets from the shared context, so the station must be
 * built first.
 */
#include "scene/world/TownBuilder.h"

#include <algorithm>
#include <string>

#include "engine/math/Bounds.h"
#include "engine/ui/Label.h"
#include "game/common/MtCameraSys.h"
#include "game/flow/EnvironmentRenderSettings.h"
#include "game/flow/LevelManager.h"
#include "game/flow/LevelParameters.h"
#include "game/flow/LevelPassFail.h"
#include "game/flow/LevelProperties.h"
#include "game/grid/RopManager.h"
#include "game/grid/Transformer.h"
#include "scene/behaviours/LessonNotice.h"
#include "scene/behaviours/LevelGoal.h"
#include "scene/behaviours/NightSwitch.h"
#include "scene/behaviours/StationVoltage.h"
#include "scene/levels/TownLayouts.h"
#include "scene/models/Props.h"
#include "scene/tuning/Tuning.h"
#include "scene/world/LevelEdges.h"
#include "scene/world/TownInPlay.h"

namespace scene {

namespace {

using engine::Vector3;
using Kind = TownLayout::Site::Kind;
namespace tn = tuning;

// The ground the character may walk on: from the station's front edge out past the town's
// last houses and the car loop, and sideways to the row of trees.
engine::Bounds playableGround(float halfWidth, float farZ) {
    // The area is symmetric about x = 0 and flat, with both corners at y 0.
    const float side = halfWidth + tn::kEdgeBeyondTown;
    return engine::Bounds::fromMinMax({-side, 0, tn::kGroundNearZ},
                                      {side, 0, farZ + tn::kEdgeBeyondFarRow});
}

}  // namespace

TownBuilder::TownBuilder(SceneContext& context)
    : ctx_(context), sites_(context), streets_(context), payZones_(context) {}

void TownBuilder::build() {
    engine::Scene& s = ctx_.scene;
    // Made before buildLevel, which hands this same object to the level's properties.
    environment_ = std::make_shared<EnvironmentRenderSettings>();
    environment_->skyBox = ctx_.palette.sky;
    environment_->ambianceMode = engine::RenderSettings::AmbientMode::Flat;
    environment_->ambianceColor = tn::kDayAmbient;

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
    // A town without lesson text gets no notice object at all.
    if (!town.lesson.empty()) {
        auto& lesson = s.createObject("Lesson").addComponent<LessonNotice>();
        lesson.lesson = town.lesson;
        lesson.level = town.number;
    }
    LevelProperties& level = buildLevel(town);
    levels_->AllLevelPrefabs.emplace_back(&level);
    levels_->AllLevelPrefabs.emplace_back(&level);
    // Taken from the list just filled; front() needs at least one entry.
    levels_->ThisLevel = levels_->AllLevelPrefabs.front();
    ctx_.ropes->housePerLevel = town.housePerLevel;
    ctx_.ropes->ropLegthPerLevel = town.ropeLengthPerLevel;

    // StationBuilder put this component on the transformer and left maxOut at 0. The real figure
    // is known only now, after buildLevel has counted the sites.
    Transformer* transformer = ctx_.transformer->sceneObject().component<Transformer>();
    transformer->maxOut = outputs_;
    for (int i = 0; i < outputs_; ++i) {
        engine::SceneObject& point = s.createObject(Props::numbered("Output", i), ctx_.transformer);
        // Spreads the outputs evenly from -1.6 to 1.6. Five of them land at -1.6, -0.8, 0, 0.8 and
        // 1.6.
        const float x = -1.6f + 3.2f * static_cast<float>(i) / static_cast<float>(outputs_ - 1);
        point.transform().setLocalPosition({x, 1.4f, 1.2f});
        transformer->outPoint.emplace_back(&point.transform());
    }
    // The list is full only after buildLevel has placed the street lamps.
    s.createObject("NightLamps").addComponent<NightSwitch>().nightObjects = streets_.nightObjects();
}

// Builds everything under one level object and returns its properties component, which stays on
// that object. The object is switched off at the end, once all its parts are in place.
LevelProperties& TownBuilder::buildLevel(const TownLayout& town) {
    engine::Scene& s = ctx_.scene;
    const int number = town.number;
    const std::vector<Site>& sites = town.sites;
    engine::SceneObject& level = s.createObject(Props::numbered("Level", number));
    engine::Transform& lt = level.transform();
    auto& props = level.addComponent<LevelProperties>();
    props.includesTutorial = number == 1;
    props.parameters = std::make_shared<LevelParameters>();
    props.environmentRenderSettings = environment_;
    auto& passFail = level.addComponent<LevelPassFail>();
    props.passFail = &passFail;
    auto& goal = level.addComponent<LevelGoal>();
    goal.passFail = &passFail;
    // The bonus grows in line with the level number, so level 3 pays three times the base.
    goal.bonus = tn::kLevelWinBonus * number;
    goal.step = tn::kLevelWinStep;
    level.addComponent<StationVoltage>();

    int index = 0;
    const float halfWidth = town.halfWidth;
    const float farZ = town.farZ;
    // The 3.5 taken off here is added back in buildRoad, which puts the road on the layout's
    // roadZ.
    const Vector3 pumpStop{0, 0, town.roadZ - 3.5f};
    for (const Site& site : sites) {
        if (site.kind == Kind::Pump) {
            sites_.buildPump(lt, site, index);
        } else {
            sites_.buildHouse(lt, site, index, town.joined);
        }
        // Pumps and houses share one running index, so it ends as the number of sites of both
        // kinds.
        ++index;
    }
    // Quiet houses are numbered from 0 on their own and do not count toward the transformer's
    // outputs.
    for (size_t i = 0; i < town.quietHouses.size(); ++i) {
        sites_.buildQuietHouse(lt, town.quietHouses[i], static_cast<int>(i), town.joined);
    }
    streets_.buildFeatures(lt, town.features);
    // One output per site. Keeping the maximum means the count would fit the largest level if more
    // than one were built.
    outputs_ = std::max(outputs_, index);
    streets_.buildRoad(lt, halfWidth, 95.0f, farZ, pumpStop);
    payZones_.buildPayZones(lt, town);
    streets_.buildStreetLamps(lt, town.streetLamps);
    sites_.buildLightDots(lt, sites);
    streets_.buildTrees(lt, town);
    // Runs twice, for -1 and 1, and parks one car 1 inside each side edge of the town.
    for (int side = -1; side <= 1; side += 2) {
        streets_.buildParkedCar(
            lt, Props::numbered("ParkedCar", side < 0 ? 0 : 1),
            {static_cast<float>(side) * (halfWidth - 1.0f), 0, tn::kParkedCarZ});
    }
    LevelEdges::build(ctx_, lt, playableGround(halfWidth, farZ));
    for (size_t i = 0; i < town.obstacles.size(); ++i) {
        payZones_.buildObstacle(lt, town.obstacles[i], static_cast<int>(i));
    }
    // The first drum has the plain name and later ones add their index.
    for (size_t i = 0; i < town.drums.size(); ++i) {
        payZones_.buildSpareDrum(
            lt, town.drums[i],
            i == 0 ? "SpareCables" : Props::numbered("SpareCables", static_cast<int>(i)));
    }

    // The level's follow camera keeps the station's battery line and the town in view; the
    // day overview rides on it.
    engine::SceneObject& rig = s.createObject("CameraRig", &lt);
    auto& rigCamera = rig.addComponent<engine::Camera>();
    // This camera is only something for the follow script to move, so it stays off; the day camera
    // follows the rig instead.
    rigCamera.setEnabled(false);
    auto& follow = rig.addComponent<MtCameraSys>();
    follow.willMoveThis = &rigCamera;
    follow.smoothTime = tn::kCameraSmoothTime;
    std::vector<engine::Ref<engine::Transform>> targets;
    // Starts as a point at the level's position and grows to hold each station target. The rig
    // aims at the middle of that box, not at the average: targets at z 80, 80 and 80 with the
    // level at 0 give 40, where an average would give 60.
    engine::Bounds kept{lt.position(), Vector3::zero()};
    for (engine::Transform* target : ctx_.stationTargets) {
        targets.emplace_back(target);
        kept.encapsulate(target->position());
    }
    // The level joins the list too, so the follow script gets the same points that shaped the box
    // above.
    targets.emplace_back(&lt);
    // The rig starts where it will settle, so the home screen already shows the play view
    // and the first seconds of play do not swing the camera in.
    rig.transform().setPosition(kept.center + tn::kDayCamOffset);
    follow.cameraProperties.emplace_back(targets, tn::kDayCamOffset);
    props.cameraMain = &follow;
    ctx_.dayCam->follow = &rig.transform();
    // The rig's position already includes kDayCamOffset, so an offset here would be added on top
    // of it.
    ctx_.dayCam->followOffset = {0, 0, 0};
    level.setActive(false);
    return props;
}

}  // namespace scene
