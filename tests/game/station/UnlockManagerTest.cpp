/*
 * Checks how unlocked slots are sorted into five level lists, how the manager offers two of equal
 * level as a pair, and how a merge raises one and locks the other. Tests store progress first,
 * then load the station; its first frame restores the slots and offers a pair. MergePanels starts
 * the motion and further frames finish it. Loading again without clearing the stored keys plays a
 * restart, and lists are compared as slot indices so that results do not depend on the pointers of
 * a particular scene.
 */
#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>
#include <vector>

#include "GameRig.h"
#include "StationScene.h"
#include "engine/math/Vector3.h"
#include "engine/prefs/Prefs.h"

using stationtest::StationScene;

namespace {

// Ten seconds at the default step. A slide over one slot spacing takes 26 frames, so reaching this
// limit means the merge is stuck.
constexpr int kMaxMergeFrames = 600;

class UnlockManagerTest : public ::testing::Test {
  protected:
    // Builds (or rebuilds, to play a restart) the station and runs its first frame.
    void load(int slotCount) {
        rig.load([this, slotCount](engine::Scene& s) { station.build(s, slotCount); });
        rig.step();
    }
    UnlockManager& manager() { return *station.manager; }
    Unlocker& slot(int index) { return *station.slots[static_cast<size_t>(index)].slot; }
    // Steps until the running merge finishes; returns the number of frames it took.
    int runMerge() {
        // Returns 0 when no merge is running. At the limit it returns with isMerge still set, so a
        // caller that depends on the finish has to check that flag.
        int frames = 0;
        while (manager().isMerge && frames < kMaxMergeFrames) {
            rig.step();
            ++frames;
        }
        return frames;
    }
    // Entry 0 holds level 1, which is stored as LevelCount 0; the order inside a list matters
    // because the front two form the pair.
    std::array<std::vector<int>, 5> levelLists() {
        return {station.indices(manager().UnlockedSoler),
                station.indices(manager().UnlockedSoler_Lv2),
                station.indices(manager().UnlockedSoler_Lv3),
                station.indices(manager().UnlockedSoler_Lv4),
                station.indices(manager().UnlockedSoler_Lv5)};
    }
    // An empty reference matches no slot, so {-1, -1} means that no merge is on offer.
    std::vector<int> pair() {
        return {station.indexOf(manager().Merge1.get()), station.indexOf(manager().Merge2.get())};
    }

    testsupport::GameRig rig;
    StationScene station;
};

TEST_F(UnlockManagerTest, FreshInstallHasOnlyLockedSlotsAndNoMerge) {
    // Does not use the fixture's load, because the level has to be set after the build but before
    // the first frame reads it.
    rig.load([this](engine::Scene& s) {
        station.build(s, 3);
        station.slots[2].slot->LevelCount = 2;  // a configured level is the default
    });
    rig.step();
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(slot(i).Ids, std::to_string(i));
        EXPECT_FALSE(slot(i).isUnlock);
        EXPECT_TRUE(station.slots[static_cast<size_t>(i)].lockLook->activeSelf());
        EXPECT_FALSE(station.slots[static_cast<size_t>(i)].panel->activeSelf());
    }
    EXPECT_EQ(slot(2).LevelCount, 2);
    EXPECT_EQ(station.shownModel(2), 2);
    for (const std::vector<int>& list : levelLists()) {
        EXPECT_TRUE(list.empty());
    }
    EXPECT_EQ(pair(), (std::vector<int>{-1, -1}));
    EXPECT_EQ(station.income->text(), "100/秒");
    EXPECT_EQ(station.voltage->text(), "5伏/秒");
    EXPECT_EQ(engine::Prefs::get("Income", 0), 100);
    EXPECT_EQ(engine::Prefs::get("Voltage", 0), 5);

    // With no pair on offer the call must leave no trace: no running merge and no level keys that
    // a later start would take for saved progress.
    manager().MergePanels();
    rig.step();
    EXPECT_FALSE(manager().isMerge);
    EXPECT_FALSE(engine::Prefs::has("0LevelCount"));
    EXPECT_FALSE(engine::Prefs::has("1LevelCount"));
}

// Stored levels per slot (-1 locked), the pair offered, the lists once that merge finished and
// the pair offered next.
struct MergeOrderCase {
    // Levels here are the stored, zero-based ones, so 0 belongs to the first list and 4 to the
    // last.
    const char* name;
    std::vector<int> storedLevels;
    std::vector<int> pair;
    std::array<std::vector<int>, 5> listsAfter;
    std::vector<int> nextPair;
};
void PrintTo(const MergeOrderCase& c, std::ostream* os) {
    *os << c.name;
}

class MergeOrderTest : public UnlockManagerTest,
                       public ::testing::WithParamInterface<MergeOrderCase> {};

TEST_P(MergeOrderTest, LowestLevelOldestPairMergesAndMovesUpOneList) {
    const MergeOrderCase& c = GetParam();
    for (size_t i = 0; i < c.storedLevels.size(); ++i) {
        // A locked slot gets no keys at all, just like a slot that was never opened.
        if (c.storedLevels[i] >= 0) {
            StationScene::storeUnlocked(static_cast<int>(i), c.storedLevels[i]);
        }
    }
    load(static_cast<int>(c.storedLevels.size()));
    // The indices are used for array access below, so a wrong pair ends the test here.
    ASSERT_EQ(pair(), c.pair);
    if (c.pair[0] < 0) {
        manager().MergePanels();
        EXPECT_FALSE(manager().isMerge);
        return;
    }
    // The first of the pair keeps its place and gains a level; the second slides to it and is then
    // locked again.
    const int stays = c.pair[0];
    const int slides = c.pair[1];
    const int raised = c.storedLevels[static_cast<size_t>(stays)] + 1;
    manager().MergePanels();
    EXPECT_GT(runMerge(), 0);
    ASSERT_FALSE(manager().isMerge);

    // The raised slot joins the back of the next list: with stored levels 0, 0, 1, 1, slot 0 ends
    // up behind 2 and 3, so 2 and 3 are the next pair.
    EXPECT_EQ(levelLists(), c.listsAfter);
    EXPECT_EQ(slot(stays).LevelCount, raised);
    EXPECT_EQ(station.shownModel(stays), raised);
    EXPECT_TRUE(slot(stays).isUnlock);
    EXPECT_FALSE(slot(slides).isUnlock);
    EXPECT_EQ(slot(slides).LevelCount, 0);
    EXPECT_TRUE(station.slots[static_cast<size_t>(slides)].lockLook->activeSelf());
    EXPECT_FALSE(station.slots[static_cast<size_t>(slides)].panel->activeSelf());
    EXPECT_EQ(slot(slides).transform().position(), slot(slides).BasePos);
    // The default of -1 separates a stored 0 from a key that was never written.
    EXPECT_EQ(engine::Prefs::get(std::to_string(slides) + "isUnlock", -1), 0);

    rig.step();
    EXPECT_EQ(pair(), c.nextPair);
}

// In the third case slot 0 has no partner at its level, so the manager goes on to the next list
// and offers 1 and 3. Level 5 has no list above it, so even three such panels give no pair; that
// case returns early and its lists are not compared.
INSTANTIATE_TEST_SUITE_P(
    Cases, MergeOrderTest,
    ::testing::Values(
        MergeOrderCase{"ThreeOfLevel1", {0, 0, 0}, {0, 1}, {{{2}, {0}, {}, {}, {}}}, {-1, -1}},
        MergeOrderCase{"Level1PairBeforeLevel2Pair",
                       {0, 0, 1, 1},
                       {0, 1},
                       {{{}, {2, 3, 0}, {}, {}, {}}},
                       {2, 3}},
        MergeOrderCase{"LoneLevel1LeavesLevel2Pair",
                       {0, 1, -1, 1},
                       {1, 3},
                       {{{0}, {}, {1}, {}, {}}},
                       {-1, -1}},
        MergeOrderCase{"Level4PairMakesLevel5", {3, 3}, {0, 1}, {{{}, {}, {}, {}, {0}}}, {-1, -1}},
        MergeOrderCase{"Level5NeverMerges", {4, 4, 4}, {-1, -1}, {}, {-1, -1}}),
    [](const ::testing::TestParamInfo<MergeOrderCase>& p) { return p.param.name; });

TEST_F(UnlockManagerTest, SlideApproachesBySixthsAndFinishesInTheArrivingStep) {
    StationScene::storeUnlocked(0, 0);
    StationScene::storeUnlocked(1, 0);
    load(2);
    manager().MergePanels();
    rig.step();
    // 1/60 s x 10: a sixth of the 10 units to go.
    EXPECT_NEAR(slot(1).transform().position().x, 10.0f - 10.0f / 6.0f, 1e-4f);
    // 10 x (5/6)^k first drops to 0.1 or less at k = 26: frame 25 still moves, frame 26
    // both moves and finishes, so the slot is already back at its base.
    rig.steps(24);
    // 25 frames have run by now and about 0.105 units remain, just above the limit of 0.1; the
    // next frame brings that to about 0.087.
    ASSERT_TRUE(manager().isMerge);
    EXPECT_GT(slot(1).transform().position().x, 0.1f);
    rig.step();
    EXPECT_FALSE(manager().isMerge);
    EXPECT_EQ(slot(1).transform().position(), (engine::Vector3{10.0f, 0.0f, 0.0f}));
}

TEST_F(UnlockManagerTest, MergeKeysAreSavedAtOnceSoAnAppClosedMidMergeRestartsAsSaved) {
    StationScene::storeUnlocked(0, 0);
    StationScene::storeUnlocked(1, 0);
    StationScene::storeUnlocked(2, 0);
    load(3);
    manager().MergePanels();
    // The new level of the slot that stays is written when the merge starts, but the sliding slot
    // keeps its unlock key until it arrives.
    EXPECT_EQ(engine::Prefs::get("0LevelCount", -1), 1);
    EXPECT_EQ(engine::Prefs::get("1LevelCount", -1), 0);
    rig.steps(5);
    ASSERT_TRUE(manager().isMerge);
    EXPECT_EQ(engine::Prefs::get("1isUnlock", -1), 1);

    load(3);  // the app closed mid-motion and started again
    EXPECT_FALSE(manager().isMerge);
    // Slot 0 returns already raised. Slot 1 is still unlocked, at the lowest level, so it pairs up
    // with slot 2 instead of being lost.
    EXPECT_EQ(levelLists(), (std::array<std::vector<int>, 5>{{{1, 2}, {0}, {}, {}, {}}}));
    EXPECT_EQ(station.shownModel(0), 1);
    EXPECT_TRUE(slot(1).isUnlock);
    EXPECT_EQ(pair(), (std::vector<int>{1, 2}));
}

TEST_F(UnlockManagerTest, FinishedMergeAndCountersSurviveARestart) {
    StationScene::storeUnlocked(0, 1);
    StationScene::storeUnlocked(1, 1);
    load(2);
    // These differ from the configured 100 and 5, which the second load assigns again; finding 300
    // and 25 afterwards proves that the saved values win.
    manager().MoneyValue = 300;
    manager().VoltageValue = 25;
    manager().MergePanels();
    runMerge();

    load(2);
    EXPECT_EQ(levelLists(), (std::array<std::vector<int>, 5>{{{}, {}, {0}, {}, {}}}));
    EXPECT_EQ(slot(0).LevelCount, 2);
    EXPECT_EQ(station.shownModel(0), 2);
    EXPECT_FALSE(slot(1).isUnlock);
    EXPECT_EQ(slot(1).LevelCount, 0);
    EXPECT_EQ(manager().MoneyValue, 300);
    EXPECT_EQ(station.income->text(), "300/秒");
    EXPECT_EQ(station.voltage->text(), "25伏/秒");
}

TEST_F(UnlockManagerTest, MergeAndUnlockAreRefusedWhileAMergeMoves) {
    StationScene::storeUnlocked(0, 0);
    StationScene::storeUnlocked(1, 0);
    load(3);
    manager().MergePanels();
    rig.step();
    ASSERT_TRUE(manager().isMerge);

    // Slot 0 would otherwise reach LevelCount 2 from a single partner. The refused unlock must not
    // write a key either, or slot 2 would be open after a restart.
    manager().MergePanels();  // a second press must not raise the panel twice
    slot(2).OnUnlock();       // nor may a new level-1 panel change the moving pair
    EXPECT_EQ(slot(0).LevelCount, 1);
    EXPECT_EQ(engine::Prefs::get("0LevelCount", -1), 1);
    EXPECT_FALSE(slot(2).isUnlock);
    EXPECT_FALSE(engine::Prefs::has("2isUnlock"));

    runMerge();
    EXPECT_EQ(levelLists(), (std::array<std::vector<int>, 5>{{{}, {0}, {}, {}, {}}}));
    EXPECT_EQ(slot(0).LevelCount, 1);

    // Once the merge is done the absorbed slot reopens at level 1, where it started.
    slot(1).OnUnlock();
    EXPECT_TRUE(slot(1).isUnlock);
    EXPECT_EQ(engine::Prefs::get("1isUnlock", -1), 1);
    // The model and position are read after one more frame, which shows that nothing from the
    // finished slide still moves the reopened slot.
    rig.step();
    EXPECT_EQ(station.shownModel(1), 0);
    EXPECT_EQ(slot(1).transform().position(), (engine::Vector3{10.0f, 0.0f, 0.0f}));
    EXPECT_EQ(levelLists()[0], std::vector<int>{1});
}

TEST_F(UnlockManagerTest, UnlockOnlyInPlayAndOnlyOnce) {
    // The build copies this state into the flow coordinator, so it has to be changed before load;
    // later changes go to the coordinator directly.
    station.startState = GameState::Splash;
    load(1);
    slot(0).OnUnlock();
    EXPECT_FALSE(slot(0).isUnlock);

    station.ui->stGame = GameState::Play;
    slot(0).OnUnlock();
    // A repeated call must not enter the slot in the list twice, or it would be offered as a pair
    // with itself.
    slot(0).OnUnlock();
    EXPECT_TRUE(slot(0).isUnlock);
    EXPECT_FALSE(station.slots[0].lockLook->activeSelf());
    EXPECT_TRUE(station.slots[0].panel->activeSelf());
    EXPECT_EQ(levelLists()[0], std::vector<int>{0});
}

}  // namespace
