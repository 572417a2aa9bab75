/*
 * Checks how CameraBrain picks one virtual camera and moves the real Camera to its pose. The
 * fixture loads a small scene into a HeadlessRunner and steps it once, so each test starts with a
 * camera already chosen. Tests then change priorities, enabled states or targets, and call
 * runner.step before reading results, because the brain's choice and the camera pose are checked
 * as the outcome of a frame. Expected positions follow from the fixed spots given to the virtual
 * cameras.
 */
#include "engine/render/CameraBrain.h"

#include <gtest/gtest.h>

#include "engine/core/HeadlessRunner.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/VirtualCamera.h"
#include "engine/tween/Ease.h"

namespace engine {
namespace {

void expectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// A main camera with a brain and three virtual cameras at fixed spots; `far` starts disabled.
class CameraBrainTest : public ::testing::Test {
  protected:
    // 0.125 is exact in binary, so four steps add up to exactly 0.5 and the end of a blend does
    // not hinge on rounding.
    static constexpr float kDt = 0.125f;  // four frames per 0.5 s blend

    void SetUp() override {
        runner.load([this](Scene& scene) {
            SceneObject& main = scene.createObject("Main Camera");
            main.setTag("MainCamera");
            camera = &main.addComponent<Camera>();
            brain = &main.addComponent<CameraBrain>();
            near = &addVirtual(scene, "near", {0, 0, 0}, 5);
            side = &addVirtual(scene, "side", {8, 0, 0}, 3);
            far = &addVirtual(scene, "far", {0, 0, 40}, 20);
            // With priority 20 it would beat near (5) and side (3), so it is disabled before the
            // first step to let near win.
            far->setEnabled(false);
        });
        runner.step(kDt);
    }

    VirtualCamera& addVirtual(Scene& scene, std::string_view name, Vector3 at, int priority) {
        SceneObject& object = scene.createObject(name);
        object.transform().setPosition(at);
        VirtualCamera& v = object.addComponent<VirtualCamera>();
        v.setPriority(priority);
        return v;
    }

    Vector3 cameraAt() const { return camera->transform().position(); }

    // The raw pointers below refer to components created inside the runner's scene and do not own
    // them; loading another scene means assigning them again.
    HeadlessRunner runner;
    Camera* camera = nullptr;
    CameraBrain* brain = nullptr;
    VirtualCamera* near = nullptr;
    VirtualCamera* side = nullptr;
    VirtualCamera* far = nullptr;
};

TEST_F(CameraBrainTest, TheFirstCameraIsACutToTheHighestPriority) {
    EXPECT_EQ(brain->activeCamera(), near);
    EXPECT_FALSE(brain->isBlending());
    expectNear(cameraAt(), {0, 0, 0});
}

TEST_F(CameraBrainTest, RaisingAPriorityBlendsWithTheEaseOverTheBlendTime) {
    side->setPriority(11);
    runner.step(kDt);
    EXPECT_EQ(brain->activeCamera(), side);
    EXPECT_TRUE(brain->isBlending());
    expectNear(cameraAt(), {0, 0, 0});  // the frame of the change: still the old pose

    // The ease gives 0.125, 0.5 and 0.875 here, so over the 8 units between near and side the
    // camera should stand at x = 1, 4 and 7.
    const float expected[] = {evaluateEase(Ease::InOutQuad, 0.25f), 0.5f,
                              evaluateEase(Ease::InOutQuad, 0.75f)};
    for (float e : expected) {
        runner.step(kDt);
        expectNear(cameraAt(), {8 * e, 0, 0});
    }
    // The fourth step after the change frame completes the 0.5 s, so the pose is exactly side's
    // and the blend has ended.
    runner.step(kDt);
    expectNear(cameraAt(), {8, 0, 0});
    EXPECT_FALSE(brain->isBlending());
}

TEST_F(CameraBrainTest, EqualPrioritiesGoToTheOneActivatedOrChangedLast) {
    // With no blend time the new pose is expected in the same step as the switch.
    brain->blendTime = 0.0f;
    side->setPriority(5);  // equal to near, changed later
    runner.step(kDt);
    EXPECT_EQ(brain->activeCamera(), side);
    expectNear(cameraAt(), {8, 0, 0});

    side->setPriority(5);  // the same value again is no change
    near->setEnabled(false);
    near->setEnabled(true);  // re-activation wins the tie
    runner.step(kDt);
    EXPECT_EQ(brain->activeCamera(), near);

    side->prioritize();
    runner.step(kDt);
    EXPECT_EQ(brain->activeCamera(), side);
}

TEST_F(CameraBrainTest, LosingTheActiveCameraFallsBackToTheNextBest) {
    brain->blendTime = 0.0f;
    far->setEnabled(true);
    runner.step(kDt);
    EXPECT_EQ(brain->activeCamera(), far);
    expectNear(cameraAt(), {0, 0, 40});

    // This deactivates the whole object rather than the component, which must also drop the camera
    // from the choice; near then wins with 5 against 3.
    far->sceneObject().setActive(false);
    runner.step(kDt);
    EXPECT_EQ(brain->activeCamera(), near);
    expectNear(cameraAt(), {0, 0, 0});

    near->setEnabled(false);
    side->setEnabled(false);
    runner.step(kDt);
    EXPECT_EQ(brain->activeCamera(), nullptr);
    // Without virtual cameras the camera stays put.
    expectNear(cameraAt(), {0, 0, 0});
}

TEST_F(CameraBrainTest, FollowAndLookAtPlaceTheCameraOnTheTargets) {
    brain->blendTime = 0.0f;
    Transform* target = nullptr;
    Transform* focus = nullptr;
    // The fixture pointers are reassigned because cameraAt() reads through camera, which must now
    // mean the one in this scene.
    runner.load([&](Scene& scene) {
        SceneObject& main = scene.createObject("Main Camera");
        camera = &main.addComponent<Camera>();
        brain = &main.addComponent<CameraBrain>();
        target = &scene.createObject("target").transform();
        focus = &scene.createObject("focus").transform();
        VirtualCamera& v = scene.createObject("follow").addComponent<VirtualCamera>();
        v.follow = target;
        v.lookAt = focus;
        v.followOffset = {0, 5, -5};
        v.fieldOfView = 40.0f;
    });
    target->setPosition({2, 0, 3});
    focus->setPosition({2, 0, 8});
    runner.step(kDt);
    expectNear(cameraAt(), {2, 5, -2});
    // From the camera at (2, 5, -2) to the focus at (2, 0, 8) the direction is (0, -5, 10),
    // normalized for comparison.
    expectNear(camera->transform().forward(), Vector3{0, -5, 10}.normalized());
    EXPECT_FLOAT_EQ(camera->fieldOfView, 40.0f);

    target->setPosition({6, 0, 3});
    runner.step(kDt);
    expectNear(cameraAt(), {6, 5, -2});  // the active camera's pose is live
}

}  // namespace
}  // namespace engine
