#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/CopyMap.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Rigidbody.h"
#include "game/grid/PlayerJoystick.h"
#include "game/grid/WireHandle.h"

// The night-time character: turns toward the stick's direction (relative to the camera's
// heading), runs along its own facing, and, while it carries a transformer cable longer
// than the allowance, is held inside a circle around a pivot. It runs whenever its object is
// active; the day and night clock shows and hides the object.
class PlayerController : public engine::Component {
  public:
    // Full running speed, world units per second (editor range 0.1..50).
    float PlayerSpeed = 10.0f;
    // Taken from UiManager's joystick once before the first frame step.
    engine::Ref<PlayerJoystick> playerJoyStick;

  private:
    friend class PlayerControllerTestAccess;
    // The stick value as it was at the end of the previous frame step; the turn uses it.
    engine::Vector2 input = engine::Vector2::zero();

  public:
    engine::Ref<engine::Animator> playerAnim;
    engine::Ref<WireHandle> wireHandle;
    float turnSpeed = 2.0f;
    // Speed set on the current frame step, world units per second.
    float changeableVelocity = 0.0f;
    // Warning marker near the character; the cable length warning shows and hides it.
    engine::Ref<engine::SceneObject> maxRopeIndicator;
    bool restrictMov = false;
    // Radius of the circle the character may not leave while restricted; each restriction
    // sets it anew.
    float movRadius = 20.0f;
    // Distance from the pivot over movRadius, before the correction (so above 1 on the step
    // the character crosses the circle).
    float radiusFactor = 0.0f;
    // The restriction's pivot; the origin while no transformer cable is carried.
    engine::Vector3 ropStartPos = engine::Vector3::zero();

  private:
    // Origin of the last object bumped into while carrying a transformer cable.
    engine::Vector3 lastColiPoint = engine::Vector3::zero();
    engine::Quaternion targetRotation = engine::Quaternion::identity();
    engine::Ref<engine::Rigidbody> rb;
    // Target heading, degrees about the vertical axis.
    float angle = 0.0f;
    engine::Ref<engine::Transform> cam;

  public:
    // The stick as (x, 0, y), written every frame step; its length tells whether the player
    // stands still.
    engine::Vector3 direction = engine::Vector3::zero();

    void onStart() override;
    void onFrame() override;
    void onDisable() override;
    void onCollisionEnter(const engine::Collision& collision) override;
    void onCopied(const engine::CopyMap& map) override;

  private:
    void TouchSection();
    void Rotate();
    void CalculateDirection();
    void RestrictMovement();
    engine::Vector2 joystickInput() const;
    void animate(float magnitude);
    void restrictForCable();
};
