#include "engine/prefs/Prefs.h"

#include <gtest/gtest.h>

#include "engine/prefs/MemoryPrefsStore.h"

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

}  // namespace
}  // namespace engine
