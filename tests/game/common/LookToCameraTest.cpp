/*
 * Checks that labels turn to face along the line from the camera system's object through
 * themselves. The camera system is found through the static level manager, its current level and
 * that level's camera reference, so the fixture builds this chain by hand. A frame step then lets
 * the labels turn, and the tests read their axes.
 */
#include <gtest/gtest.h>

#include "GameRig.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "game/common/LookToCamera.h"
#include "game/common/MtCameraSys.h"
#include "game/flow/LevelManager.h"
#include "game/flow/LevelProperties.h"

using engine::Vector3;

namespace {

void expectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
    EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

// The current level names its camera system; labels face away from that object.
class LookToCameraTest : public ::testing::Test {
  protected:
    // Without a level the camera system still exists in the scene, but nothing leads the labels to
    // it.
    void build(bool withLevel) {
        rig.load([&, withLevel](engine::Scene& s) {
            engine::SceneObject& system = s.createObject("cameraSystem");
            system.transform().setPosition({0, 3, 0});
            MtCameraSys& cameraSystem = system.addComponent<MtCameraSys>();
            if (withLevel) {
                // Kept inactive: only the reference matters here, not the level start-up.
                engine::SceneObject& levels = s.createObject("levels");
                // Must come before the components are added, so that they join an object that is
                // already inactive.
                levels.setActive(false);
                LevelManager& manager = levels.addComponent<LevelManager>();
                LevelManager::Instance = &manager;
                LevelProperties& level = levels.addComponent<LevelProperties>();
                level.cameraMain = &cameraSystem;
                manager.ThisLevel = &level;
            }
            north = &s.createObject("north").addComponent<LookToCamera>();
            // The label is given its own transform explicitly, as the one it is to turn.
            north->myTransform = &north->transform();
            north->transform().setPosition({0, 3, 10});
            east = &s.createObject("east").addComponent<LookToCamera>();
            east->myTransform = &east->transform();
            east->transform().setPosition({10, 3, 0});
        });
    }

    testsupport::GameRig rig;
    LookToCamera* north = nullptr;
    LookToCamera* east = nullptr;
};

// Labels and camera system share height 3, so the directions are level and up stays vertical. For
// the north label, (0, 3, 10) - (0, 3, 0) normalises to (0, 0, 1).
TEST_F(LookToCameraTest, ForwardPointsFromTheCameraSystemThroughTheObject) {
    build(true);
    rig.step();
    expectNear(north->transform().forward(), {0, 0, 1});
    expectNear(east->transform().forward(), {1, 0, 0});
    expectNear(north->transform().up(), {0, 1, 0});

    // Recomputed every late frame step.
    north->transform().setPosition({-10, 3, 0});
    rig.step();
    expectNear(north->transform().forward(), {-1, 0, 0});
}

// With no level to follow, the camera reference must stay null and the rotation untouched, even
// over repeated frames.
TEST_F(LookToCameraTest, WithoutALevelNothingTurns) {
    build(false);
    rig.steps(2);
    EXPECT_EQ(north->gameCameraTransform, nullptr);
    EXPECT_EQ(north->transform().rotation(), engine::Quaternion::identity());
}

}  // namespace
