#include "game/common/RagdollContainer.h"

#include <cstddef>

namespace {
// units/s, applied as velocity changes so every bone flies the same whatever its mass
constexpr float kFlingUp = 25.0f;
constexpr float kFlingBack = 25.0f;
}  // namespace

void RagdollContainer::SetActivateRagDoll(bool value) {
    ragDollStatus = value;
    DoRagDoll();
}

void RagdollContainer::DoRagDoll() {
    // A rig with fewer colliders than bodies is a set-up fault: leave every part as it is
    // rather than switch half a ragdoll.
    if (colliderParts.size() < parts.size()) {
        return;
    }
    const bool active = ragDollStatus;
    for (size_t i = 0; i < parts.size(); ++i) {
        if (engine::Collider* collider = colliderParts[i].get()) {
            collider->setEnabled(active);
            collider->isTrigger = !active;
        }
        if (engine::Rigidbody* body = parts[i].get()) {
            body->isKinematic = !active;
        }
    }
    if (!active) {
        return;
    }
    for (const engine::Ref<engine::Rigidbody>& part : parts) {
        if (engine::Rigidbody* body = part.get()) {
            body->addForce(engine::Vector3::up() * kFlingUp, engine::ForceMode::VelocityChange);
            body->addForce(engine::Vector3::forward() * -kFlingBack,
                           engine::ForceMode::VelocityChange);
        }
    }
}
