/*
 * Checks the level caption of the home screen, the cover that blocks it for the first second, and
 * the matching name of a spawned level. The numbers come from the saved "LvlDisplay", so they are
 * stored before the scene loads and the caption is read after its first step.
 */
#include <gtest/gtest.h>

#include <string>

#include "FlowScene.h"
#include "GameRig.h"
#include "engine/prefs/Prefs.h"
#include "game/flow/HomeCanvas.h"
#include "game/flow/LevelManager.h"

namespace {

class HomeCanvasTest : public ::testing::Test {
  protected:
    void load() {
        rig.load([this](engine::Scene& s) {
            levelTxt = &s.createObject("LevelTxt").addComponent<engine::Label>();
            blocking = &s.createObject("Blocking");
            auto& home = s.createObject("Home").addComponent<HomeCanvas>();
            home.levelTxt = levelTxt;
            home.blockingImg = blocking;
        });
        rig.step();
    }

    testsupport::GameRig rig;
    engine::Label* levelTxt = nullptr;
    engine::SceneObject* blocking = nullptr;
};

TEST_F(HomeCanvasTest, CaptionShowsTheLevelWithAtLeastTwoDigits) {
    struct Case {
        int display;
        const char* shown;
    };
    // Numbers are padded to two digits but not cut: 7 becomes 07, while 100 keeps all three.
    const Case cases[] = {{1, "Level 01"}, {7, "Level 07"}, {12, "Level 12"}, {100, "Level 100"}};
    for (const Case& c : cases) {
        engine::Prefs::set("LvlDisplay", c.display);
        load();
        EXPECT_EQ(levelTxt->text(), c.shown);
    }
}

TEST_F(HomeCanvasTest, FreshInstallShowsLevel01) {
    load();
    EXPECT_EQ(levelTxt->text(), "Level 01");
}

TEST_F(HomeCanvasTest, CoverLiftsOneSecondAfterStart) {
    load();
    // load() has already run one frame, so this stops just short of one second, and the next 0.1 s
    // crosses it.
    rig.runFor(0.95);
    EXPECT_TRUE(blocking->activeSelf());
    rig.runFor(0.1);
    EXPECT_FALSE(blocking->activeSelf());
}

// The spawned level object carries the same number in its name.
TEST(LevelCaptionTest, SpawnedLevelIsNamedWithAtLeastTwoDigits) {
    testsupport::GameRig rig;
    FlowScene scene;
    // The index and the shown number differ on purpose: index 2 selects the object, and 7 goes
    // into its name.
    engine::Prefs::set("Level", 2);
    engine::Prefs::set("LvlDisplay", 7);
    rig.load([&](engine::Scene& s) { scene.build(s); });
    rig.step();
    scene.levels->LevelStartCall();
    EXPECT_EQ(scene.levelObjects[2]->sceneObject().name(), "LEVEL_07");
}

}  // namespace
