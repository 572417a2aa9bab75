#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/CopyMap.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"

namespace scene {

// Swings the character's limbs with its ground speed: legs +-30 degrees and arms opposite at a
// full run, a small bob of the body, and a slow breathing sway when it stands. The arm that
// holds a cable stays forward while the animator's "player" value says a cable is carried (1 or
// 3). Reads the owner's world position, so any mover (the controller, a cut-scene) drives it.
class WalkCycle : public engine::Component {
  public:
    engine::Ref<engine::Transform> leftLeg;
    engine::Ref<engine::Transform> rightLeg;
    engine::Ref<engine::Transform> leftArm;
    engine::Ref<engine::Transform> rightArm;
    engine::Ref<engine::Transform> torso;
    engine::Ref<engine::Animator> animator;
    // Units per second at which the stride is full.
    float runSpeed = 11.0f;
    // Strides per second at full speed.
    float strideRate = 2.4f;
    float legSwing = 32.0f;  // degrees
    float armSwing = 38.0f;  // degrees

    void onEnable() override;
    void onLateFrame() override;
    void onCopied(const engine::CopyMap& map) override;

  private:
    engine::Vector3 last_;
    float phase_ = 0.0f;
    float speed_ = 0.0f;  // smoothed, units/s
    float idle_ = 0.0f;   // seconds, for the breathing sway
    bool started_ = false;
};

}  // namespace scene
