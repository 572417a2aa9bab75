/*
 * Builds the whole night cabling scene and drives its character through the on-screen stick, as a
 * player would. The constructor wires everything during the load. Afterwards walkTo() and push()
 * press the mouse once and then, frame by frame, drag it to the offset steer() works out from the
 * body's current place, so the heading corrects itself on the way. framesWalked adds up the frames
 * dragged by both.
 */
#include "NightScene.h"

#include <algorithm>
#include <cmath>

#include "engine/math/MathUtil.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/render/Camera.h"

namespace gridtest {

using engine::Vector3;

NightScene::NightScene() {
    rig.load([&](engine::Scene& s) {
        joystick = makeJoystick(s);
        ui = &s.createObject("UiManager").addComponent<UiManager>();
        ui->joystick = joystick.stick;
        engine::SceneObject& camera = s.createObject("Camera");
        camera.setTag("MainCamera");
        camera.addComponent<engine::Camera>();
        camera.transform().setPosition({0.0f, 30.0f, -30.0f});
        // Pitched but not turned sideways, so screen up matches world +z, as steer() assumes when
        // it uses x and z as the stick's x and y.
        camera.transform().setEulerAngles({45.0f, 0.0f, 0.0f});

        station = &s.createObject("Station").addComponent<UnlockManager>();
        station->VoltageValue = 20;
        // This is 17:58, two game minutes before sunset, so a test can reach night without playing
        // a whole day.
        clock = &makeClock(s, 17.0f + 58.0f / 60.0f);

        ropes = &makeRopManager(s, makeCableTemplate(s), {1, 2}, {13, 16, 18});
        ropes->partPlugIn = &makeBurst(s);

        character = &s.createObject("Character");
        character->setTag("Player");
        character->transform().setPosition(start);
        body = &character->addComponent<engine::Rigidbody>();
        // No floor is built here, so gravity would pull the character down.
        body->useGravity = false;
        body->constraints = engine::freeze::kRotation;
        auto& capsule = character->addComponent<engine::CapsuleCollider>();
        capsule.radius = 0.4f;
        capsule.height = 1.6f;
        hand = &character->addComponent<WireHandle>();
        engine::SceneObject& handPoint = s.createObject("Hand", &character->transform());
        handPoint.transform().setLocalPosition({0.0f, 0.5f, 0.3f});
        hand->playerHand = &handPoint.transform();
        player = &character->addComponent<PlayerController>();
        player->wireHandle = hand;
        player->playerAnim = &character->addComponent<engine::Animator>();
        marker = &s.createObject("MaxRope", &character->transform());
        marker->setActive(false);
        player->maxRopeIndicator = marker;
        station->Player = character;
        warning = &s.createObject("CableWarning").addComponent<RopeColor>();
        warning->playerController = player;

        battery = makeBattery(s, batteryAt, 50.0f);

        engine::SceneObject& hub = makeTrigger(s, "Transformer", transformerAt, 1.5f);
        transformer = &hub.addComponent<Transformer>();
        transformer->maxOut = 3;
        for (int i = 0; i < 2; ++i) {
            engine::SceneObject& point = s.createObject("In", &hub.transform());
            point.transform().setLocalPosition({-0.5f + static_cast<float>(i), 0.5f, 0.0f});
            transformer->wirePoints.emplace_back(&point.transform());
        }
        for (int i = 0; i < 3; ++i) {
            engine::SceneObject& point = s.createObject("Out", &hub.transform());
            point.transform().setLocalPosition({-0.5f + 0.5f * static_cast<float>(i), 0.0f, 0.5f});
            transformer->outPoint.emplace_back(&point.transform());
        }
        transformer->rop = &makeEnd(s, nullptr, {0.0f, 1.0f, 0.6f});
        spark = &s.createObject("Spark", &hub.transform());
        spark->setActive(false);
        transformer->partSpark01 = spark;

        house = makeHouse(s, houseAt, lamp);
        pump = makePump(s, pumpAt);
    });
}

// Returns a pointer offset in pixels from the press point, where 100 is a full stick. From 3 units
// away it is full, at 1.5 units 50, and near the target not below 15; while the character faces
// more than 25 degrees off, it stays at 12, so the turn comes before the speed.
engine::Vector2 NightScene::steer(Vector3 target) const {
    const Vector3 p = body->position();
    engine::Vector2 to{target.x - p.x, target.z - p.z};
    const float distance = to.magnitude();
    // Already there: the division below needs a distance that is not zero.
    if (distance < 1e-4f) {
        return engine::Vector2::zero();
    }
    to = to * (1.0f / distance);
    const Vector3 facing = character->transform().forward();
    // Headings are measured from +z, and deltaAngle handles the wrap: 170 and -170 degrees are 20
    // apart, not 340.
    const float off = std::abs(engine::deltaAngle(std::atan2(facing.x, facing.z) * engine::kRad2Deg,
                                                  std::atan2(to.x, to.y) * engine::kRad2Deg));
    // The stick's length sets the speed (full at 1), its direction the heading to turn to.
    // Kept past the event system's 10-pixel drag threshold, so the drag begins at once.
    const float length = off > 25.0f ? 0.12f : std::clamp(distance / 3.0f, 0.15f, 1.0f);
    return to * (length * 100.0f);
}

// Height is ignored, and false means maxFrames ran out first. The stick is released either way, so
// the next walk starts with a fresh press.
bool NightScene::walkTo(Vector3 target, float radius, int maxFrames) {
    rig.input.pressMouse(press);
    rig.step();
    bool arrived = false;
    for (int i = 0; i < maxFrames; ++i) {
        const Vector3 p = body->position();
        if (engine::Vector2{target.x - p.x, target.z - p.z}.magnitude() < radius) {
            arrived = true;
            break;
        }
        rig.input.moveMouse(press + steer(target));
        rig.step();
        ++framesWalked;
    }
    rig.input.releaseMouse(press + steer(target));
    rig.step();
    // Let the physics report the contact of the last position.
    settle(rig);
    return arrived;
}

// Does not stop on arrival and leaves the mouse held on return, so the character goes on straining
// against a limit such as the cable's circle.
void NightScene::push(Vector3 target, int frames) {
    rig.input.pressMouse(press);
    rig.step();
    for (int i = 0; i < frames; ++i) {
        rig.input.moveMouse(press + steer(target));
        rig.step();
        ++framesWalked;
    }
}

}  // namespace gridtest
