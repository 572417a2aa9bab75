/*
 * Assembles the playable character and the cable machinery as scene objects, then leaves pointers
 * to them in the shared context for the builders that follow. The cable half makes an inactive
 * template cable and an inactive burst, and hands both to a manager component. The character half
 * separates a physics root from the visible figure beneath it, so animation can move the figure
 * without moving the collider. The components are wired to each other by address, so each one is
 * added before the assignment that points at it. The context's camera must already exist, because
 * the character half writes its targets through that pointer.
 */
#include "scene/world/CharacterBuilder.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorStateTable.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/rope/Rope.h"
#include "engine/rope/RopeAttachment.h"
#include "engine/rope/RopePath.h"
#include "engine/rope/RopeRenderer.h"
#include "game/grid/PlayerController.h"
#include "game/grid/RopLighting.h"
#include "game/grid/RopManager.h"
#include "game/grid/RopeColor.h"
#include "game/grid/WireHandle.h"
#include "game/volumetric/MeshBuilder.h"
#include "scene/behaviours/WalkCycle.h"
#include "scene/models/CharacterModels.h"
#include "scene/models/MeshFactory.h"
#include "scene/models/Props.h"
#include "scene/tuning/Tuning.h"

namespace scene {

namespace {

namespace tn = tuning;

// Idle, idle with a cable, running, running with a cable: the controller's "player" values.
std::shared_ptr<engine::AnimatorStateTable> characterStates() {
    // Each clip rises from 0 to its height at half the period and returns to 0, so the loop joins
    // without a jump. Run, for example, peaks at 0.25 at time 0.175 and is back at 0 by 0.35.
    auto bob = [](const char* name, float height, float period) {
        auto clip = std::make_shared<engine::AnimationClip>(name, engine::WrapMode::Loop);
        // The track finds its object by name, so this string must match the child that
        // buildCharacter creates under the player.
        clip->addTrack("Body", engine::AnimatedProperty::LocalPositionY,
                       engine::Curve{{0, 0}, {period * 0.5f, height}, {period, 0}});
        return clip;
    };
    auto table = std::make_shared<engine::AnimatorStateTable>();
    table->addParameter("player", 0);
    const int idle = table->addState("Idle", bob("Idle", 0.05f, 1.2f));
    const int carry = table->addState("IdleCarry", bob("IdleCarry", 0.08f, 1.0f));
    const int run = table->addState("Run", bob("Run", 0.25f, 0.35f));
    const int runCarry = table->addState("RunCarry", bob("RunCarry", 0.2f, 0.4f));
    // The position in this array is the parameter value that selects the state, so 2 picks Run.
    // Reordering the entries changes what the controller's values mean.
    const int states[4] = {idle, carry, run, runCarry};
    for (int value = 0; value < 4; ++value) {
        // Starting from any state, four transitions cover every change, such as 0 straight to 3.
        // Linking the states pairwise would take twelve.
        table->addAnyStateTransition(states[value],
                                     {engine::AnimatorCondition::equals("player", value)});
    }
    return table;
}

}  // namespace

void CharacterBuilder::build() {
    buildCables();
    buildCharacter();
}

// Leaves the character in the context. LevelEdges::build gives its keeper a rigidbody only if that
// player pointer is set, so the character has to be built before the level edges.
void CharacterBuilder::buildCharacter() {
    engine::Scene& s = ctx_.scene;
    const Palette& p = ctx_.palette;
    engine::SceneObject& player = s.createObject("Player");
    player.setTag("Player");
    player.transform().setPosition(tn::kPlayerStart);
    engine::Transform& pt = player.transform();
    // The clips write this child's local height while the rigidbody moves the root, so the bob
    // never lifts the collider.
    engine::SceneObject& body = s.createObject("Body", &pt);
    // The walk cycle comes back without its animator, which does not exist yet; it is filled in
    // below once the component has been added.
    WalkCycle& walk = buildFigure(body.transform());
    engine::SceneObject& hand = s.createObject("Hand", &pt);
    // The hand hangs from the root and not from an arm, so the point the cable is held at neither
    // bobs nor swings with the figure.
    hand.transform().setLocalPosition({0.55f, 1.1f, 0.35f});
    engine::SceneObject& marker = Props::mesh(
        s, "MaxRopeIndicator", &pt, MeshFactory::cone(0.3f, 0.6f, 6), p.warning, {0, 2.8f, 0});
    marker.setActive(false);

    auto& rb = player.addComponent<engine::Rigidbody>();
    // Contacts would otherwise tip the capsule over. Facing is left to the controller and its turn
    // speed.
    rb.constraints = engine::freeze::kRotation;
    rb.drag = 0.0f;
    auto& collider = player.addComponent<engine::CapsuleCollider>();
    collider.radius = 0.5f;
    collider.height = 2.0f;
    // A capsule 2 high centred at 1 spans y 0 to 2, which puts the player's origin at the feet.
    collider.center = {0, 1.0f, 0};
    auto& animator = player.addComponent<engine::Animator>();
    animator.setStateTable(characterStates());
    walk.animator = &animator;
    auto& wire = player.addComponent<WireHandle>();
    wire.playerHand = &hand.transform();
    auto& controller = player.addComponent<PlayerController>();
    controller.PlayerSpeed = tn::kPlayerSpeed;
    controller.turnSpeed = tn::kPlayerTurnSpeed;
    controller.playerAnim = &animator;
    controller.wireHandle = &wire;
    controller.maxRopeIndicator = &marker;

    s.createObject("RopeColor").addComponent<RopeColor>().playerController = &controller;
    ctx_.player = &player;
    ctx_.playerController = &controller;
    ctx_.wireHandle = &wire;
    // The camera tracks the root, not the body child, so the view does not shake with the bob.
    ctx_.playerCam->follow = &pt;
    ctx_.playerCam->lookAt = &pt;
}

// The figure: hips at knee height plus a leg, a torso that leans, a head with a cap, and arms
// and legs on their own joints for the walk cycle. Faces +z, the way the controller turns it.
WalkCycle& CharacterBuilder::buildFigure(engine::Transform& body) {
    engine::Scene& s = ctx_.scene;
    const Palette& p = ctx_.palette;
    const engine::Color trousers{0.2f, 0.42f, 0.85f, 1};
    const engine::Color boots{0.3f, 0.22f, 0.18f, 1};
    const engine::Color sleeves{1.0f, 0.62f, 0.15f, 1};
    const engine::Color hands{1.0f, 0.8f, 0.62f, 1};
    // Head and arms are children of the torso and lean with it, while the legs hang from the body
    // and stay put. Heights therefore add up: the head sits at 0.9 + 0.95 = 1.85 above the body.
    engine::SceneObject& torso =
        Props::mesh(s, "Torso", &body, CharacterModels::characterBody(), p.model, {0, 0.9f, 0});
    engine::Transform& tt = torso.transform();
    Props::mesh(s, "Head", &tt, CharacterModels::characterHead(), p.model, {0, 0.95f, 0});
    auto& walk = body.sceneObject().addComponent<WalkCycle>();
    // The same constant feeds the controller's PlayerSpeed, so the stride and the real speed
    // change together.
    walk.runSpeed = tn::kPlayerSpeed;
    walk.torso = &tt;
    // The side runs through -1 and 1, so left parts lie at negative x: legs at -0.2 and 0.2, arms
    // at -0.53 and 0.53.
    for (int side = -1; side <= 1; side += 2) {
        const float x = 0.2f * static_cast<float>(side);
        engine::SceneObject& leg = Props::mesh(
            s, side < 0 ? "LegL" : "LegR", &body,
            CharacterModels::characterLimb(0.9f, 0.28f, trousers, boots), p.model, {x, 0.92f, 0});
        engine::SceneObject& arm =
            Props::mesh(s, side < 0 ? "ArmL" : "ArmR", &tt,
                        CharacterModels::characterLimb(0.72f, 0.2f, sleeves, hands), p.model,
                        {0.53f * static_cast<float>(side), 0.88f, 0});
        (side < 0 ? walk.leftLeg : walk.rightLeg) = &leg.transform();
        (side < 0 ? walk.leftArm : walk.rightArm) = &arm.transform();
    }
    return walk;
}

void CharacterBuilder::buildCables() {
    engine::Scene& s = ctx_.scene;
    engine::SceneObject& solver = s.createObject("RopeSolver");
    engine::SceneObject& cable = s.createObject("CableTemplate");
    auto& rope = cable.addComponent<engine::Rope>();
    rope.particleCount = tn::kCableParticles;
    rope.setRestLength(tn::kOutputCableLength);
    rope.solverIterations = 6;
    rope.substeps = 1;
    // The rope passes through colliders, so scenery neither holds it up nor snags it.
    rope.collideWithColliders = false;
    rope.particleRadius = tn::kCableRadius;
    // One attachment per end: the first is fixed, the last gives a little through its stiffness.
    // The template sets no target for either.
    auto& pinned = cable.addComponent<engine::RopeAttachment>();
    pinned.kind = engine::RopeAttachment::Kind::Static;
    pinned.end = engine::RopeAttachment::End::First;
    auto& carried = cable.addComponent<engine::RopeAttachment>();
    carried.kind = engine::RopeAttachment::Kind::Dynamic;
    carried.end = engine::RopeAttachment::End::Last;
    carried.stiffness = 0.35f;
    cable.addComponent<engine::RopePath>().smoothing = 2;
    auto& tube = cable.addComponent<engine::RopeRenderer>();
    // The drawn radius equals the simulated particle radius, and the straightness tolerance below
    // is derived from it too, so one constant scales all three.
    tube.radius = tn::kCableRadius;
    // Dark and a few pixels wide: five sides draw the outline six did.
    tube.sides = 5;
    // A laid cable lies nearly straight: a stretch within a sixth of its radius of a line,
    // under a pixel, needs no rings between its ends.
    tube.straightTolerance = tn::kCableRadius / 6.0f;
    cable.addComponent<engine::MeshFilter>();
    cable.addComponent<engine::MeshRenderer>().setSharedMaterial(ctx_.palette.cable);
    auto& light = cable.addComponent<RopLighting>();
    // Parented to the cable, the light's particles belong to the template and are switched off
    // along with it.
    light.partEffect = &Props::particles(s, "RunningLight", &cable.transform(), ctx_.palette.spark,
                                         {0, 0, 0}, true, 0);
    light.speed = 0.8f;
    // Switched off only after it is fully assembled: this object is the manager's pattern for
    // cables, not a cable in play.
    cable.setActive(false);

    // It has no parent and waits inactive far below the ground. The manager and the context both
    // point to this one burst.
    engine::ParticleSystem& burst =
        Props::particles(s, "PlugBurst", nullptr, ctx_.palette.spark, {0, -50, 0}, false, 24);
    burst.sceneObject().setActive(false);

    engine::SceneObject& managerObject = s.createObject("RopManager");
    auto& ropes = managerObject.addComponent<RopManager>();
    ropes.ropPrefab = &cable;
    ropes.ropeSolver = &solver.transform();
    ropes.partPlugIn = &burst;
    // Both assignments replace whatever the manager held with a full copy of the tuning table, so
    // the number of entries comes from tuning as well.
    ropes.housePerLevel.assign(tn::kHousePerLevel.begin(), tn::kHousePerLevel.end());
    ropes.ropLegthPerLevel.assign(tn::kRopeLengthPerLevel.begin(), tn::kRopeLengthPerLevel.end());
    ctx_.ropes = &ropes;
    ctx_.plugBurst = &burst;
}

}  // namespace scene
