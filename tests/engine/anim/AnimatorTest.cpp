/*
 * Tests the state machine that picks clips from integer parameters. A fixture builds a three-state
 * table and records each reported state change, so the tests can check the order and number of
 * switches as well as the current state. The tests set parameters or call play(), advance frames,
 * and then look at the state name, the recorded changes and the position of the animated child.
 * Two tests stand apart from the fixture and check name hashing and parameter access.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorStateTable.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/SceneObject.h"

namespace engine {
namespace {

TEST(Animator, NameIdsAreStableFnv1aHashes) {
    // Ids are signed 32-bit values. Both expected hashes have the top bit set and would be
    // negative, hence the casts to unsigned.
    EXPECT_EQ(static_cast<uint32_t>(Animator::stringToHash("")), 0x811c9dc5u);
    EXPECT_EQ(static_cast<uint32_t>(Animator::stringToHash("a")), 0xe40c292cu);
    // The hash depends on case, so parameter and state names must match exactly.
    EXPECT_NE(Animator::stringToHash("State"), Animator::stringToHash("state"));
}

TEST(Animator, IntegerParametersAreTheSameByNameAndById) {
    HeadlessRunner runner;
    Animator* animator = nullptr;
    runner.load([&](Scene& scene) {
        animator = &scene.createObject("character").addComponent<Animator>();
        auto table = std::make_shared<AnimatorStateTable>();
        table->addParameter("State", 4);
        animator->setStateTable(table);
    });
    const int32_t state = Animator::stringToHash("State");
    EXPECT_EQ(animator->integer("State"), 4);  // the table's default
    animator->setInteger(state, 2);
    EXPECT_EQ(animator->integer("State"), 2);
    animator->setInteger("player", 3);  // not declared: added
    EXPECT_EQ(animator->integer(Animator::stringToHash("player")), 3);
    // Reading a parameter that was never declared or set gives 0 and does not fail.
    EXPECT_EQ(animator->integer("missing"), 0);
}

// The character's table: idle and run switched by "player", a win state entered from anywhere.
class AnimatorStates : public ::testing::Test {
  protected:
    void SetUp() override {
        auto run = std::make_shared<AnimationClip>("run", WrapMode::Loop);
        run->addTrack("body", AnimatedProperty::LocalPositionY,
                      Curve::linear(0.0f, 0.0f, 1.0f, 1.0f));
        auto table = std::make_shared<AnimatorStateTable>();
        table->addParameter("player");
        table->addParameter("State");
        const int idle = table->addState("Idle", nullptr);
        const int running = table->addState("Run", run);
        const int win = table->addState("Win", nullptr);
        // For integers, greater than 1 and less than 2 are exact opposites. A value therefore
        // allows only one of the two transitions, and the states do not flip back and forth while
        // it stays the same.
        table->addTransition(idle, running, {AnimatorCondition::greater("player", 1)});
        table->addTransition(running, idle, {AnimatorCondition::less("player", 2)});
        table->addAnyStateTransition(win, {AnimatorCondition::equals("State", 3)});
        runner.load([&](Scene& scene) {
            SceneObject& character = scene.createObject("character");
            body = &scene.createObject("body", &character.transform());
            animator = &character.addComponent<Animator>();
            animator->setStateTable(table);
            // Added before the first frame, so entering the default state is recorded too: the
            // lists expected below begin with Idle.
            animator->stateChanged.add(
                [this](int layer) { changes.push_back(animator->currentStateName(layer)); });
        });
    }
    HeadlessRunner runner;
    // Both pointers refer to objects living in the runner's scene; the fixture does not own them.
    Animator* animator = nullptr;
    SceneObject* body = nullptr;
    std::vector<std::string> changes;
};

TEST_F(AnimatorStates, AnIntegerConditionSwitchesStatesOnTheFrameItIsSet) {
    runner.step(0.25f);
    EXPECT_EQ(animator->currentStateName(), "Idle");
    animator->setInteger("player", 2);
    runner.step(0.25f);
    EXPECT_EQ(animator->currentStateName(), "Run");
    // The frame that switches leaves the run clip at its start. Two further frames of 0.25 s then
    // give y = 0.5, where counting the switching frame would give 0.75.
    runner.steps(2, 0.25f);
    EXPECT_FLOAT_EQ(body->transform().localPosition().y, 0.5f);  // the run clip plays
    animator->setInteger("player", 1);
    runner.step(0.25f);
    EXPECT_EQ(animator->currentStateName(), "Idle");
    EXPECT_EQ(changes, (std::vector<std::string>{"Idle", "Run", "Idle"}));
}

TEST_F(AnimatorStates, AnyStateTransitionDoesNotRestartItsHeldTarget) {
    runner.step(0.25f);
    animator->setInteger("State", 3);
    // State stays 3 for all three frames, so the condition holds each time. Entering Win again on
    // every frame would add more entries to the list.
    runner.steps(3, 0.25f);
    EXPECT_EQ(animator->currentStateName(), "Win");
    EXPECT_EQ(changes, (std::vector<std::string>{"Idle", "Win"}));
}

TEST_F(AnimatorStates, PlayJumpsToAStateAtANormalizedTime) {
    runner.step(0.25f);
    // Half of the one-second clip is 0.5 s. The pose is applied inside play(), so the body has
    // moved before the next frame.
    animator->play("Run", 0, 0.5f);
    EXPECT_EQ(animator->currentStateName(), "Run");
    EXPECT_FLOAT_EQ(body->transform().localPosition().y, 0.5f);
    // With player still at its default 0, the less-than-2 transition would take the animator back
    // to Idle on the next frame.
    animator->setInteger("player", 2);  // stay in Run
    runner.step(0.25f);
    // One frame adds 0.25 s of a one-second clip, so 0.5 becomes 0.75.
    EXPECT_FLOAT_EQ(animator->normalizedTime(), 0.75f);
    // Asking for an unknown state is ignored and leaves the current one running.
    animator->play("Nowhere");
    EXPECT_EQ(animator->currentStateName(), "Run");
}

TEST_F(AnimatorStates, ADisabledAnimatorHoldsItsState) {
    runner.step(0.25f);
    animator->setEnabled(false);
    // The parameter is accepted while disabled and would allow the switch to Run, but transitions
    // are not evaluated.
    animator->setInteger("player", 2);
    runner.steps(2, 0.25f);
    EXPECT_EQ(animator->currentStateName(), "Idle");
}

// Activation puts a layer back in its default state unless play() chose one while the
// animator was inactive: the state asked for is the one shown, whoever became active first.
TEST_F(AnimatorStates, AStatePlayedWhileInactiveSurvivesActivation) {
    runner.step(0.25f);
    animator->play("Run", 0, 0.5f);
    animator->sceneObject().setActive(false);
    animator->sceneObject().setActive(true);
    EXPECT_EQ(animator->currentStateName(), "Idle");  // played while active: reset as before

    animator->sceneObject().setActive(false);
    animator->play("Win");
    animator->sceneObject().setActive(true);
    EXPECT_EQ(animator->currentStateName(), "Win");
    // A frame is run as well, because the first update after activation must not fall back to the
    // default state either. State is 0 here, so no transition leads into Win, and none leads out
    // of it.
    runner.step(0.25f);
    EXPECT_EQ(animator->currentStateName(), "Win");
    // Kept once only: the next activation resets again.
    animator->sceneObject().setActive(false);
    animator->sceneObject().setActive(true);
    EXPECT_EQ(animator->currentStateName(), "Idle");
}

}  // namespace
}  // namespace engine
