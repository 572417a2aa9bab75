// Whole-game tests on the real scene: the game as a player meets it, driven only through
// scripted taps and joystick drags.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameRig.h"
#include "engine/net/Network.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/common/NumberText.h"
#include "game/flow/HomeCanvas.h"
#include "game/flow/LevelManager.h"
#include "game/flow/LevelPassFail.h"
#include "game/flow/LevelProperties.h"
#include "game/flow/PersistentCanvas.h"
#include "game/flow/PlayCanvas.h"
#include "game/flow/SuccessCanvas.h"
#include "game/flow/UiManager.h"
#include "game/grid/Battery.h"
#include "game/grid/PickPoint.h"
#include "game/grid/RopEnd.h"
#include "game/grid/RopLighting.h"
#include "game/grid/RopManager.h"
#include "game/grid/blendMovers.h"
#include "game/station/MoneyCanvas.h"
#include "game/station/TimeController.h"
#include "game/station/UnlockManager.h"
#include "game/station/Unlocker.h"
#include "game/station/UpgradeBtnProperties.h"
#include "scene/AutoPlayer.h"
#include "scene/GameScene.h"
#include "scene/Tuning.h"

namespace {

// A probe address of the test's own; the fake backend answers it.
constexpr const char* kProbe = "http://127.0.0.1:9/probe";

class GameSceneTest : public ::testing::Test {
  protected:
    GameSceneTest() {
        engine::Network::setProbeUrl(kProbe);
        rig.net.script(kProbe, engine::FakeNetBackend::Reply::ok(""));
    }

    void launch() {
        rig.load(&scene::GameScene::Build, scene::GameScene::kNumber);
        rig.steps(3);
    }

    // A tap on the centre of the named button, as a finger would.
    void tap(const char* name) {
        engine::SceneObject* object = rig.scene().find(name);
        ASSERT_NE(object, nullptr) << name;
        const auto* rect = object->component<engine::RectTransform>();
        rig.input.clickMouse(rect->screenRect().center());
        rig.steps(3);
    }

    void play() {
        rig.runFor(1.2);  // the home screen holds taps off for its first second
        tap("PlayButton");
    }

    std::string coinText() { return UiManager::Instance->allCanvas.persistent->coinTxt->text(); }

    // Lets the scripted player play until `done` holds or `seconds` of real time pass.
    template <class Done>
    bool autoplayUntil(Done done, double seconds) {
        scene::AutoPlayer player(rig.input, 1);
        rig.runner.setInputFeeder([&](uint64_t) { player.beforeFrame(rig.scene()); });
        const int frames = static_cast<int>(seconds * 60.0);
        bool reached = false;
        for (int i = 0; i < frames && !reached; ++i) {
            rig.step();
            reached = done();
        }
        rig.runner.setInputFeeder({});
        rig.input.clear();
        return reached;
    }

    // Steps until `done` holds, at most `seconds` of game frames.
    template <class Done>
    bool runUntil(Done done, double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0); ++i) {
            if (done()) {
                return true;
            }
            rig.step();
        }
        return done();
    }

    // Wins the level on the spot and continues from the success screen into the next one.
    void winAndContinue() {
        LevelManager::Instance->ThisLevel->passFail->ExplicitWin();
        ASSERT_TRUE(runUntil(
            [] {
                const auto* success = UiManager::Instance->allCanvas.success.get();
                return success != nullptr && success->sceneObject().activeInHierarchy();
            },
            10.0));
        // The scripted player taps "NEXT LEVEL" as soon as the screen takes taps.
        const engine::Ref<UiManager> before = UiManager::Instance;
        ASSERT_TRUE(autoplayUntil([&] { return UiManager::Instance.get() != before.get(); }, 10.0));
        rig.steps(3);
    }

    static std::vector<int32_t> batteryLevels() {
        std::vector<int32_t> levels;
        for (const auto& battery : UnlockManager::Instance->btryList) {
            levels.push_back(battery->BatteryCount);
        }
        return levels;
    }

    testsupport::GameRig rig;
};

TEST_F(GameSceneTest, FirstLaunchShowsTheHomeScreenWithLevelOneAndTenThousandCoins) {
    launch();
    const HomeCanvas* home = UiManager::Instance->allCanvas.home.get();
    ASSERT_NE(home, nullptr);
    EXPECT_TRUE(home->sceneObject().activeInHierarchy());
    EXPECT_EQ(home->levelTxt->text(), "Level 01");
    EXPECT_EQ(coinText(), "10000");
    EXPECT_FALSE(UiManager::Instance->allCanvas.playArea->sceneObject().activeInHierarchy());
    // The probe answered, so the no-internet dialog stays away.
    EXPECT_EQ(rig.scene().find("NoInternetDialog"), nullptr);
    EXPECT_EQ(rig.net.requestCount(kProbe), 1);
}

TEST_F(GameSceneTest, PlayEntersTheDayWithTheCharacterHiddenAndThePanelShown) {
    launch();
    play();
    EXPECT_TRUE(UiManager::IsPlaying());
    EXPECT_FALSE(UiManager::Instance->allCanvas.home->sceneObject().activeInHierarchy());
    EXPECT_TRUE(TimeController::Instance->IsDay());
    EXPECT_NE(rig.scene().find("UpgradePanel"), nullptr);
    EXPECT_NE(rig.scene().find("DayBar"), nullptr);
    EXPECT_EQ(rig.scene().findWithTag("Player"), nullptr);
}

TEST_F(GameSceneTest, AnUnlockGrowsItsPipeAndTheMoverPaysAtTheBattery) {
    launch();
    play();
    UnlockManager& station = *UnlockManager::Instance;
    Unlocker& first = *station.AvilableSlots.front();
    tap("UnlockButton");
    ASSERT_TRUE(first.isUnlock);
    EXPECT_EQ(engine::Prefs::get("0isUnlock", 0), 1);
    const int32_t afterPurchase = UiManager::TotalCoins();
    EXPECT_LT(afterPurchase, 10000);
    rig.steps(60);
    const float early = first.Pipe->blendShapeWeight(0);
    EXPECT_GT(early, 0.0f);
    rig.runFor(20.0);
    EXPECT_GT(first.Pipe->blendShapeWeight(0), early);
    // By mid-morning the mover has reached the battery line and delivered.
    float charge = 0.0f;
    for (const auto& battery : station.btryList) {
        charge += battery->Electicity;
    }
    EXPECT_GT(charge, 0.0f);
    EXPECT_EQ(UiManager::TotalCoins(),
              afterPurchase + static_cast<int32_t>(charge) * station.MoneyValue);
    EXPECT_EQ(coinText(), std::to_string(UiManager::TotalCoins()));
}

// Each delivery's pop-up shows its own "+" text over the coin, fades, and is gone within about
// a second and a half.
TEST_F(GameSceneTest, MoneyPopUpsShowTheirOwnTextAndFadeAway) {
    launch();
    play();
    tap("UnlockButton");
    engine::SceneObject* parent = rig.scene().find("MoneyPopups");
    ASSERT_NE(parent, nullptr);
    engine::SceneObject* popup = nullptr;
    for (int i = 0; i < 60 * 60 && popup == nullptr; ++i) {
        rig.step();
        for (engine::Transform* child : parent->transform().children()) {
            if (child->sceneObject().activeInHierarchy()) {
                popup = &child->sceneObject();
            }
        }
    }
    ASSERT_NE(popup, nullptr) << "no delivery within a minute of play";
    engine::Ref<engine::SceneObject> alive = popup;
    rig.steps(2);
    const auto* money = popup->component<MoneyCanvas>();
    ASSERT_NE(money, nullptr);
    const engine::Label* label = money->moneytxt.get();
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(label->transform().isChildOf(popup->transform())) << "the copy's own label";
    EXPECT_EQ(label->text(), "+" + std::to_string(UnlockManager::Instance->MoneyValue));
    const float early = label->color.a;
    rig.steps(30);
    EXPECT_LT(label->color.a, early);
    rig.runFor(1.5);
    EXPECT_FALSE(alive) << "the pop-up ends itself";
}

TEST_F(GameSceneTest, AtNightThePlayerLightsAHouseAndWinningLoadsTheNextLevelWithProgressKept) {
    launch();
    // The scripted player buys, waits for the night, cables the town and continues.
    ASSERT_TRUE(autoplayUntil([] { return RopManager::Instance->houseLighted > 0; }, 150.0));
    EXPECT_FALSE(TimeController::Instance->IsDay());
    EXPECT_TRUE(rig.scene().findWithTag("Player") != nullptr);
    const int unlockLevel = engine::Prefs::get("UnlockUpLevel", 0);
    EXPECT_GE(unlockLevel, 1);

    ASSERT_TRUE(autoplayUntil([] { return LevelManager::LevelDisplay() == 2; }, 120.0));
    // The success screen advanced the level; continuing reloads into it.
    ASSERT_TRUE(autoplayUntil(
        [] {
            return UiManager::Instance && UiManager::Instance->allCanvas.home &&
                   UiManager::Instance->allCanvas.home->sceneObject().activeInHierarchy() &&
                   RopManager::Instance && RopManager::Instance->houseLighted == 0;
        },
        10.0));
    rig.steps(3);
    EXPECT_EQ(UiManager::Instance->allCanvas.home->levelTxt->text(), "Level 02");
    // The town is built from the level's number; either index of the flow names it.
    EXPECT_EQ(LevelManager::Instance->ThisLevel->sceneObject().name(), "LEVEL_02");
    EXPECT_NE(LevelManager::Instance->ThisLevel->transform().find("SpareCables"), nullptr)
        << "level 2's own town";
    EXPECT_EQ(coinText(), std::to_string(engine::Prefs::get("Coins", 0)));
    // Unlocks and the panel's levels came back from the store.
    EXPECT_EQ(engine::Prefs::get("UnlockUpLevel", 0), unlockLevel);
    int unlocked = 0;
    for (const auto& slot : UnlockManager::Instance->AvilableSlots) {
        unlocked += slot->isUnlock ? 1 : 0;
    }
    EXPECT_GE(unlocked, 1);
}

TEST_F(GameSceneTest, TheBatteryGaugesAndUpgradeFacesFollowTheGame) {
    launch();
    play();
    tap("UnlockButton");
    rig.runFor(25.0);
    UnlockManager& station = *UnlockManager::Instance;
    int charged = 0;
    for (const auto& entry : station.btryList) {
        const Battery& battery = *entry;
        ASSERT_TRUE(battery.percent && battery.fillImage);
        EXPECT_EQ(battery.percent->text(), NumberText::General(battery.Electicity) + "%");
        EXPECT_FLOAT_EQ(battery.fillImage->fillAmount(), battery.Electicity / 100.0f);
        charged += battery.Electicity > 0.0f ? 1 : 0;
    }
    EXPECT_GE(charged, 1);
    // Each face shows its button's state: affordable while it can be pressed.
    for (const char* name : {"UnlockButton", "BatteryButton", "IncomeButton"}) {
        const auto* look = rig.scene().find(name)->component<UpgradeBtnProperties>();
        ASSERT_NE(look, nullptr) << name;
        const size_t state = look->btn->interactable ? 0 : 1;
        EXPECT_EQ(look->imgBtn->texture, look->stateSprites[state]) << name;
    }
    UiManager::SetTotalCoins(0);
    rig.steps(2);
    const auto* unlock = rig.scene().find("UnlockButton")->component<UpgradeBtnProperties>();
    EXPECT_FALSE(unlock->btn->interactable);
    EXPECT_EQ(unlock->imgBtn->texture, unlock->stateSprites[1]);
}

TEST_F(GameSceneTest, TheLargerTownsSpareDrumHoldsCabledEnds) {
    engine::Prefs::set(UiManager::LvlDisplay, 2);
    launch();
    const engine::SceneObject* drum = rig.scene().find("SpareCables");
    ASSERT_NE(drum, nullptr);
    EXPECT_TRUE(drum->activeInHierarchy());
    ASSERT_NE(drum->component<PickPoint>(), nullptr);
    std::vector<RopEnd*> ends;
    drum->componentsInChildren(ends);
    ASSERT_EQ(ends.size(), static_cast<size_t>(scene::tuning::kSpareCables));
    for (const RopEnd* end : ends) {
        // The cable copy made for the end gave it its running light.
        EXPECT_TRUE(end->ropLighting) << "an end without its cable";
    }
}

// A generated level's pay zones, once paid (their reward's name is the key), reveal a drum of
// spare cables with their cables laid and open the gate in the hedge.
TEST_F(GameSceneTest, PaidRewardsOfAGeneratedTownShowADrumAndOpenTheGate) {
    engine::Prefs::set(UiManager::LvlDisplay, 12);
    launch();
    ASSERT_NE(rig.scene().find("GateHedge"), nullptr) << "the gate stands until paid";
    ASSERT_EQ(rig.scene().find("Drum_L12"), nullptr);
    engine::Prefs::set("Drum_L12", 1);
    engine::Prefs::set("Gate_L12", 1);
    launch();
    EXPECT_EQ(rig.scene().find("GateHedge"), nullptr);
    ASSERT_NE(rig.scene().find("Gate_L12"), nullptr);
    const engine::SceneObject* drum = rig.scene().find("Drum_L12");
    ASSERT_NE(drum, nullptr);
    std::vector<RopEnd*> ends;
    drum->componentsInChildren(ends);
    EXPECT_FALSE(ends.empty());
    for (const RopEnd* end : ends) {
        EXPECT_TRUE(end->ropLighting) << "a spare end without its cable";
    }
    EXPECT_EQ(LevelManager::Instance->ThisLevel->sceneObject().name(), "LEVEL_12");
}

// Bought battery levels last: after a win and its reload, a restart and a new launch, the
// batteries come back at the level the battery button had reached, and the button's price
// goes on from there.
TEST_F(GameSceneTest, BatteryUpgradesLastThroughAWinARestartAndANewLaunch) {
    launch();
    play();
    UiManager::SetTotalCoins(100000);
    rig.steps(2);
    tap("BatteryButton");
    tap("BatteryButton");
    ASSERT_EQ(batteryLevels(), (std::vector<int32_t>{2, 2, 2}));
    winAndContinue();
    ASSERT_EQ(LevelManager::LevelDisplay(), 2);
    EXPECT_EQ(batteryLevels(), (std::vector<int32_t>{2, 2, 2})) << "after the win's reload";
    UiManager::Instance->RestartGame();
    rig.steps(3);
    EXPECT_EQ(batteryLevels(), (std::vector<int32_t>{2, 2, 2})) << "after a restart";
    launch();
    EXPECT_EQ(batteryLevels(), (std::vector<int32_t>{2, 2, 2})) << "after a new launch";
    // Past the top level the batteries stay at it.
    engine::Prefs::set("BatteryUpLevel", 9);
    launch();
    EXPECT_EQ(batteryLevels(), (std::vector<int32_t>{4, 4, 4}));
}

// The voltage figure is the station's capacity left tonight: a stored figure far below zero
// (an older save) comes back as the base plus the panels, a panel adds 5, a lit house takes
// 5, and the next level starts from the capacity again.
TEST_F(GameSceneTest, TheVoltageFigureIsTheCapacityLeftForTonight) {
    engine::Prefs::set("Voltage", -170);
    launch();
    play();
    rig.steps(2);
    UnlockManager& station = *UnlockManager::Instance;
    EXPECT_EQ(station.VoltageValue, scene::tuning::kBaseVoltage);
    EXPECT_EQ(station.Voltage->text(), NumberText::Decimal(scene::tuning::kBaseVoltage) + "伏/秒");
    tap("UnlockButton");
    EXPECT_EQ(station.VoltageValue, scene::tuning::kBaseVoltage + 5);
    ASSERT_TRUE(autoplayUntil([] { return RopManager::Instance->houseLighted > 0; }, 150.0));
    EXPECT_LT(UnlockManager::Instance->VoltageValue, scene::tuning::kBaseVoltage + 5 * 8);
    winAndContinue();
    int32_t capacity = scene::tuning::kBaseVoltage;
    for (const auto& slot : UnlockManager::Instance->AvilableSlots) {
        if (slot->isUnlock) {
            capacity += scene::tuning::kPanelVoltage[static_cast<size_t>(slot->LevelCount)];
        }
    }
    rig.steps(2);
    EXPECT_EQ(UnlockManager::Instance->VoltageValue, capacity);
}

// A merged panel carries more movers on its pipe than the two panels it replaced, and each
// of them delivers.
TEST_F(GameSceneTest, AMergedPanelCarriesMoreMoversThanTheTwoItReplaces) {
    launch();
    play();
    UiManager::SetTotalCoins(100000);
    rig.steps(2);
    tap("UnlockButton");
    tap("UnlockButton");
    const auto movers = [this] {
        std::vector<blendMovers*> found;
        rig.scene().allComponents(found);
        return static_cast<int>(found.size());
    };
    ASSERT_EQ(movers(), 2 * scene::tuning::kMoversByPanelLevel[0]);
    tap("MergeButton");
    ASSERT_TRUE(runUntil([] { return !UnlockManager::Instance->isMerge; }, 5.0));
    EXPECT_EQ(UnlockManager::Instance->UnlockedSoler_Lv2.size(), 1u);
    EXPECT_EQ(movers(), scene::tuning::kMoversByPanelLevel[1]);
    EXPECT_GT(scene::tuning::kMoversByPanelLevel[1], 2 * scene::tuning::kMoversByPanelLevel[0]);
    // Once the pipe reaches the battery line, every mover delivers: more than one charge of
    // the merged panel's battery per delivery interval.
    const int32_t before = UiManager::TotalCoins();
    rig.runFor(30.0);
    const int32_t earned = UiManager::TotalCoins() - before;
    EXPECT_GE(earned,
              2 * scene::tuning::kMoversByPanelLevel[1] * UnlockManager::Instance->MoneyValue);
}

}  // namespace
