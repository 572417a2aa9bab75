/*
 * Builds the scene pieces the grid tests share and hands back plain pointers or references to
 * them. Tests call the make functions while the rig loads, so a component's fields are set before
 * the first step; the cable template has to exist before the rope manager that refers to it.
 * settle() and visit() come afterwards: they run physics steps so that moves turn into trigger
 * contacts. Things a test expects to appear, such as the house cover and glows, start hidden.
 */
#include "GridScene.h"

#include <memory>
#include <utility>

#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/rope/Rope.h"
#include "engine/rope/RopeAttachment.h"
#include "engine/rope/RopePath.h"
#include "engine/rope/RopeRenderer.h"
#include "game/grid/RopLighting.h"

namespace gridtest {

// Two attachments of one type share the object, so they can only be told apart by kind and end:
// the static one sits on the first end, the dynamic one on the last.
engine::SceneObject& makeCableTemplate(engine::Scene& s) {
    engine::SceneObject& cable = s.createObject("Cable");
    auto& rope = cable.addComponent<engine::Rope>();
    rope.particleCount = 12;
    rope.segmentLength = 0.5f;
    auto& pinned = cable.addComponent<engine::RopeAttachment>();
    pinned.kind = engine::RopeAttachment::Kind::Static;
    pinned.end = engine::RopeAttachment::End::First;
    auto& held = cable.addComponent<engine::RopeAttachment>();
    held.kind = engine::RopeAttachment::Kind::Dynamic;
    held.end = engine::RopeAttachment::End::Last;
    held.stiffness = 0.0f;  // the tests move the character; the rope does not pull it
    cable.addComponent<engine::RopePath>();
    auto& tube = cable.addComponent<engine::RopeRenderer>();
    tube.thicknessScale = 1.5f;
    cable.addComponent<engine::MeshFilter>();
    auto& renderer = cable.addComponent<engine::MeshRenderer>();
    // Gives the cable a known starting colour, which the night test compares with the colour of an
    // overstretched cable.
    auto material = engine::Material::create();
    material->setColor(engine::Color{0.2f, 0.4f, 0.6f, 1.0f});
    renderer.setSharedMaterial(material);
    auto& light = cable.addComponent<RopLighting>();
    engine::SceneObject& effect = s.createObject("Spark", &cable.transform());
    light.partEffect = &effect.addComponent<engine::ParticleSystem>();
    cable.setActive(false);
    return cable;
}

// By default lengths has one entry more than housePerLevel: the last length holds once both
// thresholds are met. With {1, 2} and {13, 16, 18} the allowance is 13 at first, 16 after one
// socket is plugged and 18 after two.
RopManager& makeRopManager(engine::Scene& s, engine::SceneObject& cableTemplate,
                           std::vector<int> housePerLevel, std::vector<int> lengths) {
    engine::SceneObject& solver = s.createObject("RopeSolver");
    auto& manager = s.createObject("RopManager").addComponent<RopManager>();
    manager.ropPrefab = &cableTemplate;
    manager.ropeSolver = &solver.transform();
    manager.housePerLevel = std::move(housePerLevel);
    manager.ropLegthPerLevel = std::move(lengths);
    return manager;
}

Character makeCharacter(engine::Scene& s, engine::Vector3 at, bool gravity) {
    Character c;
    c.object = &s.createObject("Character");
    c.object->setTag("Player");
    c.object->transform().setPosition(at);
    c.body = &c.object->addComponent<engine::Rigidbody>();
    c.body->useGravity = gravity;
    // Contacts cannot turn the body, so the hand point stays straight above it.
    c.body->constraints = engine::freeze::kRotation;
    c.object->addComponent<engine::SphereCollider>().radius = 0.5f;
    c.hand = &c.object->addComponent<WireHandle>();
    engine::SceneObject& hand = s.createObject("Hand", &c.object->transform());
    hand.transform().setLocalPosition({0.0f, 1.0f, 0.0f});
    c.handPoint = &hand.transform();
    c.hand->playerHand = c.handPoint;
    return c;
}

engine::SceneObject& makeTrigger(engine::Scene& s, const char* name, engine::Vector3 at,
                                 float radius) {
    engine::SceneObject& object = s.createObject(name);
    object.transform().setPosition(at);
    auto& sphere = object.addComponent<engine::SphereCollider>();
    sphere.isTrigger = true;
    sphere.radius = radius;
    return object;
}

RopEnd& makeEnd(engine::Scene& s, engine::Transform* parent, engine::Vector3 at) {
    engine::SceneObject& object = s.createObject("RopEnd", parent);
    object.transform().setPosition(at);
    return object.addComponent<RopEnd>();
}

// A unit square whose shape lifts the two upper corners by 1, so at full weight its height goes
// from 1 to 2. Each call makes a new mesh, so renderers do not share one.
std::shared_ptr<engine::Mesh> makeShapeMesh() {
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}};
    mesh->subMeshes.push_back({{0, 2, 1, 1, 2, 3}});
    engine::BlendShape fill;
    fill.name = "Fill";
    // One delta per position, in the same order; the two lists must stay equally long.
    fill.deltaPositions = {{0, 0, 0}, {0, 0, 0}, {0, 1, 0}, {0, 1, 0}};
    mesh->blendShapes.push_back(fill);
    return mesh;
}

BatteryParts makeBattery(engine::Scene& s, engine::Vector3 at, float charge) {
    BatteryParts parts;
    engine::SceneObject& object = makeTrigger(s, "Battery", at);
    object.setTag("Btry");
    parts.battery = &object.addComponent<Battery>();
    parts.battery->Electicity = charge;
    engine::SceneObject& anchor = s.createObject("RopStart", &object.transform());
    anchor.transform().setLocalPosition({0.0f, 0.5f, -0.5f});
    parts.battery->RopStartPoint = &anchor.transform();
    // makeEnd() takes a world position, unlike the anchor's local one, so the battery's place is
    // added: a battery at (0, 1, 10) gets its end at (0, 1.5, 10.5).
    parts.end = &makeEnd(s, &object.transform(), at + engine::Vector3{0.0f, 0.5f, 0.5f});
    engine::SceneObject& label = s.createObject("Percent", &object.transform());
    parts.label = &label.addComponent<engine::Label>();
    parts.battery->percent = parts.label;
    engine::SceneObject& fill = s.createObject("Fill", &object.transform());
    parts.fill = &fill.addComponent<engine::Image>();
    parts.battery->fillImage = parts.fill;
    for (int i = 0; i < 5; ++i) {
        engine::SceneObject& look = s.createObject("Look", &object.transform());
        parts.looks.push_back(&look);
        // Both lists are filled in the same order, so looks[i] is the object the battery knows as
        // Batteries[i].
        parts.battery->Batteries.emplace_back(&look);
    }
    for (int i = 0; i < 2; ++i) {
        engine::SceneObject& mesh = s.createObject("Cell", &object.transform());
        auto& renderer = mesh.addComponent<engine::SkinnedMeshRenderer>();
        renderer.mesh = makeShapeMesh();
        parts.meshes.push_back(&renderer);
    }
    parts.battery->render = parts.meshes[0];
    parts.battery->render4 = parts.meshes[1];
    return parts;
}

TimeController& makeClock(engine::Scene& s, float startHour) {
    auto& clock = s.createObject("Clock").addComponent<TimeController>();
    // Hours are decimal: 7.5 starts the clock at 7:30.
    clock.startHour = startHour;
    clock.sunriseHour = 6.0f;
    clock.sunsetHour = 18.0f;
    return clock;
}

HouseParts makeHouse(engine::Scene& s, engine::Vector3 at, std::shared_ptr<engine::Material> lamp) {
    HouseParts parts;
    engine::SceneObject& object = makeTrigger(s, "House", at);
    parts.holder = &object.addComponent<Holder>();
    engine::SceneObject& point = s.createObject("Plug", &object.transform());
    point.transform().setLocalPosition({0.0f, 0.5f, 0.8f});
    parts.holder->wirePoint = &point.transform();
    parts.cover = &s.createObject("Cover", &object.transform());
    parts.cover->transform().setLocalPosition({0.0f, 0.6f, 0.9f});
    parts.cover->setActive(false);
    parts.holder->plugCover = parts.cover;
    engine::SceneObject& mesh = s.createObject("HouseMesh", &object.transform());
    mesh.addComponent<engine::MeshFilter>();
    parts.mesh = &mesh.addComponent<engine::MeshRenderer>();
    parts.wall = engine::Material::create();
    parts.dark = engine::Material::create();
    parts.lit = engine::Material::create();
    // Odd slots start dark, and the window list below must name those same slots, or the lit
    // material would not land on the windows.
    for (size_t i = 0; i < 4; ++i) {
        parts.mesh->setSharedMaterial(i, i % 2 == 1 ? parts.dark : parts.wall);
    }
    parts.holder->HouseMesh = parts.mesh;
    parts.holder->NumberOfWindows = {1, 3};
    parts.holder->NoPower = parts.dark;
    parts.holder->WithPower = parts.lit;
    parts.holder->isHouse = true;
    if (lamp != nullptr) {
        parts.holder->isLight = true;
        parts.holder->Lights = {lamp};
    }
    for (int i = 0; i < 2; ++i) {
        engine::SceneObject& glow = s.createObject("Glow", &object.transform());
        glow.setActive(false);
        parts.glows.push_back(&glow);
        parts.holder->GlowParticles.emplace_back(&glow);
    }
    return parts;
}

PumpParts makePump(engine::Scene& s, engine::Vector3 at) {
    PumpParts parts;
    engine::SceneObject& object = makeTrigger(s, "Pump", at);
    parts.pump = &object.addComponent<HolderPump>();
    engine::SceneObject& point = s.createObject("Plug", &object.transform());
    point.transform().setLocalPosition({0.0f, 0.5f, 0.8f});
    parts.pump->wirePoint = &point.transform();
    for (int i = 0; i < 3; ++i) {
        engine::SceneObject& light = s.createObject("PumpLight", &object.transform());
        parts.lights.push_back(&light);
        parts.pump->allLights.emplace_back(&light);
    }
    return parts;
}

engine::ParticleSystem& makeBurst(engine::Scene& s) {
    engine::SceneObject& object = s.createObject("PlugIn");
    auto& burst = object.addComponent<engine::ParticleSystem>();
    // A one-shot effect that neither starts by itself nor repeats.
    burst.playOnAwake = false;
    burst.looping = false;
    object.setActive(false);
    return burst;
}

// Three frames are 0.05 s, or 2.5 steps of 0.02 s, so at least two run whatever time was left over
// before.
void settle(testsupport::GameRig& rig) {
    rig.steps(3);
}

// Velocity is cleared before each jump, since speed left over, or gained from gravity during the
// first settle, would carry the body off the spot. The second settle lets the contact end, so a
// later visit can enter again; for that, the away point must lie outside the trigger.
void visit(testsupport::GameRig& rig, Character& c, engine::Vector3 at, engine::Vector3 away) {
    c.body->velocity = engine::Vector3::zero();
    c.body->setPosition(at);
    settle(rig);
    c.body->velocity = engine::Vector3::zero();
    c.body->setPosition(away);
    settle(rig);
}

}  // namespace gridtest
