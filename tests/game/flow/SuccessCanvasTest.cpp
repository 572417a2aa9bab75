/*
 * Tests what showing the success and game-over screens does to the award text, the stored level
 * and the character's pose, and what the continue and claim actions do. Both screens are built
 * into one flow scene and share one pose holder, so the animator's State integer tells which
 * screen acted last. Where the award text is checked, the coin amount is set before the screen is
 * activated, as the text is filled in then.
 */
#include <gtest/gtest.h>

#include "FlowScene.h"
#include "GameRig.h"
#include "engine/anim/Animator.h"
#include "engine/prefs/Prefs.h"
#include "game/flow/AnimationStatesHolder.h"
#include "game/flow/GameOverCanvas.h"
#include "game/flow/LevelManager.h"
#include "game/flow/SuccessCanvas.h"

namespace {

// The flow scene with its success screen hidden until the test shows it, a continue button,
// a game-over screen (hidden too) and a character whose animator both screens switch.
class SuccessCanvasTest : public ::testing::Test {
  protected:
    void load(bool withAwardLabel) {
        rig.load([=, this](engine::Scene& s) {
            scene.build(s);
            success = scene.success;
            engine::SceneObject& screen = success->sceneObject();
            if (withAwardLabel) {
                success->countAdding =
                    &s.createObject("Award", &screen.transform()).addComponent<engine::Label>();
            }
            button =
                &s.createObject("Continue", &screen.transform()).addComponent<engine::Button>();
            // The button that calls MoveToNextLevel is also the one the screen holds as
            // originalBtn, so a test can see it lose its interactable flag after a click.
            button->onClick.add([this] { success->MoveToNextLevel(); });
            success->originalBtn = button;

            engine::SceneObject& character = s.createObject("Character");
            animator = &character.addComponent<engine::Animator>();
            auto& poses = character.addComponent<AnimationStatesHolder>();
            poses.MainAnimator = animator;
            // The values differ from their indices and from each other, so State shows which entry
            // was picked: 12 is the one at index 2, 13 the one at index 3.
            poses.AnimationStates = {10, 11, 12, 13};
            success->animPlayerWin = &poses;

            engine::SceneObject& lostScreen = s.createObject("GameOver");
            gameOver = &lostScreen.addComponent<GameOverCanvas>();
            gameOver->countAdding =
                &s.createObject("Shown", &lostScreen.transform()).addComponent<engine::Label>();
            gameOver->animPlayerWin = &poses;
            // The screens are hidden only after their references are set, so setActive(true) in a
            // test is a real change to active with everything in place.
            lostScreen.setActive(false);
            screen.setActive(false);
        });
        rig.step();
    }

    int state() const { return animator->integer("State"); }

    testsupport::GameRig rig;
    FlowScene scene;
    SuccessCanvas* success = nullptr;
    GameOverCanvas* gameOver = nullptr;
    engine::Button* button = nullptr;
    engine::Animator* animator = nullptr;
};

TEST_F(SuccessCanvasTest, ShowingTheScreenAdvancesTheLevelAndShowsTheAward) {
    load(true);
    success->finalCoins = 740;
    success->sceneObject().setActive(true);
    EXPECT_EQ(success->countAdding->text(), "740");
    // The display number counts from 1 and the index from 0, so one advance from a fresh start
    // gives 2 and 1.
    EXPECT_EQ(LevelManager::LevelDisplay(), 2);
    EXPECT_EQ(LevelManager::LevelIndex(), 1);
    EXPECT_EQ(state(), 12);
}

TEST_F(SuccessCanvasTest, WithoutTheAwardLabelTheLevelStays) {
    load(false);
    success->sceneObject().setActive(true);
    EXPECT_EQ(LevelManager::LevelDisplay(), 1);
    // The key must not have been written at all, not even with its starting value of 1.
    EXPECT_FALSE(engine::Prefs::has("LvlDisplay"));
}

TEST_F(SuccessCanvasTest, ContinueReloadsOnceHoweverOftenItIsClicked) {
    load(true);
    success->sceneObject().setActive(true);
    button->click();
    button->click();
    EXPECT_FALSE(button->interactable);
    rig.steps(30);
    // One build comes from load and one from the reload; a second reload within the 30 frames
    // would make it three.
    EXPECT_EQ(scene.builds, 2);
}

TEST_F(SuccessCanvasTest, ClaimAddsTheAwardAndCountsTheCoinBarUp) {
    load(true);
    success->sceneObject().setActive(true);
    // Set after the screen is shown, so the claim has to read the amount when it is called: 10000
    // starting coins plus 250 give 10250.
    success->finalCoins = 250;
    engine::RectTransform& from =
        success->countAdding->sceneObject().addComponent<engine::RectTransform>();
    success->SetValuesOriginal(from);
    // No frame runs before this check, so the total has to change inside the call, whereas the
    // label is given time to count up.
    EXPECT_EQ(UiManager::TotalCoins(), 10250);
    rig.runFor(1.1);  // the coin fly-in clip lasts 1 s
    EXPECT_EQ(scene.coinLabel->text(), "10250");
}

TEST_F(SuccessCanvasTest, GameOverShowsItsValueAndTheLosePose) {
    load(true);
    gameOver->finalCoins = 55;
    gameOver->sceneObject().setActive(true);
    EXPECT_EQ(gameOver->countAdding->text(), "55");
    EXPECT_EQ(state(), 13);
}

}  // namespace
