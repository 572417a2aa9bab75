/*
 * Tests how taps set the tempo that PlayCanvas publishes as UiManager's BPM, and how the video
 * cursor fades. A counted tap gives 105, and MaxLimit seconds without one give 25, so the tests
 * read those two values to learn whether a press was counted. Time moves only through the rig's
 * frames, 60 to the second.
 */
#include <gtest/gtest.h>

#include "FlowScene.h"
#include "GameRig.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/flow/PlayCanvas.h"
#include "game/flow/UiManager.h"

namespace {

constexpr engine::Vector2 kPoint{300.0f, 500.0f};

class PlayCanvasTest : public ::testing::Test {
  protected:
    void load() {
        rig.load([this](engine::Scene& s) {
            scene.build(s);
            play = scene.ui->allCanvas.playArea.get();
            // Two seconds are 120 frames, the number the step counts in the first test are built
            // around.
            play->MaxLimit = 2.0f;
            play->bpm = 0.0f;
        });
        rig.step();
    }
    float tempo() const { return UiManager::Instance->BPM; }

    testsupport::GameRig rig;
    FlowScene scene;
    PlayCanvas* play = nullptr;
};

TEST_F(PlayCanvasTest, OnlyTheFrameAPressBeginsCountsAndTheTempoFallsAfterMaxLimit) {
    load();
    EXPECT_EQ(tempo(), 0.0f);  // the starting value holds until MaxLimit passes untapped

    rig.input.pressMouse(kPoint);
    rig.step();
    EXPECT_EQ(tempo(), 105.0f);
    // Held down: the press is not counted again, so the tempo still drops MaxLimit after it.
    rig.steps(118);
    // 118 frames after the press is just under two seconds, so the tempo holds. Three more make
    // 121, just over the limit, and it drops.
    EXPECT_EQ(tempo(), 105.0f);
    rig.steps(3);
    EXPECT_EQ(tempo(), 25.0f);

    rig.input.releaseMouse(kPoint);
    rig.input.pressMouse(kPoint, 0, 1);
    rig.steps(2);
    EXPECT_EQ(tempo(), 105.0f);
}

TEST_F(PlayCanvasTest, TapsAreIgnoredWhileTheCharacterIsShown) {
    load();
    scene.ui->isIdle = true;
    // Lets the tempo fall to 25 before the taps; a tap counted by mistake would lift it to 105.
    rig.runFor(2.1);
    rig.input.tap(0, kPoint);
    rig.input.clickMouse(kPoint, 0, 3);
    rig.steps(8);
    EXPECT_EQ(tempo(), 25.0f);

    scene.ui->isIdle = false;
    rig.input.tap(0, kPoint);  // the first finger counts like the mouse
    rig.step();
    EXPECT_EQ(tempo(), 105.0f);
}

TEST_F(PlayCanvasTest, VideoCursorDoesNothingUnlessEnabled) {
    engine::RectTransform* holder = nullptr;
    engine::Image* cursor = nullptr;
    // Builds its own scene instead of calling load(), because the cursor and its holder must be
    // attached to the play screen before the first step.
    rig.load([&](engine::Scene& s) {
        scene.build(s);
        play = scene.ui->allCanvas.playArea.get();
        engine::SceneObject& holderObject = s.createObject("Holder");
        holder = &holderObject.addComponent<engine::RectTransform>();
        engine::SceneObject& cursorObject = s.createObject("Cursor", &holderObject.transform());
        play->handleToMove = &cursorObject.addComponent<engine::RectTransform>();
        cursor = &cursorObject.addComponent<engine::Image>();
        play->handleParent = holder;
    });
    rig.step();

    play->isVideo = false;
    play->FadeInOut(false);
    play->SetHandlePosition();
    // Longer than the 0.2 s that is enough for the complete fade below, so an unchanged alpha
    // means no fade was started.
    rig.runFor(0.5);
    EXPECT_EQ(cursor->alpha(), 1.0f);

    play->isVideo = true;
    play->FadeInOut(false);
    rig.runFor(0.2);
    EXPECT_EQ(cursor->alpha(), 0.0f);
}

}  // namespace
