#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/common/RagdollContainer.h"
#include "game/common/StateAnimation.h"

// Gathers a rigged character's animator, skins, hand particles and bones, and offers the
// operations scene content binds to listener lists.
class CharacterMeshProperties : public engine::Component {
  public:
    // Scene configuration.
    StateAnimation animationStates;
    engine::Ref<RagdollContainer> myRagDoll;
    engine::Ref<engine::Animator> myAnimator;
    std::vector<engine::Ref<engine::SkinnedMeshRenderer>> skins;
    engine::Ref<engine::ParticleSystem> leftHandParticle;
    engine::Ref<engine::ParticleSystem> rightHandParticle;
    std::vector<engine::Ref<engine::Transform>> allBoneTransforms;

    // The animator's id of the integer parameter "State".
    static const int32_t State;

    void ParticlePlayStatus(bool status);
    void SetAnimation(int32_t index);
    void SetMySkinColor(const std::shared_ptr<engine::Material>& singleMat);
    // Needs one position per bone; a shorter list changes nothing.
    void SetBonesDefaultPos(std::span<const engine::Vector3> allPositions);
    // Kept for the scene's bindings; there is no blast effect.
    void SetMyParticleBlast(int32_t index);
};
