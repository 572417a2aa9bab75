/*
 * Checks the input wrapper that turns mouse input into a single simulated touch and passes real
 * touches through on touch screens. Each test queues scripted input, steps the rig one frame at a
 * time and queries the wrapper between steps. The simulated finger lives in a static instance and
 * remembers the previous position, so the fixture resets it before and after each test. Phases and
 * deltas come from comparing frames, which makes the order of steps and queries matter.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "GameRig.h"
#include "engine/core/Time.h"
#include "engine/input/Touch.h"
#include "game/common/InputController.h"
#include "game/common/SimulateTouchWithMouse.h"

using engine::TouchPhase;
using engine::Vector2;
using InputWrapper::InputController;
using InputWrapper::SimulateTouchWithMouse;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A fresh simulated finger per test: the instance otherwise lives for the whole run.
class SimulatedTouchTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // A finger left over from another test would carry its old position into the first delta
        // here.
        SimulateTouchWithMouse::instance.reset();
        rig.load([](engine::Scene&) {});
    }
    void TearDown() override { SimulateTouchWithMouse::instance.reset(); }

    testsupport::GameRig rig;
};

// What one frame should show; when the count is 0 the other fields are not compared.
struct FrameExpectation {
    int count;
    TouchPhase phase;
    Vector2 position;
    Vector2 delta;
};

TEST_F(SimulatedTouchTest, PhasesFollowThePrimaryButtonFrameByFrame) {
    // The last argument counts frames ahead: 0 acts in the next step, so the move given 2 shows up
    // in the third frame and the release given 4 in the fifth.
    rig.input.pressMouse({100, 200}, 0, 0);
    rig.input.moveMouse({100.05f, 200}, 2);  // below 0.1 px: still stationary
    // Measured from 100.05, where the previous frame left the pointer, this is a step of 0.2 px
    // and so counts as Moved.
    rig.input.moveMouse({100.25f, 200}, 3);
    rig.input.releaseMouse({100.25f, 200}, 0, 4);
    const std::vector<FrameExpectation> frames = {
        // The first touch after start measures from the origin.
        {1, TouchPhase::Began, {100, 200}, {100, 200}},
        {1, TouchPhase::Stationary, {100, 200}, {0, 0}},
        {1, TouchPhase::Stationary, {100.05f, 200}, {0.05f, 0}},
        {1, TouchPhase::Moved, {100.25f, 200}, {0.2f, 0}},
        {1, TouchPhase::Ended, {100.25f, 200}, {0, 0}},
        {0, TouchPhase::Began, {}, {}},
    };
    for (size_t f = 0; f < frames.size(); ++f) {
        SCOPED_TRACE(testing::Message() << "frame " << f + 1);
        rig.step(kFrame);
        const FrameExpectation& want = frames[f];
        // Checked first and fatally, since the single-touch queries below need a touch to read.
        ASSERT_EQ(InputController::TouchCount(), want.count);
        ASSERT_EQ(InputController::Touches().size(), static_cast<size_t>(want.count));
        if (want.count == 0) {
            continue;
        }
        const engine::Touch t = InputController::GetTouch(0);
        EXPECT_EQ(t.phase, want.phase);
        EXPECT_EQ(t.fingerId, 0);
        EXPECT_EQ(t.type, engine::TouchType::Indirect);
        EXPECT_EQ(t.tapCount, 1);
        EXPECT_FLOAT_EQ(t.position.x, want.position.x);
        EXPECT_FLOAT_EQ(t.position.y, want.position.y);
        EXPECT_EQ(t.rawPosition, t.position);
        EXPECT_NEAR(t.deltaPosition.x, want.delta.x, 1e-5f);
        EXPECT_NEAR(t.deltaPosition.y, want.delta.y, 1e-5f);
        EXPECT_FLOAT_EQ(t.deltaTime, kFrame);
        EXPECT_EQ(t.pressure, 0.0f);
        EXPECT_EQ(t.radius, 0.0f);
        // The index is ignored: there is only the one finger.
        EXPECT_EQ(InputController::GetTouch(3).phase, want.phase);
        EXPECT_EQ(InputController::Touches()[0].phase, want.phase);
    }
}

TEST_F(SimulatedTouchTest, EveryQueryInOneFrameSeesTheSameTouch) {
    rig.input.pressMouse({10, 10}, 0, 0);
    rig.input.moveMouse({40, 10}, 1);
    rig.step(kFrame);
    // This query also fixes x = 10 as the position from which the next frame's delta is measured.
    ASSERT_EQ(InputController::GetTouch(0).phase, TouchPhase::Began);
    rig.step(kFrame);
    // A second update in the same frame would measure a zero delta and call it stationary.
    for (int query = 0; query < 3; ++query) {
        SCOPED_TRACE(testing::Message() << "query " << query);
        const engine::Touch t = InputController::GetTouch(0);
        EXPECT_EQ(t.phase, TouchPhase::Moved);
        // The pointer went from 10 to 40, and all three queries must report those 30 pixels.
        EXPECT_FLOAT_EQ(t.deltaPosition.x, 30.0f);
    }
}

TEST_F(SimulatedTouchTest, FreezesWhileTheTimeScaleIsZero) {
    rig.input.pressMouse({10, 10}, 0, 0);
    rig.input.moveMouse({20, 10}, 1);
    rig.step(kFrame);
    ASSERT_EQ(InputController::GetTouch(0).phase, TouchPhase::Began);
    rig.step(kFrame);
    ASSERT_EQ(InputController::GetTouch(0).phase, TouchPhase::Moved);

    engine::Time::setTimeScale(0.0f);
    // The pointer keeps moving during the freeze, to 50 and then 60, while the touch must go on
    // reporting x = 20 and the last delta of 10.
    rig.input.moveMouse({50, 10}, 0);
    rig.input.moveMouse({60, 10}, 1);
    for (int f = 0; f < 3; ++f) {
        SCOPED_TRACE(testing::Message() << "frozen frame " << f);
        rig.step(kFrame);
        ASSERT_EQ(InputController::TouchCount(), 1);
        const engine::Touch t = InputController::GetTouch(0);
        EXPECT_EQ(t.phase, TouchPhase::Moved);
        EXPECT_FLOAT_EQ(t.position.x, 20.0f);
        EXPECT_FLOAT_EQ(t.deltaPosition.x, 10.0f);
    }

    // Time runs again: the delta spans the whole frozen stretch.
    engine::Time::setTimeScale(1.0f);
    rig.step(kFrame);
    const engine::Touch t = InputController::GetTouch(0);
    EXPECT_EQ(t.phase, TouchPhase::Moved);
    EXPECT_FLOAT_EQ(t.position.x, 60.0f);
    // Measured from the frozen position: 60 - 20 = 40.
    EXPECT_FLOAT_EQ(t.deltaPosition.x, 40.0f);
}

TEST_F(SimulatedTouchTest, ATouchScreenAnswersEveryQueryWithoutAFakeTouch) {
    rig.input.setTouchSupported(true);
    // With touch supported, a held mouse button must not turn into a touch.
    rig.input.pressMouse({300, 300}, 0, 0);
    rig.step(kFrame);
    EXPECT_EQ(InputController::TouchCount(), 0);
    EXPECT_TRUE(InputController::Touches().empty());

    rig.input.beginTouch(3, {50, 60}, 0);
    rig.step(kFrame);
    ASSERT_EQ(InputController::TouchCount(), 1);
    const engine::Touch t = InputController::GetTouch(0);
    // The real touch keeps its own finger id of 3, whereas a simulated one reports 0.
    EXPECT_EQ(t.fingerId, 3);
    EXPECT_EQ(t.type, engine::TouchType::Direct);
    EXPECT_EQ(t.position, Vector2(50, 60));
    ASSERT_EQ(InputController::Touches().size(), 1u);
    EXPECT_EQ(InputController::Touches()[0].fingerId, 3);
    // None of the queries above may have created the simulated finger, not even the ones made
    // while no touch was down.
    EXPECT_EQ(SimulateTouchWithMouse::instance, nullptr);
}

TEST_F(SimulatedTouchTest, ButtonQueriesPassThrough) {
    // Button 1 is used so that a mix-up with the primary button, index 0, would show.
    rig.input.pressMouse({1, 1}, 1, 0);
    rig.input.pressButton("Jump", 0);
    rig.step(kFrame);
    EXPECT_TRUE(InputController::GetMouseButtonDown(1));
    EXPECT_TRUE(InputController::GetMouseButton(1));
    EXPECT_FALSE(InputController::GetMouseButton(0));
    EXPECT_TRUE(InputController::GetButtonDown("Jump"));
    rig.input.releaseMouse({1, 1}, 1, 0);
    rig.input.releaseButton("Jump", 0);
    rig.step(kFrame);
    // The up queries are read in the frame of the release itself, when the held state is already
    // false.
    EXPECT_TRUE(InputController::GetMouseButtonUp(1));
    EXPECT_TRUE(InputController::GetButtonUp("Jump"));
    EXPECT_FALSE(InputController::GetButton("Jump"));
    // The secondary button never makes a simulated touch.
    EXPECT_EQ(InputController::TouchCount(), 0);
}

}  // namespace
