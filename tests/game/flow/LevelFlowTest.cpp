/*
 * Follows a level from saved progress to the screen: how IncrementLevel and SetLevel choose and
 * store the next level, how LevelStartCall spawns the stored one, and when environment settings
 * take effect. Two saved numbers run through it all: "Level" is a zero-based index into the level
 * list, and "LvlDisplay" is the number shown to the player, which may lie far beyond the list. The
 * table tests build a new rig and FlowScene for each row, so that the level count can vary.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <set>
#include <string>

#include "FlowScene.h"
#include "GameRig.h"
#include "engine/core/Random.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "game/flow/EnvironmentRenderSettings.h"

namespace {

class LevelFlowTest : public ::testing::Test {
  protected:
    void load(int levelCount) {
        scene.levelCount = levelCount;
        rig.load([this](engine::Scene& s) { scene.build(s); });
        rig.step();
    }

    testsupport::GameRig rig;
    FlowScene scene;
};

TEST(LevelFlow, IncrementLevelAdvancesInSequenceBelowTheLastIndex) {
    struct Case {
        int levels;
        int32_t stored;  // "Level" before
        int32_t d;
        int32_t display;  // "LvlDisplay" after
        int32_t index;    // "Level" after; -1: a random pick other than `stored`
    };
    // With 5 levels, d = 3 is below the last index 4, so index 3 is stored and 4 is shown. With d
    // = 4 the shown number still becomes d + 1 = 5, but the index is drawn at random. A negative d
    // is drawn as well: -1 shows 0. With one level or none, the shown number keeps the 1 set
    // before the call.
    const Case cases[] = {
        {5, 0, 3, 4, 3},
        {5, 2, 0, 1, 0},
        // From d = TotalLevels - 1 on, the next level is a random pick.
        {5, 3, 4, 5, -1},
        {5, 4, 9, 10, -1},
        {5, 2, -1, 0, -1},
        {2, 0, 1, 2, -1},
        // Fewer than two levels: only the retry counter is cleared.
        {1, 0, 1, 1, 0},
        {0, 0, 3, 1, 0},
    };
    for (const Case& c : cases) {
        testsupport::GameRig localRig;
        FlowScene local;
        local.levelCount = c.levels;
        localRig.load([&local](engine::Scene& s) { local.build(s); });
        std::set<int32_t> picks;
        for (uint64_t seed = 1; seed <= 20; ++seed) {
            SCOPED_TRACE(std::to_string(c.levels) + " levels, d " + std::to_string(c.d) +
                         ", seed " + std::to_string(seed));
            // A fixed seed for each round makes the random picks repeatable, so a failure can be
            // reproduced from the traced seed.
            engine::Random::global().reseed(seed);
            // IncrementLevel overwrites these values, so they are set again for each seed;
            // otherwise `stored` would not be the index the pick has to avoid.
            LevelManager::SetLevelIndex(c.stored);
            LevelManager::SetLevelDisplay(1);
            // Any value other than 0 works here; it lets the check below see that the counter was
            // cleared.
            engine::Prefs::set("Tries", 4);
            local.ui->IncrementLevel(c.d);
            EXPECT_EQ(LevelManager::LevelDisplay(), c.display);
            EXPECT_EQ(engine::Prefs::get("Tries", -1), 0);
            const int32_t index = LevelManager::LevelIndex();
            if (c.index >= 0) {
                EXPECT_EQ(index, c.index);
            } else {
                EXPECT_GE(index, 0);
                EXPECT_LT(index, c.levels);
                EXPECT_NE(index, c.stored);
                picks.insert(index);
            }
        }
        // A pick, not a fixed index: over twenty seeds every other level comes up.
        if (c.index < 0) {
            // The stored index is excluded, so 5 levels leave 4 possible picks and 2 levels leave
            // just one.
            EXPECT_EQ(picks.size(), static_cast<size_t>(c.levels - 1));
        }
    }
}

TEST(LevelFlow, SetLevelParsesTheLabelAndReloads) {
    struct Case {
        int levels;
        std::string text;
        bool accepted;
        int32_t display;
        int32_t index;  // -1: a random pick other than the stored 1
    };
    // An accepted number n is shown as it is and stored as index n - 1: "3" gives index 2, and " 5
    // " gives 4, the last of five. "0" and "9" lead to -1 and 8, outside the list, so the index is
    // drawn at random. Surrounding spaces and one plus sign are accepted; a fraction, trailing
    // letters or a value too big for 32 bits are not. The last two columns of refused rows are not
    // read.
    const Case cases[] = {
        {5, "3", true, 3, 2},
        {5, " 5 ", true, 5, 4},
        {5, "+1", true, 1, 0},
        {5, "0", true, 0, -1},
        {5, "9", true, 9, -1},
        {5, "-2", true, -2, -1},
        {5, "", false, 0, 0},
        {5, "abc", false, 0, 0},
        {5, "3.5", false, 0, 0},
        {5, "12abc", false, 0, 0},
        {5, "99999999999", false, 0, 0},
        {5, "+-3", false, 0, 0},
        // One level: the only index, without drawing forever for another one.
        {1, "7", true, 7, 0},
        // No level at all: the stored index stays.
        {0, "7", true, 7, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.levels) + " levels, \"" + c.text + "\"");
        testsupport::GameRig localRig;
        FlowScene local;
        local.levelCount = c.levels;
        localRig.load([&local](engine::Scene& s) { local.build(s); });
        LevelManager::SetLevelIndex(1);
        LevelManager::SetLevelDisplay(2);
        engine::Prefs::set("Tries", 4);
        auto& label = localRig.scene().createObject("LevelTxt").addComponent<engine::Label>();
        label.setText(c.text);
        local.ui->SetLevel(label);
        EXPECT_EQ(localRig.engine().hasPendingLoad(), c.accepted);
        if (!c.accepted) {
            // Refused text must leave the whole saved state as it was, the retry counter included,
            // and must not request a reload.
            EXPECT_EQ(LevelManager::LevelIndex(), 1);
            EXPECT_EQ(LevelManager::LevelDisplay(), 2);
            EXPECT_EQ(engine::Prefs::get("Tries", -1), 4);
            continue;
        }
        EXPECT_EQ(LevelManager::LevelDisplay(), c.display);
        EXPECT_EQ(engine::Prefs::get("Tries", -1), 0);
        if (c.index >= 0) {
            EXPECT_EQ(LevelManager::LevelIndex(), c.index);
        } else {
            EXPECT_GE(LevelManager::LevelIndex(), 0);
            EXPECT_LT(LevelManager::LevelIndex(), c.levels);
            EXPECT_NE(LevelManager::LevelIndex(), 1);
        }
        // SetLevel only queues the reload; the scene is built a second time during the next step.
        localRig.step();
        EXPECT_EQ(local.builds, 2);
    }
}

TEST_F(LevelFlowTest, SpawnsTheStoredLevelAndNamesItAfterTheShownNumber) {
    // The index is saved before load() and differs from the shown number, so the checks can tell
    // which of the two selects the object and which names it.
    LevelManager::SetLevelIndex(2);
    LevelManager::SetLevelDisplay(7);
    load(4);
    // The loading cover is still up after the first step and goes away only with LevelStartCall.
    ASSERT_TRUE(scene.loading->activeSelf());
    scene.levels->LevelStartCall();
    EXPECT_EQ(scene.levels->ThisLevel.get(), scene.levelObjects[2]);
    for (size_t i = 0; i < scene.levelObjects.size(); ++i) {
        EXPECT_EQ(scene.levelObjects[i]->sceneObject().activeSelf(), i == 2) << i;
    }
    EXPECT_EQ(scene.levelObjects[2]->sceneObject().name(), "LEVEL_07");
    EXPECT_EQ(scene.levelStartCalls, 1);
    EXPECT_FALSE(scene.loading->activeSelf());
    EXPECT_FALSE(scene.ui->onBeforePlayStartExtraCalls.empty());
    EXPECT_FALSE(scene.ui->levelStartExtraCalls.empty());
}

TEST(LevelFlow, StoredIndexOutsideTheListSpawnsTheFirstLevel) {
    // Valid indices are 0 to 2, so 3 is the first one past the end, 9 lies further out and -1 is
    // below the range.
    for (const int32_t stored : {3, 9, -1}) {
        SCOPED_TRACE(stored);
        testsupport::GameRig localRig;
        FlowScene local;
        local.levelCount = 3;
        LevelManager::SetLevelIndex(stored);
        LevelManager::SetLevelDisplay(123);
        localRig.load([&local](engine::Scene& s) { local.build(s); });
        local.levels->LevelStartCall();
        EXPECT_EQ(local.levels->ThisLevel.get(), local.levelObjects[0]);
        EXPECT_TRUE(local.levelObjects[0]->sceneObject().activeSelf());
        EXPECT_EQ(local.levelObjects[0]->sceneObject().name(), "LEVEL_123");
        // The fallback to the first level is not written back: a stored 9 is still 9 after level 0
        // has been spawned.
        EXPECT_EQ(LevelManager::LevelIndex(), stored);
    }
}

TEST(LevelFlow, EnvironmentSettingsApplyOnlyWithASkyMaterial) {
    EnvironmentRenderSettings bare;
    bare.ambianceMode = engine::RenderSettings::AmbientMode::Flat;
    bare.ambianceColor = engine::Color{2.0f, 0.5f, 0.25f, 1.0f};
    const auto defaultSky = engine::RenderSettings::skybox();
    // Without a sky material the call changes nothing at all, so even the Flat mode set above is
    // not applied.
    bare.SetMats();
    EXPECT_EQ(engine::RenderSettings::skybox(), defaultSky);
    EXPECT_EQ(engine::RenderSettings::ambientMode, engine::RenderSettings::AmbientMode::Skybox);

    // A copy of `bare`, so the sky material is the only difference between the two calls.
    EnvironmentRenderSettings lit = bare;
    lit.skyBox = engine::Material::create("Skybox/Gradient");
    lit.SetMats();
    EXPECT_EQ(engine::RenderSettings::skybox(), lit.skyBox);
    EXPECT_EQ(engine::RenderSettings::ambientMode, engine::RenderSettings::AmbientMode::Flat);
    // A color channel above 1 arrives unclamped.
    EXPECT_EQ(engine::RenderSettings::ambientLight.r, 2.0f);
    // The render settings are global, so they are put back here to keep this sky and light out of
    // later tests.
    engine::RenderSettings::reset();
}

}  // namespace
