#pragma once

#include <memory>

#include "GameRig.h"
#include "GridScene.h"
#include "PlayerScene.h"
#include "engine/anim/Animator.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Rigidbody.h"
#include "game/flow/UiManager.h"
#include "game/grid/PlayerController.h"
#include "game/grid/RopeColor.h"
#include "game/grid/Transformer.h"
#include "game/station/TimeController.h"
#include "game/station/UnlockManager.h"

namespace gridtest {

// The night's cabling on the ground plane (y = 1 for everything): the clock from 17:58
// (sunset 18:00), the station manager (voltage 20) showing and hiding the character, the
// joystick and the UI manager, the main camera looking along +z (so the stick's up is world
// +z), the rope manager (allowance 13, then 16 after the first lit socket, 18 after the
// second) with its plug-in burst, a battery at 50 percent, the transformer at the origin with
// two inputs and three outputs, a house (with lamps) and a pump, the character with its
// controller and the cable length warning.
struct NightScene {
    testsupport::GameRig rig;
    Joystick joystick;
    UiManager* ui = nullptr;
    UnlockManager* station = nullptr;
    TimeController* clock = nullptr;
    RopManager* ropes = nullptr;
    engine::SceneObject* character = nullptr;
    engine::Rigidbody* body = nullptr;
    PlayerController* player = nullptr;
    WireHandle* hand = nullptr;
    RopeColor* warning = nullptr;
    engine::SceneObject* marker = nullptr;
    BatteryParts battery;
    Transformer* transformer = nullptr;
    engine::SceneObject* spark = nullptr;
    std::shared_ptr<engine::Material> lamp = engine::Material::create();
    HouseParts house;
    PumpParts pump;

    const engine::Vector3 start{0.0f, 1.0f, -8.0f};
    const engine::Vector3 batteryAt{-8.0f, 1.0f, 0.0f};
    const engine::Vector3 transformerAt{0.0f, 1.0f, 0.0f};
    const engine::Vector3 houseAt{8.0f, 1.0f, 6.0f};
    const engine::Vector3 pumpAt{8.0f, 1.0f, -6.0f};
    // Where the joystick is pressed, screen pixels.
    const engine::Vector2 press{360.0f, 400.0f};

    NightScene();

    // Steers the character through the joystick (press, drags, release) until its centre is
    // within `radius` of `target` on the ground; false if it did not get there in
    // `maxFrames`. Turns nearly on the spot while its heading is far off, slows near the goal.
    bool walkTo(engine::Vector3 target, float radius = 0.8f, int maxFrames = 900);
    // Keeps the stick pushed toward `target` for `frames` frame steps, whatever happens.
    void push(engine::Vector3 target, int frames);
    int framesWalked = 0;

  private:
    // The stick offset (pixels) that steers toward `target`.
    engine::Vector2 steer(engine::Vector3 target) const;
};

}  // namespace gridtest
