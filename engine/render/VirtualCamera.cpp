/*
 * Derives a camera pose from the component's own transform and two optional targets, and stamps
 * activations and priority changes from one shared counter so that the latest can win a tie.
 */
#include "engine/render/VirtualCamera.h"

#include "engine/core/CopyMap.h"
#include "engine/render/RenderRegistry.h"

namespace engine {

namespace {
uint64_t nextStamp() {
    static uint64_t counter = 0;
    // Counting starts at 1, so a stamp of 0 means never activated or changed.
    return ++counter;
}
}  // namespace

void VirtualCamera::setPriority(int priority) {
    if (priority == priority_) {
        return;
    }
    priority_ = priority;
    stamp_ = nextStamp();
}

void VirtualCamera::prioritize() {
    stamp_ = nextStamp();
}

VirtualCamera::Pose VirtualCamera::pose() const {
    const Transform& own = transform();
    Pose p{own.position(), own.rotation(), fieldOfView};
    if (Transform* target = follow.get()) {
        p.position = target->position() + followOffset;
    }
    if (Transform* target = lookAt.get()) {
        // Measured from the followed position, so follow has to be applied first.
        const Vector3 toTarget = target->position() - p.position;
        // A target at the camera's own position gives no direction, so the own rotation stays.
        if (toTarget.sqrMagnitude() > kEpsilon * kEpsilon) {
            p.rotation = Quaternion::lookRotation(toTarget, Vector3::up());
        }
    }
    return p;
}

void VirtualCamera::onEnable() {
    stamp_ = nextStamp();
    RenderRegistry::add(*this);
}

void VirtualCamera::onDisable() {
    RenderRegistry::remove(*this);
}

void VirtualCamera::onCopied(const CopyMap& map) {
    map.remap(follow);
    map.remap(lookAt);
}

}  // namespace engine
