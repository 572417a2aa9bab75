/*
 * Exercises the component that gathers a character's animator, skins, hand particles and bones and
 * applies changes to them as a group. The fixture wires one character to two skins, two particle
 * systems and three bones, each on an object of its own. The tests then call the component and
 * read the result from the wired parts, not from the component itself.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "GameRig.h"
#include "engine/anim/Animator.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/common/CharacterMeshProperties.h"

using engine::Vector3;

namespace {

class CharacterTest : public ::testing::Test {
  protected:
    void SetUp() override {
        rig.load([&](engine::Scene& s) {
            engine::SceneObject& root = s.createObject("character");
            character = &root.addComponent<CharacterMeshProperties>();
            animator = &root.addComponent<engine::Animator>();
            character->myAnimator = animator;
            for (int i = 0; i < 2; ++i) {
                engine::SceneObject& skin = s.createObject("skin" + std::to_string(i));
                skins.push_back(&skin.addComponent<engine::SkinnedMeshRenderer>());
                character->skins.push_back(skins.back());
            }
            left = &s.createObject("left").addComponent<engine::ParticleSystem>();
            right = &s.createObject("right").addComponent<engine::ParticleSystem>();
            character->leftHandParticle = left;
            character->rightHandParticle = right;
            for (int i = 0; i < 3; ++i) {
                engine::SceneObject& bone = s.createObject("bone" + std::to_string(i));
                // A position that no test passes in, so a bone still at (9, 9, 9) has clearly not
                // been moved.
                bone.transform().setLocalPosition({9, 9, 9});
                character->allBoneTransforms.push_back(&bone.transform());
            }
        });
    }

    testsupport::GameRig rig;
    CharacterMeshProperties* character = nullptr;
    engine::Animator* animator = nullptr;
    std::vector<engine::SkinnedMeshRenderer*> skins;
    engine::ParticleSystem* left = nullptr;
    engine::ParticleSystem* right = nullptr;
};

TEST_F(CharacterTest, SetAnimationWritesStateOnlyWhileTheAnimatorIsEnabled) {
    // The static hash must match the animator's own hash of the name, or integer writes would go
    // to a different parameter than the one read below.
    EXPECT_EQ(CharacterMeshProperties::State, engine::Animator::stringToHash("State"));
    character->SetAnimation(4);
    EXPECT_EQ(animator->integer("State"), 4);
    // The write of 7 has to be dropped while the animator is disabled, so the 4 from before
    // remains.
    animator->setEnabled(false);
    character->SetAnimation(7);
    EXPECT_EQ(animator->integer("State"), 4);
    character->myAnimator = nullptr;
    character->SetAnimation(7);  // a missing animator is ignored
}

TEST_F(CharacterTest, HandParticlesPlayAndStopTogether) {
    character->ParticlePlayStatus(true);
    EXPECT_TRUE(left->isPlaying());
    EXPECT_TRUE(right->isPlaying());
    character->ParticlePlayStatus(false);
    EXPECT_FALSE(left->isPlaying());
    EXPECT_FALSE(right->isPlaying());
}

TEST_F(CharacterTest, SkinColourGoesToEverySkin) {
    auto mat = std::make_shared<engine::Material>();
    character->SetMySkinColor(mat);
    for (engine::SkinnedMeshRenderer* skin : skins) {
        // Compares shared pointers, so each skin must hold this very material and not a copy of
        // it.
        EXPECT_EQ(skin->sharedMaterial(), mat);
    }
}

TEST_F(CharacterTest, BonesResetOnlyWithAPositionForEachBone) {
    // Two positions for three bones: the call must move none of them, rather than reset the first
    // two and leave the pose half changed.
    const std::vector<Vector3> tooFew = {{1, 0, 0}, {2, 0, 0}};
    character->SetBonesDefaultPos(tooFew);
    for (const engine::Ref<engine::Transform>& bone : character->allBoneTransforms) {
        EXPECT_EQ(bone->localPosition(), Vector3(9, 9, 9));
    }
    // One more position than there are bones is accepted. Bones 0 to 2 take the entries with the
    // same index and the fourth entry goes unused.
    const std::vector<Vector3> enough = {{1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}};
    character->SetBonesDefaultPos(enough);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(character->allBoneTransforms[i]->localPosition(), enough[i]);
    }
}

}  // namespace
