#include "scene/world/SlotBuilder.h"

#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/grid/blendMovers.h"
#include "game/station/RotatePanel.h"
#include "game/station/Unlocker.h"
#include "game/volumetric/MeshBuilder.h"
#include "scene/behaviours/DetailSwitch.h"
#include "scene/behaviours/PanelFacing.h"
#include "scene/models/MeshFactory.h"
#include "scene/models/Models.h"
#include "scene/models/Props.h"
#include "scene/models/StationModels.h"
#include "scene/tuning/Tuning.h"

namespace scene {

namespace {
namespace tn = tuning;

// A mover seen near, as the close-up of a purchase sees it: large enough that the far
// bead's eight corners would show.
std::shared_ptr<const engine::Mesh> moverBead(float radius) {
    return Pellux::VolumetricLight::Helpers::MeshBuilder::SharedSphere(radius, 8);
}
}  // namespace

Unlocker& SlotBuilder::build(int index, engine::Transform& parent) {
    engine::Scene& s = ctx_.scene;
    const Palette& p = ctx_.palette;
    const float x = (static_cast<float>(index) - (tn::kSlotCount - 1) * 0.5f) * tn::kSlotSpacing;
    engine::SceneObject& slotObject = s.createObject(Props::numbered("Slot", index), &parent);
    slotObject.transform().setPosition({x, 0, tn::kSlotZ});
    auto& slot = slotObject.addComponent<Unlocker>();
    engine::Transform& st = slotObject.transform();

    engine::SceneObject& lock =
        Props::mesh(s, "Locked", &st, StationModels::lockedPad(), p.model, {0, 0, 0});
    DetailSwitch::add(lock, StationModels::lockedPad(), StationModels::lockedPad(true));
    slot.LockObj = &lock;
    engine::SceneObject& unlocked = s.createObject("Unlocked", &st);
    unlocked.setActive(false);
    slot.UnlockObj = &unlocked;
    engine::SceneObject& stand = Props::mesh(s, "Stand", &unlocked.transform(),
                                             StationModels::panelStand(2.2f), p.model, {0, 0, 0});
    DetailSwitch::add(stand, StationModels::panelStand(2.2f),
                      StationModels::panelStand(2.2f, true));
    slot.Upgrades.reserve(Unlocker::kLevelIndexCount);
    for (int level = 0; level < Unlocker::kLevelIndexCount; ++level) {
        slot.Upgrades.emplace_back(&buildPanelLevel(unlocked.transform(), level));
    }
    // The pipe runs from in front of the panel to the battery line.
    engine::SceneObject& pipeObject = s.createObject("Pipe", &unlocked.transform());
    pipeObject.transform().setLocalPosition({0, 0, 2.0f});
    auto& pipe = pipeObject.addComponent<engine::SkinnedMeshRenderer>();
    pipe.mesh = MeshFactory::growingPipe(0.5f, 0.2f, tn::kPipeFullLength);
    pipe.setSharedMaterial(p.pipe);
    slot.Pipe = &pipe;
    slot.LightPoints.reserve(tn::kLightPointsPerSlot);
    for (int i = 0; i < tn::kLightPointsPerSlot; ++i) {
        engine::SceneObject& point = Props::mesh(
            s, Props::numbered("LightPoint", i), &unlocked.transform(), Models::bead(0.25f),
            p.lightPoint, {1.9f, 0.3f, -1.5f + static_cast<float>(i)});
        point.setActive(false);
        slot.LightPoints.emplace_back(&point);
    }
    // The mover rides the pipe's tip; its trigger meets the battery at the line.
    engine::SceneObject& moverObject =
        Props::mesh(s, "Mover", &pipeObject.transform(), moverBead(0.45f), p.mover, {0, 0.6f, 0});
    DetailSwitch::add(moverObject, moverBead(0.45f), Models::bead(0.45f));
    auto& mover = moverObject.addComponent<blendMovers>();
    mover.renderer = &pipe;
    mover.curve = engine::Curve::linear(0.0f, 0.2f, 1.0f, 0.2f + tn::kPipeFullLength);
    auto& body = moverObject.addComponent<engine::Rigidbody>();
    body.isKinematic = true;
    body.useGravity = false;
    auto& trigger = moverObject.addComponent<engine::SphereCollider>();
    trigger.isTrigger = true;
    trigger.radius = 0.8f;
    slot.Mover = &mover;
    // The level models show one at a time; the extra movers of a merged panel ride its pipe.
    for (int level = 0; level < Unlocker::kLevelIndexCount; ++level) {
        addExtraMovers(*slot.Upgrades[static_cast<size_t>(level)], pipe, level);
    }
    return slot;
}

engine::SceneObject& SlotBuilder::buildPanelLevel(engine::Transform& unlocked, int level) {
    engine::Scene& s = ctx_.scene;
    const Palette& p = ctx_.palette;
    engine::SceneObject& group = s.createObject(Props::numbered("Level", level + 1), &unlocked);
    group.setActive(level == 0);
    // The panel tilts after the sun on its own pivot; each level's model rides on its own.
    engine::SceneObject& pivot = s.createObject("PanelPivot", &group.transform());
    pivot.transform().setLocalPosition({0, 2.2f, 0});
    s.createObject("PanelTilt", &group.transform()).addComponent<RotatePanel>().RotatingObj =
        &pivot;
    // The face turns the panel toward the camera enough to read at every hour.
    engine::SceneObject& face = s.createObject("PanelFace", &pivot.transform());
    face.addComponent<PanelFacing>().pivot = &pivot;
    engine::SceneObject& panel =
        Props::mesh(s, Props::numbered("PanelL", level + 1), &face.transform(),
                    StationModels::panel(level), p.model, {0, 0, 0});
    DetailSwitch::add(panel, StationModels::panel(level), StationModels::panel(level, true));
    return group;
}

void SlotBuilder::addExtraMovers(engine::SceneObject& group, engine::SkinnedMeshRenderer& pipe,
                                 int level) {
    const int extra = tn::kMoversByPanelLevel[static_cast<size_t>(level)] - 1;
    if (extra <= 0) {
        return;
    }
    // One bead rides beside the slot's own mover at the pipe's tip, larger by level, and
    // carries the extra movers as its components: each delivers on its own, and one object
    // keeps the station cheap to search. The group sits at the slot's origin, the pipe ahead
    // of it, so the bead's curve adds the pipe's place.
    const float pipeZ = pipe.transform().localPosition().z;
    const float radius = 0.3f + 0.08f * static_cast<float>(level);
    engine::SceneObject& bead =
        Props::mesh(ctx_.scene, "ExtraMovers", &group.transform(), moverBead(radius),
                    ctx_.palette.mover, {0, 0.6f + 0.45f + radius, pipeZ});
    DetailSwitch::add(bead, moverBead(radius), Models::bead(radius));
    for (int k = 0; k < extra; ++k) {
        auto& mover = bead.addComponent<blendMovers>();
        mover.renderer = &pipe;
        mover.curve =
            engine::Curve::linear(0.0f, pipeZ + 0.2f, 1.0f, pipeZ + 0.2f + tn::kPipeFullLength);
    }
    auto& body = bead.addComponent<engine::Rigidbody>();
    body.isKinematic = true;
    body.useGravity = false;
    auto& trigger = bead.addComponent<engine::SphereCollider>();
    trigger.isTrigger = true;
    trigger.radius = 0.8f;
}

}  // namespace scene
