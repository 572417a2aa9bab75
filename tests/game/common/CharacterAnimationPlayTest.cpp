/*
 * Checks that a character shows a clip picked by its animation component each time it is
 * activated, and that the animator's parameter and its current state agree. The builder makes a
 * state table and a matching clip list, then a dancer whose animator may be created before the
 * component, after it, or on a child object. Tests read the result straight after the build and
 * again after switching the dancer off and on. State numbers and clip indices differ by one, which
 * the comparisons rely on.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "GameRig.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorStateTable.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "game/common/CharacterAnimationPlay.h"

namespace {

// Where the animator sits and when it is made, relative to the component that drives it.
enum class AnimatorPlace { BeforeOnObject, AfterOnObject, OnChildModel };

class CharacterAnimationPlayTest : public ::testing::Test {
  protected:
    void build(size_t clipCount, const std::string& parameter,
               AnimatorPlace place = AnimatorPlace::BeforeOnObject) {
        auto table = std::make_shared<engine::AnimatorStateTable>();
        // Idle takes state 0 and has no clip, so clip i sits in state i + 1. Parameter value 2
        // therefore means clips[1], "Wave".
        table->addState("Idle", nullptr);
        const char* names[] = {"Dance", "Wave", "Cheer"};
        for (size_t i = 0; i < clipCount; ++i) {
            auto clip = std::make_shared<engine::AnimationClip>(names[i], engine::WrapMode::Loop);
            table->addState(names[i], clip);
            clips.push_back(clip);
        }
        rig.load([&, table, place](engine::Scene& s) {
            dancer = &s.createObject("dancer");
            if (place == AnimatorPlace::BeforeOnObject) {
                animator = &dancer->addComponent<engine::Animator>();
            }
            player = &dancer->addComponent<CharacterAnimationPlay>();
            if (place == AnimatorPlace::AfterOnObject) {
                animator = &dancer->addComponent<engine::Animator>();
            } else if (place == AnimatorPlace::OnChildModel) {
                engine::SceneObject& model = s.createObject("model", &dancer->transform());
                animator = &model.addComponent<engine::Animator>();
            }
            // These fields are filled after the components are added. The tests expect a chosen
            // state as soon as load returns, so the choice has to be made once this callback has
            // finished.
            animator->setStateTable(table);
            player->anim = animator;
            player->clips = clips;
            // An empty name leaves the component's own default in place, which the tests expect to
            // be "State".
            if (!parameter.empty()) {
                player->animStateName = parameter;
            }
        });
    }

    testsupport::GameRig rig;
    std::vector<std::shared_ptr<const engine::AnimationClip>> clips;
    engine::SceneObject* dancer = nullptr;
    engine::Animator* animator = nullptr;
    CharacterAnimationPlay* player = nullptr;
};

// Whatever order the animator and the component become active in, the state shown is the
// clip the parameter names, on the first activation and on every later one.
TEST_F(CharacterAnimationPlayTest, EachActivationPlaysTheClipMatchingTheParameter) {
    for (const AnimatorPlace place : {AnimatorPlace::BeforeOnObject, AnimatorPlace::AfterOnObject,
                                      AnimatorPlace::OnChildModel}) {
        SCOPED_TRACE(testing::Message() << "animator place " << static_cast<int>(place));
        // The builder appends to this list. Without the clear, the second placement would hand the
        // player six clips and a value could go past 3.
        clips.clear();
        build(3, "", place);
        std::set<int> seen;
        for (int round = 0; round < 30; ++round) {
            SCOPED_TRACE(testing::Message() << "activation " << round);
            const int value = animator->integer("State");
            ASSERT_GE(value, 1);
            ASSERT_LE(value, 3);
            EXPECT_EQ(animator->currentStateName(0), clips[static_cast<size_t>(value - 1)]->name);
            // Still so once the animator has run its first late frame step.
            rig.step();
            EXPECT_EQ(animator->currentStateName(0), clips[static_cast<size_t>(value - 1)]->name);
            seen.insert(value);
            // Off and on again makes a new activation, whose pick the next round checks.
            dancer->setActive(false);
            dancer->setActive(true);
        }
        // Thirty rounds make a missed clip unlikely: with uniform, independent picks it would
        // happen in about 1.6 of 100,000 runs.
        EXPECT_EQ(seen.size(), 3u);
    }
}

TEST_F(CharacterAnimationPlayTest, UsesTheConfiguredParameterName) {
    build(1, "Pose");
    EXPECT_EQ(animator->integer("Pose"), 1);
    // The default parameter must stay untouched when another name is configured.
    EXPECT_EQ(animator->integer("State"), 0);
    EXPECT_EQ(animator->currentStateName(0), "Dance");
}

TEST_F(CharacterAnimationPlayTest, WithoutClipsNothingChanges) {
    // With an empty list there is nothing to pick, so the parameter stays 0 and Idle stays
    // current, also after a second activation.
    build(0, "");
    EXPECT_EQ(animator->integer("State"), 0);
    EXPECT_EQ(animator->currentStateName(0), "Idle");
    dancer->setActive(false);
    dancer->setActive(true);
    EXPECT_EQ(animator->integer("State"), 0);
}

}  // namespace
