/*
 * Gives this object's transform and Camera the pose of the best registered virtual camera in the
 * late frame step. When the winner changes, the pose held at that moment is frozen in from_ and
 * the clock starts at zero; later frames advance the clock and mix from_ with the winner's live
 * pose until blendTime is reached. active_, from_, elapsed_ and blending_ carry this from frame to
 * frame, and enabling resets it so that the next winner is a cut.
 */
#include "engine/render/CameraBrain.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/MathUtil.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderRegistry.h"

namespace engine {

void CameraBrain::onEnable() {
    active_.reset();
    blending_ = false;
}

VirtualCamera* CameraBrain::pickBest() const {
    VirtualCamera* best = nullptr;
    for (VirtualCamera* candidate : RenderRegistry::virtualCameras()) {
        if (best == nullptr || candidate->priority() > best->priority() ||
            (candidate->priority() == best->priority() &&
             candidate->activationStamp() > best->activationStamp())) {
            best = candidate;
        }
    }
    return best;
}

// Without a Camera on this object the field of view reads as 60.
VirtualCamera::Pose CameraBrain::currentPose() const {
    const Transform& t = transform();
    VirtualCamera::Pose pose{t.position(), t.rotation(), 60.0f};
    if (const Camera* camera = sceneObject().component<Camera>()) {
        pose.fieldOfView = camera->fieldOfView;
    }
    return pose;
}

void CameraBrain::apply(const VirtualCamera::Pose& pose) {
    transform().setPositionAndRotation(pose.position, pose.rotation);
    if (Camera* camera = sceneObject().component<Camera>()) {
        camera->fieldOfView = pose.fieldOfView;
    }
}

void CameraBrain::onLateFrame() {
    VirtualCamera* best = pickBest();
    if (best == nullptr) {
        active_.reset();
        blending_ = false;
        return;
    }
    if (best != active_.get()) {
        const bool hadCamera = active_.get() != nullptr;
        blending_ = hadCamera && blendTime > 0.0f;
        if (blending_) {
            // Read before anything is applied this frame, so a change in mid-blend starts from the
            // half-blended pose without a jump.
            from_ = currentPose();
            elapsed_ = 0.0f;
        }
        active_ = best;
    } else if (blending_) {
        elapsed_ += ignoreTimeScale ? Time::unscaledDelta() : Time::delta();
    }

    const VirtualCamera::Pose target = best->pose();
    if (!blending_) {
        apply(target);
        return;
    }
    const float t = elapsed_ / blendTime;
    if (t >= 1.0f) {
        blending_ = false;
        apply(target);
        return;
    }
    // Unclamped, so an ease that overshoots can carry the camera past the target.
    const float e = evaluateEase(blendEase, t);
    apply({Vector3::lerpUnclamped(from_.position, target.position, e),
           Quaternion::slerpUnclamped(from_.rotation, target.rotation, e),
           lerpUnclamped(from_.fieldOfView, target.fieldOfView, e)});
}

}  // namespace engine
