/*
 * Checks where elements of a camera-rendered canvas end up, both on the screen and in the world.
 * The fixture builds an 800 x 600 scene with a canvas 12 units in front of a turned camera and one
 * cursor element, then steps the engine once. The tests project the cursor's world position back
 * through that camera and compare pixels, so layout and projection must agree with each other.
 */
#include <gtest/gtest.h>

#include "UiTestScene.h"
#include "engine/render/Camera.h"
#include "engine/ui/ScreenSpace.h"

namespace engine {
namespace {

void expectNear(Vector2 actual, Vector2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-2f);
    EXPECT_NEAR(actual.y, expected.y, 1e-2f);
}

// A canvas on a camera that looks down +z from (0, 2, -10), turned 30 degrees about y.
class CameraCanvas : public ::testing::Test {
  protected:
    void SetUp() override {
        ui.runner.load([&](Scene& s) {
            SceneObject& eye = s.createObject("Eye");
            eye.transform().setPosition({0, 2, -10});
            eye.transform().setEulerAngles({0, 30, 0});
            camera = &eye.addComponent<Camera>();
            canvas = &UiTestScene::canvas(s, "Canvas");
            canvas->renderMode = Canvas::RenderMode::ScreenCamera;
            canvas->worldCamera = camera;
            canvas->planeDistance = 12.0f;
            canvas->scaleFactor = 2.0f;
            cursor = &UiTestScene::element(s, "Cursor", canvas->transform(), {50, -30}, {40, 20});
        });
        ui.runner.step();
    }

    UiTestScene ui;
    Camera* camera = nullptr;
    Canvas* canvas = nullptr;
    RectTransform* cursor = nullptr;
};

TEST_F(CameraCanvas, ElementsLieOnThePlaneWhereTheCameraSeesThem) {
    // 50 and -30 canvas units are 100 and -60 pixels from the screen centre.
    const Vector3 onScreen = camera->worldToScreenPoint(cursor->transform().position());
    expectNear({onScreen.x, onScreen.y}, {500, 240});
    EXPECT_NEAR(onScreen.z, 12.0f, 1e-3f);
    // With a scale factor of 2 the 40 x 20 element covers 80 x 40 pixels. Centred on (500, 240),
    // its lower corner is (500 - 40, 240 - 20) = (460, 220).
    const Rect r = cursor->screenRect();
    expectNear(r.min(), {460, 220});
    expectNear(r.size(), {80, 40});
    const Vector3 same = ScreenSpace::elementOnPlane(*cursor, *camera, 12.0f);
    EXPECT_NEAR(Vector3::distance(same, cursor->transform().position()), 0.0f, 1e-3f);
}

TEST_F(CameraCanvas, PlacingOverAWorldPointPutsThePivotOnItsScreenPoint) {
    const Vector3 house{3, 0, 25};
    ASSERT_TRUE(ScreenSpace::placeOverWorldPoint(*cursor, *camera, house));
    const Vector3 expected = camera->worldToScreenPoint(house);
    expectNear(cursor->screenPosition(), {expected.x, expected.y});

    const Vector2 before = cursor->screenPosition();
    // The camera's forward axis is about (0.5, 0, 0.87), so this point, 20 units back along z, has
    // a depth near -17.3. The call must refuse it and leave the cursor where it was.
    EXPECT_FALSE(ScreenSpace::placeOverWorldPoint(*cursor, *camera, {0, 2, -30}));  // behind
    expectNear(cursor->screenPosition(), before);
}

}  // namespace
}  // namespace engine
