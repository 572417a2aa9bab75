/*
 * Checks how a camera maps between world, viewport and screen coordinates, and which camera counts
 * as the main one. The fixture fixes the screen at 720 by 1280 pixels, and its runner loads a
 * scene whose callback builds the cameras under test. Mapping tests send world points out and back
 * and compare the results with the view and projection matrices. The last test toggles components
 * and objects and asks again for the main camera after each change.
 */
#include "engine/render/Camera.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/HeadlessRunner.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Screen.h"

namespace engine {
namespace {

void expectNear(Vector3 actual, Vector3 expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class CameraTest : public ::testing::Test {
  protected:
    // The screen size is static state shared with other tests, so it is set before each test and
    // put back afterwards.
    void SetUp() override { Screen::set(720, 1280); }
    void TearDown() override { Screen::set(720, 1280); }

    Camera& makeCamera(std::string_view name, std::string_view tag = "MainCamera") {
        // The callback has to run before load() returns, because the pointer it fills is
        // dereferenced right after.
        Camera* made = nullptr;
        runner.load([&](Scene& scene) {
            SceneObject& object = scene.createObject(name);
            object.setTag(tag);
            made = &object.addComponent<Camera>();
        });
        return *made;
    }

    HeadlessRunner runner;
};

TEST_F(CameraTest, WorldToScreenAndBackIsTheSamePoint) {
    struct Case {
        const char* name;
        Camera::Projection projection;
        Rect viewport;
    };
    // Viewports are fractions of the screen: {0.5, 0, 0.5, 1} covers pixels 360 to 720 across and
    // the full height.
    const Case cases[] = {
        {"perspective, full screen", Camera::Projection::Perspective, {0, 0, 1, 1}},
        {"perspective, right half", Camera::Projection::Perspective, {0.5f, 0, 0.5f, 1}},
        {"orthographic", Camera::Projection::Orthographic, {0, 0.25f, 1, 0.5f}},
    };
    Camera& camera = makeCamera("cam");
    camera.transform().setPosition({3, 8, -6});
    camera.transform().setEulerAngles({35, -20, 5});
    const Vector3 points[] = {{0, 0, 0}, {4, 1, 2}, {-2, 3, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        camera.projection = c.projection;
        camera.viewport = c.viewport;
        for (const Vector3& world : points) {
            const Vector3 screen = camera.worldToScreenPoint(world);
            EXPECT_GT(screen.z, 0.0f);
            expectNear(camera.screenToWorldPoint(screen), world, 1e-3f);
            // The matrices the renderer uses put the point at the same place.
            const Vector3 ndc =
                (camera.projectionMatrix() * camera.viewMatrix()).multiplyPoint(world);
            // Viewport coordinates run from 0 to 1 inside the camera's own rectangle, and clip
            // coordinates from -1 to 1, so 0.75 in one is 0.5 in the other.
            const Vector3 viewport = camera.worldToViewportPoint(world);
            EXPECT_NEAR(ndc.x, viewport.x * 2 - 1, 1e-4f);
            EXPECT_NEAR(ndc.y, viewport.y * 2 - 1, 1e-4f);
        }
    }
}

TEST_F(CameraTest, ScreenPointsAreInPixelsFromTheBottomLeft) {
    Camera& camera = makeCamera("cam");
    camera.transform().setPosition({0, 0, -10});
    expectNear(camera.worldToScreenPoint({0, 0, 0}), {360, 640, 10}, 1e-3f);
    // Half the view height at distance 10 for a 60 degree field of view is 10 tan 30.
    const float top = 10.0f * std::tan(30.0f * kDeg2Rad);
    expectNear(camera.worldToScreenPoint({0, top, 0}), {360, 1280, 10}, 1e-2f);

    const Ray ray = camera.screenPointToRay({360, 640});
    expectNear(ray.direction, {0, 0, 1}, 1e-5f);
    // The ray starts on the near plane and not at the camera's position.
    EXPECT_NEAR(ray.origin.z, -10.0f + camera.nearClip, 1e-4f);
}

TEST_F(CameraTest, MainIsTheFirstActiveEnabledCameraTaggedMainCamera) {
    Camera* other = nullptr;
    Camera* firstMain = nullptr;
    Camera* secondMain = nullptr;
    runner.load([&](Scene& scene) {
        other = &scene.createObject("other").addComponent<Camera>();
        SceneObject& a = scene.createObject("a");
        a.setTag("MainCamera");
        firstMain = &a.addComponent<Camera>();
        SceneObject& b = scene.createObject("b");
        b.setTag("MainCamera");
        secondMain = &b.addComponent<Camera>();
    });
    // The untagged camera was created first, so ignoring the tag would return it here.
    EXPECT_EQ(Camera::main(), firstMain);

    firstMain->setEnabled(false);
    EXPECT_EQ(Camera::main(), secondMain);
    firstMain->setEnabled(true);
    EXPECT_EQ(Camera::main(), firstMain) << "creation order, not the order of enabling";

    firstMain->sceneObject().setActive(false);
    secondMain->sceneObject().setActive(false);
    // The untagged camera is still active and enabled, which shows that it is no fallback.
    EXPECT_EQ(Camera::main(), nullptr);
    (void)other;
}

}  // namespace
}  // namespace engine
