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
#include "game/flow/PersistentCanvas.h"
#include "game/flow/PlayCanvas.h"
#include "game/flow/UiManager.h"
#include "game/grid/Battery.h"
#include "game/grid/PickPoint.h"
#include "game/grid/RopEnd.h"
#include "game/grid/RopLighting.h"
#include "game/grid/RopManager.h"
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
    EXPECT_EQ(LevelManager::LevelIndex(), 1);
    EXPECT_EQ(LevelManager::Instance->ThisLevel->sceneObject().name(), "LEVEL_02");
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

}  // namespace
