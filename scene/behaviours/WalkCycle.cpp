/*
 * Derives a walking pose from how far the owner moved since the last late frame. The distance
 * becomes a smoothed speed, the speed a stride share from 0 to 1, and that share scales the leg
 * and arm swings, the lean and the pace of the phase. Enabling resets the position and speed, so a
 * jump made while disabled is not taken for a sprint.
 */
#include "scene/behaviours/WalkCycle.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace scene {

namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

void swing(engine::Transform* limb, float degrees) {
    if (limb != nullptr) {
        limb->setLocalEulerAngles({degrees, 0.0f, 0.0f});
    }
}

}  // namespace

void WalkCycle::onEnable() {
    last_ = sceneObject().transform().position();
    started_ = true;
    speed_ = 0.0f;
}

void WalkCycle::onLateFrame() {
    const float dt = engine::Time::delta();
    if (dt <= 0.0f) {
        return;
    }
    const engine::Vector3 now = sceneObject().transform().position();
    engine::Vector3 moved = now - last_;
    // Height is dropped so that rising or falling does not count as walking.
    moved.y = 0.0f;
    last_ = now;
    if (!started_) {
        started_ = true;
        return;
    }
    // Smoothed over about a tenth of a second, so a stop settles instead of snapping.
    const float measured = moved.magnitude() / dt;
    // The cap at 1 keeps a long frame from overshooting: at dt 0.02 a fifth of the gap closes,
    // from 0.1 up all of it.
    speed_ += (measured - speed_) * std::min(1.0f, dt * 10.0f);
    const float stride = std::clamp(speed_ / runSpeed, 0.0f, 1.0f);
    phase_ = std::fmod(phase_ + dt * strideRate * kTwoPi * std::max(stride, 0.15f), kTwoPi);
    idle_ = std::fmod(idle_ + dt, 60.0f);
    const float s = std::sin(phase_);
    swing(leftLeg.get(), s * legSwing * stride);
    swing(rightLeg.get(), -s * legSwing * stride);
    // Sways up to 3 degrees at rest and fades to nothing at full stride.
    const float breathe = std::sin(idle_ * 2.0f) * 3.0f * (1.0f - stride);
    swing(leftArm.get(), -s * armSwing * stride + breathe);
    const engine::Animator* anim = animator.get();
    const int32_t state = anim != nullptr ? anim->integer("player") : 0;
    const bool carrying = state == 1 || state == 3;
    swing(rightArm.get(), carrying ? -70.0f : s * armSwing * stride + breathe);
    // The animator bobs the body; the stride only leans it into the run.
    if (engine::Transform* body = torso.get()) {
        body->setLocalEulerAngles({8.0f * stride, 0.0f, 0.0f});
    }
}

void WalkCycle::onCopied(const engine::CopyMap& map) {
    map.remap(animator);
    map.remap(leftLeg);
    map.remap(rightLeg);
    map.remap(leftArm);
    map.remap(rightArm);
    map.remap(torso);
}

}  // namespace scene
