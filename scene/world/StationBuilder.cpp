#include "scene/world/StationBuilder.h"
#include "scene/behaviours/DetailSwitch.h"

#include <algorithm>
#include <string>

#include "engine/anim/Animation.h"
#include "engine/physics/BoxCollider.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/grid/Battery.h"
#include "game/grid/RopEnd.h"
#include "game/grid/Transformer.h"
#include "game/station/MoneyCanvas.h"
#include "game/station/UnlockManager.h"
#include "game/station/Unlocker.h"
#include "game/station/lookAt.h"
#include "scene/behaviours/PopUpLabel.h"
#include "scene/models/MeshFactory.h"
#include "scene/models/Models.h"
#include "scene/models/Props.h"
#include "scene/models/StationModels.h"
#include "scene/tuning/Tuning.h"
#include "scene/world/SlotBuilder.h"
#include "scene/world/Solids.h"
#include "scene/world/UpgradeRules.h"
#include "scene/world/UpgradeSystemBuilder.h"

namespace scene {

namespace {

using engine::Vector3;
namespace tn = tuning;

// The battery casing (every look has its footprint) and the transformer's body with its
// plinth, local units, as the models are built.
constexpr float kCasingWidth = 8.4f;
constexpr float kCasingDepth = 3.6f;
constexpr float kCasingZ = 1.0f;
constexpr float kCasingFront = kCasingZ + kCasingDepth * 0.5f;
constexpr Vector3 kTransformerBody{4.2f, 3.0f, 3.2f};

// A cable end: a small plug the character carries and the sockets take.
RopEnd& cableEnd(SceneContext& ctx, const char* name, engine::Transform& parent, Vector3 at) {
    engine::SceneObject& end = Props::mesh(
        ctx.scene, name, &parent, MeshFactory::box({0.5f, 0.5f, 0.7f}), ctx.palette.cableEnd, at);
    return end.addComponent<RopEnd>();
}

}  // namespace

void StationBuilder::build() {
    buildGround();
    engine::SceneObject& station = ctx_.scene.createObject("Station");
    engine::SceneObject& managerObject = ctx_.scene.createObject("UnlockManager");
    ctx_.station = &managerObject.addComponent<UnlockManager>();
    for (int i = 0; i < tn::kSlotCount; ++i) {
        slots_.push_back(&SlotBuilder(ctx_).build(i, station.transform()));
    }
    for (int i = 0; i < tn::kBatteryCount; ++i) {
        batteries_.push_back(&buildBattery(i, station.transform()));
    }
    buildTransformer();
    buildMoneyPopup();
    UnlockManager& manager = *ctx_.station;
    // Unlocks go round the batteries (tuning::kUnlockOrder), so the first panels feed three
    // batteries instead of filling one.
    for (int index : tn::kUnlockOrder) {
        manager.AvilableSlots.emplace_back(slots_[static_cast<size_t>(index)]);
    }
    for (Battery* battery : batteries_) {
        manager.btryList.emplace_back(battery);
    }
    manager.Btry = &batteries_.front()->sceneObject();
    // The batteries come back at the level their upgrades bought (the battery button's own
    // key), up to the top level, so an upgrade lasts beyond the next reload.
    const int32_t bought =
        engine::Prefs::get(std::string(upgraderules::kBatteryButtonName) + "UpLevel", 0);
    for (Battery* battery : batteries_) {
        battery->BatteryCount = std::clamp(bought, 0, tn::kTopBatteryLevel);
    }
    manager.MoneyValue = tn::kStartIncome;
    manager.VoltageValue = tn::kBaseVoltage;
}

void StationBuilder::buildGround() {
    engine::Scene& s = ctx_.scene;
    const Palette& p = ctx_.palette;
    // Wide enough that its edge lies past the camera's far plane: the fog takes the far ground
    // into the sky colour and the horizon shows no seam.
    Props::mesh(s, "Ground", nullptr, MeshFactory::box({800, 0.2f, 800}), p.ground,
                {0, -0.12f, 80});
    // The ground players see up close: patches of colour instead of one flat green, in parts
    // so the night camera draws only the few under it.
    constexpr int kParts = Models::kGroundParts * Models::kGroundParts;
    for (int part = 0; part < kParts; ++part) {
        Props::mesh(s, "Meadow", nullptr,
                    Models::groundPart(240.0f, {0.55f, 0.78f, 0.42f, 1}, part), p.model,
                    {0, -0.005f, 80});
    }
    Props::mesh(s, "StationKerb", nullptr, MeshFactory::box({49.5f, 0.1f, 47.5f}), p.stationKerb,
                {0, 0.0f, 58});
    Props::mesh(s, "StationPad", nullptr, MeshFactory::box({48, 0.1f, 46}), p.stationPad,
                {0, 0.04f, 58});
    // The station's front edge is solid behind the battery casings, so the night's ground
    // ends at the batteries and the character cannot wander among the pipes.
    engine::SceneObject& edge = s.createObject("StationEdge");
    Solids::box(s, edge.transform(), {49.5f, 1.0f, 4.0f},
                {0, 0.5f, tn::kBatteryZ + kCasingFront - 2.0f});
    // One lane per slot from the panel to the battery line, where its pipe will run.
    constexpr float kLaneStart = tn::kSlotZ + 2.5f;
    const float laneLength = tn::kBatteryLineZ - kLaneStart;
    for (int i = 0; i < tn::kSlotCount; ++i) {
        const float x = (static_cast<float>(i) - (tn::kSlotCount - 1) * 0.5f) * tn::kSlotSpacing;
        Props::mesh(s, Props::numbered("StationLane", i), nullptr,
                    MeshFactory::box({1.0f, 0.02f, laneLength}), p.stationLane,
                    {x, 0.11f, kLaneStart + laneLength * 0.5f});
    }
}

Battery& StationBuilder::buildBattery(int index, engine::Transform& parent) {
    engine::Scene& s = ctx_.scene;
    const Palette& p = ctx_.palette;
    const float x =
        (static_cast<float>(index) - (tn::kBatteryCount - 1) * 0.5f) * tn::kBatterySpacing;
    engine::SceneObject& object = s.createObject(Props::numbered("Battery", index), &parent);
    object.setTag("Btry");
    object.transform().setPosition({x, 0, tn::kBatteryZ});
    auto& battery = object.addComponent<Battery>();
    battery.Electicity = index == 0 ? tn::kFirstBatteryStartCharge : tn::kBatteryStartCharge;
    auto& trigger = object.addComponent<engine::BoxCollider>();
    trigger.isTrigger = true;
    // Reaches back over the battery line, so every pipe tip in front of it touches it, and
    // out past the solid casing toward the town, where the character walks into it.
    const float triggerBack = tn::kBatteryLineZ - tn::kBatteryZ - 1.5f;
    const float triggerFront = kCasingFront + tn::kBatteryReach;
    trigger.size = {tn::kBatteryTriggerWidth, 3.0f, triggerFront - triggerBack};
    trigger.center = {0, 1.5f, (triggerFront + triggerBack) * 0.5f};
    engine::Transform& bt = object.transform();
    Solids::box(s, bt, {kCasingWidth, 3.0f, kCasingDepth}, {0, 1.5f, kCasingZ});
    battery.Batteries.reserve(5);
    for (int level = 0; level < 5; ++level) {
        const engine::Color paint = p.batteryLook[level]->color();
        engine::SceneObject& look =
            Props::mesh(s, Props::numbered("Look", level), &bt,
                        StationModels::batteryCase(level, paint), p.model, {0, 0, 0});
        DetailSwitch::add(look, StationModels::batteryCase(level, paint),
                          StationModels::batteryCase(level, paint, true));
        look.setActive(level == 0);
        battery.Batteries.emplace_back(&look);
    }
    engine::SceneObject& fillObject = s.createObject("Fill", &bt);
    fillObject.transform().setLocalPosition({0, 0.1f, -0.65f});
    auto& fill = fillObject.addComponent<engine::SkinnedMeshRenderer>();
    fill.mesh = MeshFactory::fillBar({7.0f, 2.6f, 0.2f});
    fill.setSharedMaterial(p.batteryFill);
    battery.render = &fill;
    battery.percent = ctx_.batteryPercent[index];
    battery.fillImage = ctx_.batteryFill[index];
    engine::SceneObject& anchor = s.createObject("CableAnchor", &bt);
    anchor.transform().setLocalPosition({0, 1.0f, 3.0f});
    battery.RopStartPoint = &anchor.transform();
    cableEnd(ctx_, "CableEnd", bt, {0, 1.0f, 3.4f});
    ctx_.stationTargets.push_back(&bt);
    return battery;
}

void StationBuilder::buildTransformer() {
    engine::Scene& s = ctx_.scene;
    const Palette& p = ctx_.palette;
    engine::SceneObject& object = s.createObject("Transformer");
    object.transform().setPosition(tn::kTransformerPos);
    engine::Transform& tt = object.transform();
    engine::SceneObject& body =
        Props::mesh(s, "Body", &tt, StationModels::transformer(), p.model, {0, 0, 0});
    DetailSwitch::add(body, StationModels::transformer(), StationModels::transformer(true));
    Props::mesh(s, "Coil", &tt, MeshFactory::cylinder(0.22f, 0.5f, 8), p.spark, {0, 3.25f, 0});
    auto& transformer = object.addComponent<Transformer>();
    // The cable points' trigger hugs the solid body: the character reaches it only by
    // bumping into the body, and the trigger (made first) hands the cable out before that
    // bump is reported, so the bump of every hand-out records the transformer as the
    // restriction's pivot.
    auto& trigger = object.addComponent<engine::BoxCollider>();
    trigger.isTrigger = true;
    trigger.size = kTransformerBody + Vector3{1, 0, 1} * (tn::kTransformerTriggerMargin * 2.0f);
    trigger.center = {0, kTransformerBody.y * 0.5f, 0};
    Solids::box(s, tt, kTransformerBody, {0, kTransformerBody.y * 0.5f, 0});
    transformer.maxIn = tn::kTransformerInputs;
    for (int i = 0; i < tn::kTransformerInputs; ++i) {
        engine::SceneObject& point = s.createObject(Props::numbered("Input", i), &tt);
        point.transform().setLocalPosition({-1.0f + static_cast<float>(i), 1.2f, -1.4f});
        transformer.wirePoints.emplace_back(&point.transform());
    }
    transformer.maxOut = 0;  // set by the town: as many as its largest level's sockets
    engine::SceneObject& sparkA =
        Props::particles(s, "Spark01", &tt, p.spark, {-1.2f, 3.2f, 0}, true, 0).sceneObject();
    engine::SceneObject& sparkB =
        Props::particles(s, "Spark02", &tt, p.spark, {1.2f, 3.2f, 0}, true, 0).sceneObject();
    sparkA.setActive(false);
    sparkB.setActive(false);
    transformer.partSpark01 = &sparkA;
    transformer.partSpark02 = &sparkB;
    // The template end sits on the town side; output ends are copied at its depth.
    transformer.rop = &cableEnd(ctx_, "OutputEndTemplate", tt, {0, 1.2f, 1.5f});
    ctx_.transformer = &tt;
    ctx_.stationTargets.push_back(&tt);
}

void StationBuilder::buildMoneyPopup() {
    engine::Scene& s = ctx_.scene;
    engine::SceneObject& parent = s.createObject("MoneyPopups");
    ctx_.moneyParent = &parent.transform();
    engine::SceneObject& popup =
        Props::mesh(s, "MoneyPopup", nullptr, MeshFactory::cylinder(0.5f, 0.15f, 10),
                    ctx_.palette.payZone, {0, 0, 0});
    auto& money = popup.addComponent<MoneyCanvas>();
    popup.addComponent<lookAt>();
    // The text lives on a screen canvas of the pop-up's own, placed over the coin each frame.
    engine::SceneObject& canvasObject = s.createObject("Canvas", &popup.transform());
    auto& canvas = canvasObject.addComponent<engine::Canvas>();
    canvas.scaleMode = engine::Canvas::ScaleMode::FitReference;
    canvas.referenceResolution = {720.0f, 1280.0f};
    engine::SceneObject& text = s.createObject("Text", &canvasObject.transform());
    auto& textRect = text.addComponent<engine::RectTransform>();
    textRect.sizeDelta = {240.0f, 64.0f};
    auto& label = text.addComponent<engine::Label>();
    label.fontSize = tn::kPopUpFontSize;
    label.color = tn::kPopUpTextColor;
    money.moneytxt = &label;
    auto& rising = popup.addComponent<PopUpLabel>();
    rising.rect = &textRect;
    rising.label = &label;
    rising.fadeSeconds = tn::kPopUpFadeSeconds;
    // Rises for a second, then ends itself through lookAt's DestroyObj.
    auto clip = std::make_shared<engine::AnimationClip>("MoneyRise", engine::WrapMode::Once);
    clip->addTrack("", engine::AnimatedProperty::LocalPositionY,
                   engine::Curve::linear(0.0f, 3.0f, 1.0f, 6.0f));
    clip->addCustomTrack("", engine::Curve{{0.0f, 0.0f}, {0.99f, 0.0f}, {1.0f, 1.0f}},
                         [](engine::SceneObject& object, float value) {
                             if (value < 0.5f) {
                                 return;
                             }
                             if (lookAt* ender = object.component<lookAt>()) {
                                 ender->DestroyObj();
                             }
                         });
    auto& animation = popup.addComponent<engine::Animation>();
    animation.addClip(clip);
    animation.playOnEnable = true;
    popup.setActive(false);
    ctx_.moneyPopup = &popup;
}

void StationBuilder::wire() {
    UnlockManager& manager = *ctx_.station;
    manager.Player = ctx_.player;
    manager.PlayerCam = ctx_.playerCam;
    manager.MoneyObj = ctx_.moneyPopup;
    manager.MoneyParent = ctx_.moneyParent;
    manager.Income = ctx_.incomeLabel;
    manager.Voltage = ctx_.voltageLabel;
    UpgradeSystemBuilder(ctx_).build();
}

}  // namespace scene
