#include "engine/prefs/Prefs.h"

#include <gtest/gtest.h>

#include "engine/core/HeadlessRunner.h"
#include "engine/prefs/MemoryPrefsStore.h"
#include "engine/prefs/PrefsSyncSystem.h"

namespace engine {
namespace {

TEST(Prefs, GoesThroughTheInstalledStoreAndFallsBackToTheBuiltInOne) {
    PrefsStore& builtIn = Prefs::store();
    Prefs::set("Coins", 11);

    MemoryPrefsStore installed;
    Prefs::install(&installed);
    EXPECT_EQ(&Prefs::store(), &installed);
    EXPECT_EQ(Prefs::get("Coins", 10000), 10000);
    Prefs::set("Coins", 42);
    EXPECT_EQ(installed.get("Coins", 0), 42);
    EXPECT_TRUE(Prefs::has("Coins"));

    Prefs::install(nullptr);
    EXPECT_EQ(&Prefs::store(), &builtIn);
    EXPECT_EQ(Prefs::get("Coins", 10000), 11);
    builtIn.remove("Coins");
}

// Counts the real time it is handed, so the test sees what the frame loop passes on.
class TickCountingStore : public MemoryPrefsStore {
  public:
    double ticked = 0.0;
    int syncs = 0;
    void tick(float realDeltaSeconds) override { ticked += realDeltaSeconds; }
    void sync() override { ++syncs; }
};

TEST(PrefsSyncSystem, HandsTheStoreRealTimeEachFrameEvenPastTheFrameCap) {
    TickCountingStore store;
    Prefs::install(&store);
    {
        HeadlessRunner runner;
        PrefsSyncSystem sync;
        runner.engine().addSystem(sync);
        runner.load([](Scene&) {});
        runner.steps(10, 0.1f);
        runner.step(2.0f);  // a stall: the frame is capped at 1/3 s, the store still sees 2 s
        EXPECT_NEAR(store.ticked, 0.9 + 2.0, 1e-5);
        PrefsSyncSystem::syncNow();
        EXPECT_EQ(store.syncs, 1);
    }
    Prefs::install(nullptr);
}

}  // namespace
}  // namespace engine
