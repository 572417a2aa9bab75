#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

#include "GameRig.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/prefs/Prefs.h"
#include "game/flow/GameAnalyticsManager.h"
#include "game/flow/GameSessionCounter.h"

namespace {

// Every scene load brings a counter and a services starter, as the real scene does.
void buildLaunchScene(engine::Scene& s) {
    s.createObject("SessionCounter").addComponent<GameSessionCounter>();
    s.createObject("Analytics").addComponent<GameAnalyticsManager>();
}

std::vector<GameSessionCounter*> counters(engine::Scene& scene) {
    std::vector<GameSessionCounter*> out;
    scene.allComponents(out);
    return out;
}

void reload(testsupport::GameRig& rig) {
    rig.engine().loadScene(0);
    rig.steps(2);
}

// Each launch is a fresh engine; the store carries over as it would on the device.
TEST(GameSessionCounterTest, CountsLaunchesNotReloads) {
    int32_t stored = 0;
    for (int launch = 1; launch <= 5; ++launch) {
        SCOPED_TRACE(launch);
        testsupport::GameRig rig;
        if (launch > 1) {
            rig.prefs.set("gameCounter", stored);
        }
        rig.load(buildLaunchScene);
        rig.step();
        GameSessionCounter* first = counters(rig.scene()).at(0);
        EXPECT_EQ(first->gameCounterMain, launch);
        for (int r = 0; r < 3; ++r) {
            reload(rig);
        }
        const std::vector<GameSessionCounter*> live = counters(rig.scene());
        ASSERT_EQ(live.size(), 1u);
        EXPECT_EQ(live[0], first);  // the launch's own counter survived every reload
        stored = engine::Prefs::get("gameCounter", 0);
        EXPECT_EQ(stored, launch);
    }
    EXPECT_EQ(stored, 5);
}

// A stored count at the top of the range stays there; it never wraps to a negative number.
TEST(GameSessionCounterTest, ACountAtTheTopOfTheRangeStaysThere) {
    testsupport::GameRig rig;
    rig.prefs.set("gameCounter", std::numeric_limits<int32_t>::max());
    rig.load(buildLaunchScene);
    rig.step();
    EXPECT_EQ(engine::Prefs::get("gameCounter", 0), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(counters(rig.scene()).at(0)->gameCounterMain, std::numeric_limits<int32_t>::max());
}

TEST(GameAnalyticsManagerTest, SetsUpTheServicesOnEverySceneLoad) {
    testsupport::GameRig rig;
    rig.load(buildLaunchScene);
    rig.step();
    EXPECT_EQ(rig.services.setUpCalls, 1);
    ASSERT_NE(GameAnalyticsManager::Instance.get(), nullptr);
    reload(rig);
    reload(rig);
    EXPECT_EQ(rig.services.setUpCalls, 3);
    // The first scene's instance went with its scene; the newest load's took the place.
    ASSERT_NE(GameAnalyticsManager::Instance.get(), nullptr);
    EXPECT_EQ(&GameAnalyticsManager::Instance->scene(), &rig.scene());
}

}  // namespace
