/*
 * Checks a camera that follows the centre of a group of targets plus an offset, using a damped
 * spring. The fixture builds targets, a camera, the follow component and, if wanted, the
 * coordinator whose game state decides whether the camera may move. Tests set the game state or
 * the camera state, step frames and compare the camera's position with a separately written spring
 * or with the settled goal. The spring's velocity lives on the follow component and carries over
 * from frame to frame.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "GameRig.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "game/common/MtCameraSys.h"
#include "game/flow/UiManager.h"

using engine::Vector3;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// One frame of the critically damped spring, written out as a reference: omega = 2 / smooth
// time, the decay is the usual cubic stand-in for exp(-omega dt).
struct SpringAxis {
    float position;
    float velocity;
    // From rest at 0 with goal 5, smooth time 0.5 and a 1/60 s frame, omega is 4 and the decay
    // about 0.9356, so the first step gives a position near 0.0103 and a velocity near 1.247.
    void step(float goal, float smoothTime, float dt) {
        const float omega = 2.0f / smoothTime;
        const float x = omega * dt;
        const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
        const float change = position - goal;
        // Takes in the old velocity before the next line replaces it; the position update depends
        // on that old value.
        const float temp = (velocity + omega * change) * dt;
        velocity = (velocity - omega * temp) * decay;
        position = goal + (change + temp) * decay;
    }
};

void expectNear(Vector3 actual, Vector3 expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class FollowCameraTest : public ::testing::Test {
  protected:
    // Targets at (0, 0, 0) and (4, 0, 2): centre (2, 0, 1); offset (0, 5, -10).
    void build(bool withCoordinator = true) {
        rig.load([&, withCoordinator](engine::Scene& s) {
            if (withCoordinator) {
                // Without this object the pointer is not set by this build, so setState may only
                // follow a build with the coordinator.
                ui = &s.createObject("ui").addComponent<UiManager>();
            }
            a = &s.createObject("a").transform();
            b = &s.createObject("b").transform();
            b->setPosition({4, 0, 2});
            engine::SceneObject& camObject = s.createObject("camera");
            camera = &camObject.addComponent<engine::Camera>();
            follow = &s.createObject("cameraSystem").addComponent<MtCameraSys>();
            // Entries are picked by the camera state's position in this list, so this first one
            // serves NormalCamera.
            follow->cameraProperties.emplace_back(std::vector<engine::Ref<engine::Transform>>{a, b},
                                                  Vector3(0, 5, -10));
            follow->willMoveThis = camera;
        });
    }
    void setState(GameState state) { ui->stGame = state; }
    Vector3 cameraPosition() const { return camera->transform().position(); }

    testsupport::GameRig rig;
    UiManager* ui = nullptr;
    engine::Transform* a = nullptr;
    engine::Transform* b = nullptr;
    engine::Camera* camera = nullptr;
    MtCameraSys* follow = nullptr;
};

TEST_F(FollowCameraTest, ClosesInOnTheTargetsCentrePlusOffsetFrameByFrame) {
    build();
    setState(GameState::Play);
    // The goal is the centre (2, 0, 1) plus the offset (0, 5, -10).
    const Vector3 goal{2, 5, -9};
    // The reference starts at rest at the origin, where the camera also starts, and is then
    // stepped alongside it with the same frame time.
    SpringAxis axes[3] = {{0, 0}, {0, 0}, {0, 0}};
    const float goals[3] = {goal.x, goal.y, goal.z};
    for (int frame = 1; frame <= 5; ++frame) {
        SCOPED_TRACE(testing::Message() << "frame " << frame);
        rig.step(kFrame);
        for (int i = 0; i < 3; ++i) {
            axes[i].step(goals[i], 0.5f, kFrame);
        }
        expectNear(cameraPosition(), {axes[0].position, axes[1].position, axes[2].position}, 1e-5f);
        expectNear(follow->velocity, {axes[0].velocity, axes[1].velocity, axes[2].velocity}, 1e-4f);
    }
    // Ten more seconds are twenty smooth times, enough for the spring to settle on the goal.
    rig.steps(600, kFrame);
    expectNear(cameraPosition(), goal, 1e-4f);
    // Only the position moves.
    EXPECT_EQ(camera->transform().rotation(), engine::Quaternion::identity());
}

TEST_F(FollowCameraTest, MovesOnlyInSplashPlayAndClosed) {
    struct Case {
        GameState state;
        bool moves;
    };
    const Case cases[] = {
        {GameState::Splash, true}, {GameState::BeforePlay, false}, {GameState::Play, true},
        {GameState::Closed, true}, {GameState::Win, false},        {GameState::Loss, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "state " << static_cast<int>(c.state));
        // A fresh scene per case puts the camera back at the origin with no velocity, so any
        // position other than zero means that it moved in this state.
        build();
        setState(c.state);
        rig.steps(5, kFrame);
        EXPECT_EQ(cameraPosition() != Vector3::zero(), c.moves);
    }
    // Without a live coordinator the game counts as in its splash state.
    build(false);
    rig.steps(5, kFrame);
    EXPECT_NE(cameraPosition(), Vector3::zero());
}

// While the state forbids movement, both position and velocity must stay frozen. If the velocity
// were cleared, the camera would restart from rest with a visible hitch.
TEST_F(FollowCameraTest, APauseKeepsTheVelocityForTheResume) {
    build();
    setState(GameState::Play);
    rig.steps(10, kFrame);
    const Vector3 held = cameraPosition();
    const Vector3 velocity = follow->velocity;
    ASSERT_GT(velocity.y, 0.0f);

    setState(GameState::Win);
    rig.steps(10, kFrame);
    EXPECT_EQ(cameraPosition(), held);
    EXPECT_EQ(follow->velocity, velocity);

    setState(GameState::Play);
    rig.step(kFrame);
    // Seeding the reference with the held height and velocity makes the first resumed frame match
    // only if the spring carries on where it stopped.
    SpringAxis y{held.y, velocity.y};
    y.step(5.0f, 0.5f, kFrame);
    EXPECT_NEAR(cameraPosition().y, y.position, 1e-5f);
}

TEST_F(FollowCameraTest, TheSelectedStatesEntryIsUsedAndAnEmptyOneHoldsTheCamera) {
    build();
    setState(GameState::Play);
    // This becomes the second entry, used by AngelCamera, and the empty one after it the third,
    // used by DevilCamera.
    follow->cameraProperties.emplace_back(std::vector<engine::Ref<engine::Transform>>{b},
                                          Vector3(0, 1, 0));
    follow->cameraProperties.emplace_back();
    follow->stateOfCamera = CameraState::AngelCamera;
    rig.steps(900, kFrame);
    // One target: its own position, not a box around it.
    expectNear(cameraPosition(), {4, 1, 2}, 1e-4f);

    follow->stateOfCamera = CameraState::DevilCamera;  // no targets
    const Vector3 held = cameraPosition();
    rig.steps(10, kFrame);
    EXPECT_EQ(cameraPosition(), held);

    // Two entries remain while the state still selects the third, so the lookup must cope with an
    // index past the end and hold the camera.
    follow->cameraProperties.pop_back();  // a state without an entry
    rig.steps(10, kFrame);
    EXPECT_EQ(cameraPosition(), held);

    // Destroyed targets drop out of the box.
    follow->stateOfCamera = CameraState::NormalCamera;
    rig.scene().destroy(a->sceneObject());
    rig.steps(900, kFrame);
    // Only the target at (4, 0, 2) is left, so the goal becomes that point plus (0, 5, -10).
    expectNear(cameraPosition(), {4, 5, -8}, 1e-4f);
}

}  // namespace
