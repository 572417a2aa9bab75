/*
 * Applies animation, material, particle and pose changes to whichever of the character's parts are
 * assigned. Each reference is resolved at the moment of the call and an empty one is skipped, so a
 * partly configured character still gets the rest of the change.
 */
#include "game/common/CharacterMeshProperties.h"

#include <cstddef>

// Hashed once, so SetAnimation passes an id instead of the parameter's text.
const int32_t CharacterMeshProperties::State = engine::Animator::stringToHash("State");

void CharacterMeshProperties::ParticlePlayStatus(bool status) {
    engine::ParticleSystem* left = leftHandParticle.get();
    engine::ParticleSystem* right = rightHandParticle.get();
    if (status) {
        if (left != nullptr) {
            left->play();
        }
        if (right != nullptr) {
            right->play();
        }
        return;
    }
    if (left != nullptr) {
        left->stop();
    }
    if (right != nullptr) {
        right->stop();
    }
}

void CharacterMeshProperties::SetAnimation(int32_t index) {
    engine::Animator* animator = myAnimator.get();
    if (animator == nullptr || !animator->enabled()) {
        return;
    }
    animator->setInteger(State, index);
}

void CharacterMeshProperties::SetMySkinColor(const std::shared_ptr<engine::Material>& singleMat) {
    for (const engine::Ref<engine::SkinnedMeshRenderer>& skin : skins) {
        if (engine::SkinnedMeshRenderer* renderer = skin.get()) {
            // Every skin gets the same material object, so a later change to that material shows
            // on all of them.
            renderer->setSharedMaterial(singleMat);
        }
    }
}

void CharacterMeshProperties::SetBonesDefaultPos(std::span<const engine::Vector3> allPositions) {
    // Checked before the first write, so a pose is not left half applied. Positions pair with
    // bones by index, and surplus ones are ignored.
    if (allPositions.size() < allBoneTransforms.size()) {
        return;
    }
    for (size_t i = 0; i < allBoneTransforms.size(); ++i) {
        if (engine::Transform* bone = allBoneTransforms[i].get()) {
            bone->setLocalPosition(allPositions[i]);
        }
    }
}

void CharacterMeshProperties::SetMyParticleBlast(int32_t) {}
