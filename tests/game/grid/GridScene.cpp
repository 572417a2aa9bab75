#include "GridScene.h"

#include <memory>
#include <utility>

#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/rope/Rope.h"
#include "engine/rope/RopeAttachment.h"
#include "engine/rope/RopePath.h"
#include "engine/rope/RopeRenderer.h"
#include "game/grid/RopLighting.h"

namespace gridtest {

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
    auto material = engine::Material::create();
    material->setColor(engine::Color{0.2f, 0.4f, 0.6f, 1.0f});
    renderer.setSharedMaterial(material);
    auto& light = cable.addComponent<RopLighting>();
    engine::SceneObject& effect = s.createObject("Spark", &cable.transform());
    light.partEffect = &effect.addComponent<engine::ParticleSystem>();
    cable.setActive(false);
    return cable;
}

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

void settle(testsupport::GameRig& rig) {
    rig.steps(3);
}

void visit(testsupport::GameRig& rig, Character& c, engine::Vector3 at, engine::Vector3 away) {
    c.body->velocity = engine::Vector3::zero();
    c.body->setPosition(at);
    settle(rig);
    c.body->velocity = engine::Vector3::zero();
    c.body->setPosition(away);
    settle(rig);
}

}  // namespace gridtest
