#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "GameRig.h"
#include "GridScene.h"
#include "PlayerScene.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/input/BrowserTouchInput.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/render/Camera.h"
#include "engine/rope/Rope.h"
#include "engine/rope/RopeAttachment.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/flow/UiManager.h"
#include "game/grid/PlayerController.h"
#include "game/grid/PlayerJoystick.h"

class PlayerControllerTestAccess {
  public:
    static engine::Vector3 lastColiPoint(const PlayerController& p) { return p.lastColiPoint; }
};

namespace {

using engine::Vector2;
using engine::Vector3;
using gridtest::PlayerScene;

struct DragCase {
    JoyStickDirection axes;
    Vector2 offset;  // pixels from the press point
    Vector2 input;
    Vector2 knob;  // input x radius 100 x handleLimit 1.5
};

TEST(PlayerJoystickTest, DragsScaleByTheBaseRadiusAndRespectTheAxes) {
    const std::vector<DragCase> cases = {
        // Twice the radius: length 1, knob at the rim x handleLimit.
        {JoyStickDirection::Both, {200.0f, 0.0f}, {1.0f, 0.0f}, {150.0f, 0.0f}},
        {JoyStickDirection::Both, {30.0f, -40.0f}, {0.3f, -0.4f}, {45.0f, -60.0f}},
        // Inside the base: divided by the radius, then the axis is dropped.
        {JoyStickDirection::Vertical, {80.0f, 50.0f}, {0.0f, 0.5f}, {0.0f, 75.0f}},
        // Outside: the direction's unit vector, then the axis is dropped.
        {JoyStickDirection::Horizontal, {300.0f, 400.0f}, {0.6f, 0.0f}, {90.0f, 0.0f}},
        {JoyStickDirection::Vertical, {-300.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}},
    };
    const Vector2 press{360.0f, 400.0f};
    for (const DragCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "offset " << c.offset.x << ", " << c.offset.y);
        PlayerScene scene;
        scene.stick->JoyStickDirection = c.axes;
        scene.rig.input.pressMouse(press);
        scene.rig.input.moveMouse(press + c.offset, 1);
        scene.rig.step();
        ASSERT_TRUE(scene.base->sceneObject().activeSelf());
        EXPECT_NEAR(scene.base->screenPosition().x, press.x, 1e-3f);
        EXPECT_NEAR(scene.base->screenPosition().y, press.y, 1e-3f);
        scene.rig.step();
        EXPECT_NEAR(scene.stick->input.x, c.input.x, 1e-6f);
        EXPECT_NEAR(scene.stick->input.y, c.input.y, 1e-6f);
        EXPECT_FLOAT_EQ(scene.stick->horizontal(), scene.stick->input.x);
        EXPECT_FLOAT_EQ(scene.stick->vertical(), scene.stick->input.y);
        EXPECT_NEAR(scene.knob->anchoredPosition().x, c.knob.x, 1e-3f);
        EXPECT_NEAR(scene.knob->anchoredPosition().y, c.knob.y, 1e-3f);

        scene.rig.input.releaseMouse(press + c.offset);
        scene.rig.step();
        EXPECT_FALSE(scene.base->sceneObject().activeSelf());
        EXPECT_EQ(scene.stick->input, Vector2::zero());
        EXPECT_EQ(scene.knob->anchoredPosition(), Vector2::zero());
    }
}

TEST(PlayerControllerTest, DragRunsTheCharacterAndReleaseStopsItAtOnce) {
    PlayerScene scene;
    scene.rig.input.pressMouse({360.0f, 400.0f});
    scene.rig.input.moveMouse({360.0f, 600.0f}, 1);
    scene.rig.steps(40);
    EXPECT_FLOAT_EQ(scene.player->changeableVelocity, 10.0f);
    EXPECT_GT(scene.character->transform().position().z, 8.0f);
    EXPECT_EQ(scene.player->direction, (Vector3{0.0f, 0.0f, 1.0f}));

    scene.rig.input.releaseMouse({360.0f, 600.0f});
    scene.rig.step();
    EXPECT_EQ(scene.player->changeableVelocity, 0.0f);
    EXPECT_EQ(scene.body->velocity, Vector3::zero());
}

// The phone build's thumb on the joystick, frame by frame: a press, a drag, then frames with
// no event at all while the page lowers its resolution under the held thumb (as it does when
// frames come slowly), and a small shift of the thumb after each step down. The canvas fits
// its reference layout to the screen as the game's does, so the base keeps its place and
// size on the glass while the screen's pixels change.
TEST(PlayerControllerTest, AThumbHeldStillKeepsSteeringWhileTheResolutionStepsDown) {
    PlayerScene scene;
    engine::Canvas* canvas = scene.rig.scene().find("Canvas")->component<engine::Canvas>();
    canvas->scaleMode = engine::Canvas::ScaleMode::FitReference;
    engine::BrowserTouchInput browser;
    scene.rig.systems.input.setBackend(browser);
    constexpr float kCssWidth = 390.0f;
    constexpr float kCssHeight = 844.0f;
    const auto resize = [&](float ratio) {
        engine::Screen::set(static_cast<int>(kCssWidth * ratio),
                            static_cast<int>(kCssHeight * ratio));
        browser.setSurface(kCssHeight, ratio);
    };
    resize(2.0f);
    scene.rig.step();

    // 30 CSS pixels up from the press; the base is 100 canvas units in radius, 100 / 720 of
    // the screen's width, so 54.17 CSS pixels on this screen.
    const Vector2 press{195.0f, 523.0f};
    float thumbY = press.y - 30.0f;
    browser.touchStart(1, press.x, press.y);
    scene.rig.step();
    browser.touchMove(1, press.x, thumbY);
    scene.rig.step();
    const auto expectSteeringUp = [&](const char* when) {
        SCOPED_TRACE(when);
        const float z = scene.character->transform().position().z;
        const float expected = (press.y - thumbY) / (kCssWidth * 100.0f / 720.0f);
        for (int frame = 0; frame < 120; ++frame) {
            scene.rig.step();
            ASSERT_NEAR(scene.stick->input.x, 0.0f, 1e-3f) << "frame " << frame;
            ASSERT_NEAR(scene.stick->input.y, expected, 2e-2f) << "frame " << frame;
        }
        EXPECT_TRUE(scene.base->sceneObject().activeSelf());
        EXPECT_GT(scene.character->transform().position().z, z + 5.0f);
    };
    expectSteeringUp("held still at the start");
    for (const float ratio : {1.5f, 1.0f}) {
        SCOPED_TRACE(testing::Message() << ratio << " pixels per CSS pixel");
        resize(ratio);
        expectSteeringUp("held still after the step down");
        thumbY -= 1.0f;
        browser.touchMove(1, press.x, thumbY);
        expectSteeringUp("shifted a little after the step down");
    }

    browser.touchEnd(1, press.x, thumbY);
    scene.rig.step();
    EXPECT_EQ(scene.stick->input, Vector2::zero());
    EXPECT_EQ(scene.player->changeableVelocity, 0.0f);
}

struct StickCase {
    Vector2 stick;
    bool carrying;
    int animation;
    float speed;
};

TEST(PlayerControllerTest, AnimationFromStickLengthAndSpeedFromSummedComponents) {
    const std::vector<StickCase> cases = {
        {{0.0f, 0.0f}, false, 0, 0.0f},
        // Length about 0.07 plays idle while the summed components still move it.
        {{0.05f, 0.05f}, false, 0, 1.0f},
        {{0.05f, 0.05f}, true, 1, 1.0f},
        {{0.5f, 0.5f}, false, 2, 10.0f},
        {{0.6f, -0.8f}, true, 3, 10.0f},
        {{0.0f, 0.1f}, false, 2, 1.0f},
    };
    for (const StickCase& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.stick.x << ", " << c.stick.y << " carrying " << c.carrying);
        PlayerScene scene;
        engine::SceneObject& end = scene.rig.scene().createObject("End");
        if (c.carrying) {
            scene.hand->ropEnd = &end.transform();
        }
        scene.stick->input = c.stick;
        scene.rig.step();
        EXPECT_EQ(scene.animator->integer("player"), c.animation);
        EXPECT_NEAR(scene.player->changeableVelocity, c.speed, 1e-5f);
        const Vector3 expected = scene.character->transform().forward() * c.speed;
        EXPECT_NEAR(Vector3::distance(scene.body->velocity, expected), 0.0f, 1e-5f);
    }
}

TEST(PlayerControllerTest, TurnUsesThePreviousStepsInputAndIdlesTowardTheCameraHeading) {
    PlayerScene scene({0.0f, 1.0f, 5.0f}, 30.0f);
    const float t = 2.0f * engine::HeadlessRunner::kFrame60;
    // Idle: the target heading is the camera's yaw (the set-up step already turned once).
    engine::Quaternion expected = engine::Quaternion::slerp(
        engine::Quaternion::identity(), engine::Quaternion::euler(0.0f, 30.0f, 0.0f), t);
    EXPECT_LT(engine::Quaternion::angle(scene.character->transform().rotation(), expected), 0.01f);

    // Pushed right: this step still turns toward the stored (rest) input...
    scene.stick->input = {1.0f, 0.0f};
    scene.rig.step();
    expected = engine::Quaternion::slerp(expected, engine::Quaternion::euler(0.0f, 30.0f, 0.0f), t);
    EXPECT_LT(engine::Quaternion::angle(scene.character->transform().rotation(), expected), 0.01f);
    // ...and the next one toward 90 degrees plus the camera's yaw.
    scene.rig.step();
    expected =
        engine::Quaternion::slerp(expected, engine::Quaternion::euler(0.0f, 120.0f, 0.0f), t);
    EXPECT_LT(engine::Quaternion::angle(scene.character->transform().rotation(), expected), 0.01f);
}

TEST(PlayerControllerTest, BatteryCableNeverRestricts) {
    PlayerScene scene;
    scene.carry(5);
    scene.hand->calcLength = false;
    scene.stick->input = {0.0f, 1.0f};
    scene.rig.steps(60);
    EXPECT_FALSE(scene.player->restrictMov);
    EXPECT_EQ(scene.player->ropStartPos, Vector3::zero());
    EXPECT_GT(scene.character->transform().position().z, 12.0f);
}

TEST(PlayerControllerTest, WithinThreeOfTheAllowanceTheCharacterIsNeverHeldBack) {
    PlayerScene scene;
    scene.carry(28);  // 28 < 30 < 31
    scene.stick->input = {0.0f, 1.0f};
    scene.rig.steps(60);
    EXPECT_FALSE(scene.player->restrictMov);
    EXPECT_GT(scene.character->transform().position().z, 12.0f);
}

TEST(PlayerControllerTest, ThreePastTheAllowanceHoldsTheCharacterInTheCircle) {
    PlayerScene scene;
    scene.stick->input = {0.0f, 1.0f};
    scene.rig.step();
    const Vector3 at = scene.character->transform().position();
    scene.carry(27);  // 30 - 3 = 27: not released
    scene.rig.step();
    ASSERT_TRUE(scene.player->restrictMov);
    // Never bumped into anything while carrying: the pivot is the origin.
    EXPECT_EQ(scene.player->ropStartPos, Vector3::zero());
    const float radius = scene.player->movRadius;
    // Two units beyond where it stood at the start (it moved one step on before).
    EXPECT_GT(radius, Vector3::distance(at, Vector3::zero()) + 2.0f);
    EXPECT_LT(radius, Vector3::distance(at, Vector3::zero()) + 2.5f);

    float mostOut = 0.0f;
    for (int i = 0; i < 90; ++i) {
        scene.rig.step();
        ASSERT_TRUE(scene.player->restrictMov);
        ASSERT_EQ(scene.player->movRadius, radius);
        // The height is kept, so the circle binds the ground-plane distance.
        const Vector3 p = scene.character->transform().position();
        ASSERT_LE(std::hypot(p.x, p.z), radius + 1e-4f) << "step " << i;
        mostOut = std::max(mostOut, scene.player->radiusFactor);
    }
    // Measured before the correction, so beyond 1 while pushing against the rim.
    EXPECT_GT(mostOut, 1.0f);
    EXPECT_FLOAT_EQ(scene.character->transform().position().y, 1.0f);

    // Hiding the character clears the restriction.
    scene.character->setActive(false);
    EXPECT_FALSE(scene.player->restrictMov);
    EXPECT_EQ(scene.player->ropStartPos, Vector3::zero());
}

TEST(PlayerControllerTest, PivotIsTheLastObstacleBumpedWhileCarryingATransformerCable) {
    engine::LogCapture log;
    PlayerScene scene({0.0f, 1.0f, 5.0f}, 0.0f, true);
    // Bumped with no transformer cable: logged, not recorded.
    scene.stick->input = {0.0f, 1.0f};
    scene.rig.steps(30);
    EXPECT_TRUE(log.contains("Post"));
    EXPECT_EQ(PlayerControllerTestAccess::lastColiPoint(*scene.player), Vector3::zero());

    // Back off, pick up a transformer cable within the allowance, bump again.
    scene.body->setPosition({0.0f, 1.0f, 5.0f});
    scene.carry(100);
    scene.rig.steps(30);
    const Vector3 post{0.0f, 1.0f, 9.0f};
    EXPECT_EQ(PlayerControllerTestAccess::lastColiPoint(*scene.player), post);

    scene.ropes->ropLengthCurrent = 10;
    scene.rig.step();
    ASSERT_TRUE(scene.player->restrictMov);
    EXPECT_EQ(scene.player->ropStartPos, post);
}

}  // namespace
