/*
 * Drives the input system frame by frame and checks what the static Input queries report after
 * each step. Events come from a script timed in frames, from a plain queue, or from the browser
 * adapter; the system drains them during a step and turns them into held state, one-frame edges
 * and touch phases. A source must outlive the system reading it, and the system is removed from
 * the engine before either is destroyed. One test reads the browser adapter's events directly,
 * without an engine.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/HeadlessRunner.h"
#include "engine/input/BrowserTouchInput.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/QueuedInput.h"
#include "engine/input/ScriptedInput.h"

namespace engine {
namespace {

// An empty scene stepped at exact 60 Hz frames with input fed from a script.
class InputFrames : public ::testing::Test {
  protected:
    void SetUp() override {
        runner.load([](Scene&) {});
        runner.engine().addSystem(system);
    }
    void TearDown() override { runner.engine().removeSystem(system); }

    ScriptedInput script;
    // Built from a reference to the script, so the script has to be declared above it.
    InputSystem system{script};
    HeadlessRunner runner;
};

// The three flags expected of a button in one frame; down and up are edges, held is the state
// between them.
struct KeyFrame {
    bool held;
    bool down;
    bool up;
};

TEST_F(InputFrames, PressAndReleaseFlagsLastExactlyOneFrame) {
    script.pressMouse({10, 20}, 1);
    script.pressButton("Jump");
    // The last argument is a delay in frames: pressed in frame 0 and released in frame 2, the
    // button is held for frames 0 and 1, and its up edge shows in frame 2 alone.
    script.releaseMouse({30, 40}, 1, 2);
    script.releaseButton("Jump", 2);
    const std::vector<KeyFrame> expected = {
        {true, true, false}, {true, false, false}, {false, false, true}, {false, false, false}};
    for (size_t frame = 0; frame < expected.size(); ++frame) {
        runner.step();
        SCOPED_TRACE(frame);
        EXPECT_EQ(Input::mouseButton(1), expected[frame].held);
        EXPECT_EQ(Input::mouseButtonDown(1), expected[frame].down);
        EXPECT_EQ(Input::mouseButtonUp(1), expected[frame].up);
        EXPECT_EQ(Input::button("Jump"), expected[frame].held);
        EXPECT_EQ(Input::buttonDown("Jump"), expected[frame].down);
        EXPECT_EQ(Input::buttonUp("Jump"), expected[frame].up);
        // Pressing button 1 must not leak into button 0.
        EXPECT_FALSE(Input::mouseButton(0));
    }
    EXPECT_EQ(Input::mousePosition(), (Vector3{30, 40, 0}));
    // Asking for a name that was never pressed is allowed and reads as not held.
    EXPECT_FALSE(Input::button("NeverDefined"));
}

TEST_F(InputFrames, ScriptedTouchDragReportsEveryPhaseWithDeltas) {
    // Three moves split (60, -60) into steps of (20, -20). The begin and the end each take a frame
    // of their own, hence five entries, and the end repeats the last position with a zero delta.
    script.dragTouch(7, {100, 100}, {160, 40}, 3);
    struct Expect {
        TouchPhase phase;
        Vector2 position;
        Vector2 delta;
    };
    const std::vector<Expect> expected = {
        {TouchPhase::Began, {100, 100}, {0, 0}},   {TouchPhase::Moved, {120, 80}, {20, -20}},
        {TouchPhase::Moved, {140, 60}, {20, -20}}, {TouchPhase::Moved, {160, 40}, {20, -20}},
        {TouchPhase::Ended, {160, 40}, {0, 0}},
    };
    for (size_t frame = 0; frame < expected.size(); ++frame) {
        runner.step();
        SCOPED_TRACE(frame);
        ASSERT_EQ(Input::touchCount(), 1);
        const Touch& t = Input::touch(0);
        EXPECT_EQ(t.fingerId, 7);
        EXPECT_EQ(t.phase, expected[frame].phase);
        EXPECT_EQ(t.position, expected[frame].position);
        EXPECT_EQ(t.deltaPosition, expected[frame].delta);
        // The raw position stays where the finger first landed while the position follows the
        // drag.
        EXPECT_EQ(t.rawPosition, (Vector2{100, 100}));
        if (t.phase == TouchPhase::Moved) {
            EXPECT_NEAR(t.deltaTime, 1.0f / 60.0f, 1e-5f);
        }
    }
    // An ended touch is still listed in the frame that reports its end and is gone one step later.
    runner.step();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_TRUE(Input::touches().empty());
    EXPECT_TRUE(script.idle());
}

TEST_F(InputFrames, AHeldStillTouchIsStationary) {
    script.beginTouch(0, {5, 5});
    // A move event that goes nowhere must not count as movement.
    script.moveTouch(0, {5, 5}, 1);
    runner.step();
    runner.step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::touch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(Input::touch(0).deltaPosition, Vector2::zero());
}

// A platform may deliver a press and its release between two frames; both must be seen.
TEST(InputSameFrame, ReleaseOfSomethingPressedInTheSameFrameWaitsOneFrame) {
    // The two flags are what the queue reports as touch support and mouse presence; mouse events
    // pushed into it are still processed without a mouse present.
    QueuedInput queue(true, false);
    InputSystem system(queue);
    HeadlessRunner runner;
    runner.load([](Scene&) {});
    runner.engine().addSystem(system);
    // Expected spread over the frames: the mouse press in the first; its release and the touch's
    // begin in the second; the touch's end in the third; nothing in the fourth. Order is kept, so
    // a held-back event also delays those behind it.
    queue.push({InputEvent::Kind::MouseDown, 0, {1, 1}});
    queue.push({InputEvent::Kind::MouseUp, 0, {1, 1}});
    queue.push({InputEvent::Kind::TouchBegin, 3, {50, 50}});
    queue.push({InputEvent::Kind::TouchEnd, 3, {50, 50}});

    runner.step();
    EXPECT_TRUE(Input::mouseButtonDown(0));
    EXPECT_FALSE(Input::mouseButtonUp(0));
    EXPECT_EQ(Input::touchCount(), 0);  // queued behind the held-back release
    runner.step();
    EXPECT_TRUE(Input::mouseButtonUp(0));
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::touch(0).phase, TouchPhase::Began);
    runner.step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::touch(0).phase, TouchPhase::Ended);
    runner.step();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_EQ(system.deferredCount(), 0u);
    EXPECT_TRUE(Input::touchSupported());
    EXPECT_FALSE(Input::mousePresent());
    // The system is a local here, so it is detached by hand before it goes out of scope.
    runner.engine().removeSystem(system);
}

TEST_F(InputFrames, QuickTapsNearbyCountUpAndFarOnesStartOver) {
    script.tap(0, {200, 200});
    // About 11 pixels from the first tap and soon after it, so it counts as the second of a
    // series.
    script.tap(0, {210, 205}, 3);  // two frames after the first ended
    script.tap(0, {600, 600}, 6);  // far away
    std::vector<int> counts;
    for (int i = 0; i < 9; ++i) {
        runner.step();
        // Sampling only the Began phase records each tap once, although a tap stays listed for
        // more than one frame.
        if (Input::touchCount() == 1 && Input::touch(0).phase == TouchPhase::Began) {
            counts.push_back(Input::touch(0).tapCount);
        }
    }
    EXPECT_EQ(counts, (std::vector<int>{1, 2, 1}));
}

TEST(BrowserTouchInput, CssPixelsBecomeDevicePixelsFromTheBottomLeft) {
    BrowserTouchInput browser;
    // The surface is 800 CSS pixels high with 2 device pixels to each. CSS y runs down from the
    // top, so y = 100 becomes (800 - 100) * 2 = 1400, and the bottom edge at 800 becomes 0.
    browser.setSurface(800.0f, 2.0f);
    browser.touchStart(4, 10.0f, 100.0f);
    browser.mouseDown(2, 0.0f, 800.0f);
    std::vector<InputEvent> events;
    browser.collectEvents(events);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].kind, InputEvent::Kind::TouchBegin);
    EXPECT_EQ(events[0].code, 4);
    EXPECT_EQ(events[0].position, (Vector2{20, 1400}));
    EXPECT_EQ(events[1].code, 1);  // the DOM's right button is the engine's button 1
    EXPECT_EQ(events[1].position, (Vector2{0, 0}));
    EXPECT_TRUE(browser.touchSupported());
}

// The page lowers its resolution while fingers are down; a finger held still sends nothing,
// yet its screen pixels change. Each pointer that is down is reported again where it is, at
// the new size, after whatever was queued at the old one; a lifted finger is not.
TEST(BrowserTouchInput, PointersDownAreReportedAgainWhenTheSurfaceChangesSize) {
    BrowserTouchInput browser;
    InputSystem system(browser);
    HeadlessRunner runner;
    runner.load([](Scene&) {});
    runner.engine().addSystem(system);
    browser.setSurface(844.0f, 2.0f);
    browser.touchStart(1, 100.0f, 200.0f);
    browser.touchStart(2, 300.0f, 700.0f);
    browser.mouseMove(50.0f, 44.0f);
    runner.step();
    browser.touchMove(1, 110.0f, 150.0f);
    browser.touchEnd(2, 300.0f, 700.0f);
    runner.step();
    // Enough idle frames for the lifted finger to drop out and the remaining one to settle as
    // stationary.
    runner.steps(30);
    ASSERT_EQ(Input::touchCount(), 1);
    // From (110, 150): x is 110 * 2 and y is (844 - 150) * 2.
    EXPECT_EQ(Input::touch(0).position, (Vector2{220, 1388}));
    EXPECT_EQ(Input::touch(0).phase, TouchPhase::Stationary);

    browser.setSurface(844.0f, 2.0f);  // the same size: nothing to say
    std::vector<InputEvent> none;
    // Collects straight from the adapter, bypassing the system, so even an event that would change
    // nothing would show up.
    browser.collectEvents(none);
    EXPECT_TRUE(none.empty());

    browser.touchMove(1, 120.0f, 150.0f);  // measured at the old size
    browser.setSurface(844.0f, 1.0f);
    runner.step();
    ASSERT_EQ(Input::touchCount(), 1);
    // The queued move gives (240, 1388) at the old size; the repeat that follows gives (120, 694)
    // at the new one. Both are consumed in the same step, and the later one wins.
    EXPECT_EQ(Input::touch(0).position, (Vector2{120, 694}));
    EXPECT_EQ(Input::touch(0).phase, TouchPhase::Moved);
    // The mouse is repeated as well, though it has not moved since before the first step: y is 844
    // - 44 = 800.
    EXPECT_EQ(Input::mousePosition(), (Vector3{50, 800, 0}));
    runner.steps(30);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::touch(0).position, (Vector2{120, 694}));
    EXPECT_EQ(Input::touch(0).phase, TouchPhase::Stationary);

    // A cancelled finger has to be forgotten like a lifted one, or the next resize would bring it
    // back.
    browser.touchCancel(1, 120.0f, 150.0f);
    runner.step();
    browser.setSurface(844.0f, 3.0f);
    runner.step();
    EXPECT_EQ(Input::touchCount(), 0);
    runner.engine().removeSystem(system);
}

}  // namespace
}  // namespace engine
