#pragma once

#include <memory>

#include "GameRig.h"
#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/rope/Rope.h"
#include "engine/ui/RectTransform.h"
#include "game/grid/PlayerController.h"
#include "game/grid/PlayerJoystick.h"
#include "game/grid/RopManager.h"
#include "game/grid/WireHandle.h"

namespace gridtest {

// The play screen's joystick on a full-screen touch area: the base is 200 wide (a radius of
// 100 pixels), hidden until pressed, with an 80-wide knob and handleLimit 1.5.
struct Joystick {
    PlayerJoystick* stick = nullptr;
    engine::RectTransform* base = nullptr;
    engine::RectTransform* knob = nullptr;
};
Joystick makeJoystick(engine::Scene& s);

// The play screen's joystick (base 200 wide, so a radius of 100 pixels), UiManager holding
// it, a main camera, the character with its controller, and a pinned rope of length 30 that
// stands for the carried cable.
struct PlayerScene {
    testsupport::GameRig rig;
    PlayerJoystick* stick = nullptr;
    engine::RectTransform* base = nullptr;
    engine::RectTransform* knob = nullptr;
    engine::SceneObject* camera = nullptr;
    engine::SceneObject* character = nullptr;
    engine::Rigidbody* body = nullptr;
    PlayerController* player = nullptr;
    WireHandle* hand = nullptr;
    engine::Animator* animator = nullptr;
    engine::Rope* cable = nullptr;
    RopManager* ropes = nullptr;
    // The carried cable's shared material asset and the character's warning marker (hidden).
    std::shared_ptr<engine::Material> cableMaterial;
    engine::SceneObject* marker = nullptr;

    explicit PlayerScene(engine::Vector3 start = {0.0f, 1.0f, 5.0f}, float cameraYaw = 0.0f,
                         bool withPost = false);

    // Carries the 30-long cable as a transformer cable against an allowance.
    void carry(int allowance) {
        hand->calcLength = true;
        hand->rope = cable;
        ropes->ropLengthCurrent = allowance;
    }
};

}  // namespace gridtest
