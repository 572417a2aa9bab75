/*
 * Drives the swerve mover frame by frame with scripted mouse input and checks where its target
 * ends up. The mover's steps are private, so an access class calls them. A frame has to be stepped
 * before each update, because the update works from that frame's input and frame time. The
 * expected numbers assume a screen of 720 x 1280.
 */
#include <gtest/gtest.h>

#include "GameRig.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Screen.h"
#include "game/common/SwerveControls.h"

using engine::Vector3;

// Reaches the mover's private steps, which nothing in the game drives.
class SwerveControlsTestAccess {
  public:
    static Vector3 normalized(const SwerveControls& s) { return s.GetNormalizedScreenPosition(); }
    static void update(SwerveControls& s) { s.UpdateInput(); }
    static void swerve(SwerveControls& s, Vector3 p, engine::Transform& t) {
        s.SwerveComtrols(p, t);
    }
};

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class SwerveTest : public ::testing::Test {
  protected:
    void SetUp() override {
        rig.load([&](engine::Scene& s) {
            target = &s.createObject("runner").transform();
            target->setPosition({0, 1, 2});
            swerve = &s.createObject("swerve").addComponent<SwerveControls>();
            swerve->toDrag = target;
            swerve->sensitivity = 60.0f;
            swerve->minMove = -0.2f;
            swerve->maxMove = 0.3f;
        });
    }
    // Presses at pressX, then holds and moves to holdX; one update per frame.
    void pressAndSlide(float pressX, float holdX) {
        // The first update takes the press as the starting point and the second moves by the
        // travel since then, so a case needs both.
        rig.input.pressMouse({pressX, 10}, 0, 0);
        rig.input.moveMouse({holdX, 10}, 1);
        rig.step(kFrame);
        SwerveControlsTestAccess::update(*swerve);
        rig.step(kFrame);
        SwerveControlsTestAccess::update(*swerve);
    }

    testsupport::GameRig rig;
    engine::Transform* target = nullptr;
    SwerveControls* swerve = nullptr;
};

TEST_F(SwerveTest, NormalisedPositionUsesWholePixelHalves) {
    rig.input.moveMouse({1, 641}, 0);
    rig.step(kFrame);
    // 720 x 1280: (1 + 360) / 720 - 0.5 and (641 + 640) / 1280 - 0.5.
    Vector3 n = SwerveControlsTestAccess::normalized(*swerve);
    // Half the size is added and 0.5 taken off again, so an even width maps its left edge to 0 and
    // its right edge to 1, not to -0.5 and 0.5.
    EXPECT_NEAR(n.x, 1.0f / 720.0f, 1e-6f);
    EXPECT_NEAR(n.y, 0.5f + 1.0f / 1280.0f, 1e-6f);
    EXPECT_EQ(n.z, 0.0f);
    // An odd width halves to 360, not 360.5.
    engine::Screen::set(721, 1281);
    n = SwerveControlsTestAccess::normalized(*swerve);
    EXPECT_NEAR(n.x, 361.0f / 721.0f - 0.5f, 1e-6f);
    EXPECT_NEAR(n.y, 1281.0f / 1281.0f - 0.5f, 1e-6f);
    // The screen size is set through a static call, so 720 x 1280 is put back for the numbers in
    // the other tests.
    engine::Screen::set(720, 1280);
}

TEST_F(SwerveTest, SlidingMovesAlongXWithinTheLimits) {
    struct Case {
        float pressX;
        float holdX;
        float expectedX;
    };
    // x moves by (normalised travel) x 60 x 1/60: a 36-pixel slide is 0.05.
    const Case cases[] = {
        {360, 396, 0.05f},
        {0, 360, 0.3f},    // 0.5 would pass maxMove
        {360, 0, -0.2f},   // -0.5 would pass minMove
        {100, 100, 0.0f},  // held still
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pressX << " -> " << c.holdX);
        target->setPosition({0, 1, 2});
        pressAndSlide(c.pressX, c.holdX);
        EXPECT_NEAR(target->position().x, c.expectedX, 1e-5f);
        EXPECT_EQ(target->position().y, 1.0f);
        EXPECT_EQ(target->position().z, 2.0f);
        // The pointer is tracked even when the target is held at a limit: after the slide from 0
        // to 360, previousX is 0.5 while x stays at 0.3.
        EXPECT_NEAR(swerve->previousX, (c.holdX + 360.0f) / 720.0f - 0.5f, 1e-6f);
        rig.input.releaseMouse({c.holdX, 10}, 0, 0);
        rig.step(kFrame);
        SwerveControlsTestAccess::update(*swerve);  // released: nothing moves
        EXPECT_NEAR(target->position().x, c.expectedX, 1e-5f);
    }
    swerve->toDrag = nullptr;
    pressAndSlide(0, 360);  // no target: nothing to move, nothing breaks
}

TEST_F(SwerveTest, TouchSwerveLogsItsZeroDeltaAndClamps) {
    engine::LogCapture log;
    // x is clamped to the limits while y and z are taken as given: 5 becomes 0.3, and in the next
    // call 0.1 passes unchanged.
    SwerveControlsTestAccess::swerve(*swerve, {5, 1, 2}, *target);
    EXPECT_EQ(target->position(), Vector3(0.3f, 1, 2));
    SwerveControlsTestAccess::swerve(*swerve, {0.1f, 4, 5}, *target);
    EXPECT_EQ(target->position(), Vector3(0.1f, 4, 5));
    ASSERT_EQ(log.lines().size(), 2u);
    EXPECT_EQ(log.lines()[0], "0:Delta Pos");
}

}  // namespace
