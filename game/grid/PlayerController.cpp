/*
 * Turns the stick value into animation, heading, speed and a limit on movement, in that order on
 * each frame step. TouchSection drives it all and stores the stick value after the turn. The cable
 * limit works from the pivot that onCollisionEnter records: restrictForCable starts and ends the
 * restriction, and RestrictMovement pulls the body back into the circle.
 */
#include "game/grid/PlayerController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/MathUtil.h"
#include "engine/physics/Collision.h"
#include "engine/render/Camera.h"
#include "game/flow/UiManager.h"
#include "game/grid/RopManager.h"

namespace {
int32_t playerParameter() {
    // Hashed on the first call and kept, so frame steps do not hash the name again.
    static const int32_t id = engine::Animator::stringToHash("player");
    return id;
}
}  // namespace

void PlayerController::onStart() {
    // Without a UiManager the joystick set in the scene stays; with none at all the stick reads as
    // zero.
    if (UiManager* ui = UiManager::Instance.get()) {
        playerJoyStick = ui->joystick;
    }
    if (engine::Camera* main = engine::Camera::main()) {
        cam = &main->transform();
    }
    rb = sceneObject().component<engine::Rigidbody>();
}

void PlayerController::onFrame() {
    TouchSection();
}

engine::Vector2 PlayerController::joystickInput() const {
    const PlayerJoystick* stick = playerJoyStick.get();
    return stick != nullptr ? stick->input : engine::Vector2::zero();
}

void PlayerController::TouchSection() {
    const engine::Vector2 current = joystickInput();
    animate(current.magnitude());
    Rotate();

    // The axes are added and capped at 1: a stick at (0.3, 0.4) gives 0.7 of full speed, though
    // its length is 0.5.
    changeableVelocity = PlayerSpeed * std::min(std::abs(current.x) + std::abs(current.y), 1.0f);
    if (engine::Rigidbody* body = rb.get()) {
        // Set after Rotate, so the run follows the new facing.
        body->velocity = transform().forward() * changeableVelocity;
    }
    direction = {current.x, 0.0f, current.y};
    input = current;

    restrictForCable();
}

void PlayerController::animate(float magnitude) {
    engine::Animator* animator = playerAnim.get();
    if (animator == nullptr) {
        return;
    }
    const WireHandle* hand = wireHandle.get();
    const bool carrying = hand != nullptr && hand->ropEnd;
    const bool moving = magnitude >= 0.1f;
    // 0 is standing, 1 standing with a cable, 2 moving and 3 moving with a cable.
    animator->setInteger(playerParameter(), (moving ? 2 : 0) + (carrying ? 1 : 0));
}

void PlayerController::Rotate() {
    CalculateDirection();
    targetRotation = engine::Quaternion::euler(0.0f, angle, 0.0f);
    // The share of the remaining turn made in this frame: turnSpeed 2 over 0.02 s gives 0.04. The
    // clamp keeps a long frame from going past the target.
    const float t = engine::clamp01(turnSpeed * engine::Time::delta());
    transform().setRotation(engine::Quaternion::slerp(transform().rotation(), targetRotation, t));
}

void PlayerController::CalculateDirection() {
    // x first: 0 degrees is the stick pushed up, 90 pushed right.
    angle = std::atan2(input.x, input.y) * engine::kRad2Deg;
    if (const engine::Transform* camera = cam.get()) {
        angle += camera->eulerAngles().y;
    }
}

void PlayerController::restrictForCable() {
    const WireHandle* hand = wireHandle.get();
    if (hand == nullptr || !hand->calcLength) {
        restrictMov = false;
        ropStartPos = engine::Vector3::zero();
        return;
    }
    const engine::Rope* rope = hand->rope.get();
    const RopManager* ropes = RopManager::Instance.get();
    if (rope == nullptr || ropes == nullptr) {
        // Nothing to measure against: as if no transformer cable were carried.
        restrictMov = false;
        ropStartPos = engine::Vector3::zero();
        return;
    }
    const float length = rope->currentLength();
    const float allowance = static_cast<float>(ropes->ropLengthCurrent);
    // Pivot and radius are taken as the restriction starts and stay fixed while it holds. A
    // character 6 units from the pivot gets a radius of 8.
    if (!restrictMov && length > allowance) {
        restrictMov = true;
        ropStartPos = lastColiPoint;
        movRadius = std::abs(engine::Vector3::distance(transform().position(), ropStartPos) + 2.0f);
    }
    if (!restrictMov) {
        return;
    }
    RestrictMovement();
    // Released on the very step it started unless the cable is 3 or more past the allowance.
    if (length - 3.0f < allowance) {
        restrictMov = false;
    }
}

void PlayerController::RestrictMovement() {
    engine::Rigidbody* body = rb.get();
    if (body == nullptr) {
        return;
    }
    const engine::Vector3 p = body->position();
    engine::Vector3 o = p - ropStartPos;
    // The offset is measured in three dimensions, but only x and z are written back, so the height
    // is left alone. With radius 8, an offset of (12, 0, 0) is cut to (8, 0, 0).
    if (o.magnitude() > movRadius) {
        o = o.normalized() * movRadius;
    }
    // restrictForCable sets a radius of at least 2, so this division has no zero to meet from
    // there.
    radiusFactor = engine::Vector3::distance(ropStartPos, p) / movRadius;
    body->setPosition({ropStartPos.x + o.x, p.y, ropStartPos.z + o.z});
}

void PlayerController::onDisable() {
    // Cleared so that a character shown again does not start out held to an old circle.
    restrictMov = false;
    ropStartPos = engine::Vector3::zero();
}

void PlayerController::onCollisionEnter(const engine::Collision& collision) {
    engine::SceneObject& other = collision.sceneObject();
    engine::Log::info(other.name());
    const WireHandle* hand = wireHandle.get();
    // Bumps without a transformer cable leave the stored pivot point unchanged.
    if (hand != nullptr && hand->calcLength) {
        lastColiPoint = other.transform().position();
    }
}

// rb and cam are left out; onStart looks them up.
void PlayerController::onCopied(const engine::CopyMap& map) {
    map.remap(playerJoyStick);
    map.remap(playerAnim);
    map.remap(wireHandle);
    map.remap(maxRopeIndicator);
}
