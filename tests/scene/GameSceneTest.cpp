// Whole-game tests on the real scene: the game as a player meets it, driven only through
// scripted taps and joystick drags.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "GameSceneFixture.h"
#include "engine/core/Screen.h"
#include "engine/net/Network.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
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
#include "game/grid/PlayerJoystick.h"
#include "game/grid/RopEnd.h"
#include "game/grid/RopLighting.h"
#include "game/grid/RopManager.h"
#include "game/grid/blendMovers.h"
#include "game/station/MoneyCanvas.h"
#include "game/station/TimeController.h"
#include "game/station/UnlockButton.h"
#include "game/station/UnlockManager.h"
#include "game/station/Unlocker.h"
#include "game/station/UpgradeBtnProperties.h"
#include "play/AutoPlayer.h"
#include "scene/GameScene.h"
#include "scene/behaviours/LevelGoal.h"
#include "scene/screens/WinCelebration.h"
#include "scene/tuning/Tuning.h"

namespace {

class GameSceneTest : public testsupport::GameSceneFixture {
  protected:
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

    // Into the day and two panels bought: a pair the merge button offers to merge.
    void buyAPair() {
        launch();
        play();
        tap("UnlockButton");
        rig.runFor(1.5);  // the close-up of the first panel
        tap("UnlockButton");
        rig.runFor(1.5);
    }

    static std::vector<int32_t> batteryLevels() {
        std::vector<int32_t> levels;
        for (const auto& battery : UnlockManager::Instance->btryList) {
            levels.push_back(battery->BatteryCount);
        }
        return levels;
    }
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

// A phone held sideways keeps the UI at its upright scale, so the canvas is short: the title
// and its card go up clear of the level's name, and come back where they were built once the
// phone is upright again.
TEST_F(GameSceneTest, ATurnedPhoneMovesTheTitleClearOfTheLevelNameAndBack) {
    launch();
    const auto* title = rig.scene().find("Title")->component<engine::RectTransform>();
    const auto* level = rig.scene().find("LevelTxt")->component<engine::RectTransform>();
    const auto* subtitle = rig.scene().find("Subtitle")->component<engine::RectTransform>();
    const auto* titleCard = rig.scene().find("TitleCard")->component<engine::RectTransform>();
    const engine::Vector2 upright = title->anchoredPosition();
    struct Case {
        int width, height;
        bool moved;
    };
    for (const Case c : {Case{844, 390, true}, Case{568, 320, true}, Case{720, 1280, false}}) {
        SCOPED_TRACE(::testing::Message() << c.width << "x" << c.height);
        engine::Screen::set(c.width, c.height);
        rig.steps(2);
        EXPECT_EQ(title->anchoredPosition() != upright, c.moved);
        EXPECT_GT(title->screenRect().yMin(), level->screenRect().yMax());
        // The title's card goes with it: behind the title and the subtitle wherever they are.
        const engine::Rect card = titleCard->screenRect();
        EXPECT_GT(card.yMax(), title->screenRect().center().y);
        EXPECT_LT(card.yMin(), subtitle->screenRect().center().y);
    }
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
    // The first battery starts with a little charge of its own.
    const auto delivered = static_cast<int32_t>(charge - scene::tuning::kFirstBatteryStartCharge);
    EXPECT_GT(delivered, 0);
    EXPECT_EQ(UiManager::TotalCoins(), afterPurchase + delivered * station.MoneyValue);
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
    EXPECT_EQ(label->text(),
              std::string("+").append(std::to_string(UnlockManager::Instance->MoneyValue)));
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

// The merge button is part of the upgrade panel: by night the clock hides both, and a press
// where the button stood by day takes nothing.
TEST_F(GameSceneTest, TheMergeButtonGoesWithTheUpgradePanelByNight) {
    buyAPair();
    engine::SceneObject* merge = rig.scene().find("MergeButton");
    ASSERT_NE(merge, nullptr);
    ASSERT_TRUE(merge->activeInHierarchy()) << "two panels of level 1 make a pair";
    const engine::Vector2 where = merge->component<engine::RectTransform>()->screenRect().center();

    TimeController::Instance->currentTime = TimeController::calendarDate + std::chrono::hours(22);
    rig.steps(3);
    ASSERT_FALSE(TimeController::Instance->IsDay());
    EXPECT_FALSE(merge->activeInHierarchy());
    const int32_t coins = UiManager::TotalCoins();
    rig.input.clickMouse(where);
    rig.steps(3);
    EXPECT_EQ(UiManager::TotalCoins(), coins);
    EXPECT_EQ(engine::Prefs::get("MergeUpLevel", 0), 0);
}

// The station's slots where the day camera draws them, in screen pixels: the pads and the
// panels standing on them.
engine::Rect slotsOnScreen() {
    const engine::Camera* camera = engine::Camera::main();
    const auto w = static_cast<float>(engine::Screen::width());
    const auto h = static_cast<float>(engine::Screen::height());
    engine::Vector2 lo{1e9f, 1e9f};
    engine::Vector2 hi{-1e9f, -1e9f};
    for (const engine::Ref<Unlocker>& slot : UnlockManager::Instance->AvilableSlots) {
        const engine::Vector3 c = slot->transform().position();
        for (const float x : {-1.8f, 1.8f}) {
            for (const float y : {0.0f, 4.0f}) {
                for (const float z : {-1.8f, 1.8f}) {
                    const engine::Vector3 v =
                        camera->worldToViewportPoint(c + engine::Vector3{x, y, z});
                    lo = engine::Vector2::min(lo, {v.x * w, v.y * h});
                    hi = engine::Vector2::max(hi, {v.x * w, v.y * h});
                }
            }
        }
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

// The day camera frames the station above the upgrade buttons and the merge button over them,
// whatever the screen's shape: a slot under a button can be neither seen nor watched.
TEST_F(GameSceneTest, TheDayViewKeepsTheSlotsClearOfTheButtonsOnEveryScreen) {
    buyAPair();
    const auto* merge = rig.scene().find("MergeButton")->component<engine::RectTransform>();
    const auto* panel = rig.scene().find("UpgradePanel")->component<engine::RectTransform>();
    ASSERT_TRUE(merge->sceneObject().activeInHierarchy());
    for (const auto& [width, height] : std::initializer_list<std::pair<int, int>>{{844, 390},
                                                                                  {568, 320},
                                                                                  {320, 568},
                                                                                  {390, 844},
                                                                                  {412, 915},
                                                                                  {1024, 768},
                                                                                  {720, 1280}}) {
        SCOPED_TRACE(::testing::Message() << width << "x" << height);
        engine::Screen::set(width, height);
        rig.runFor(3.0);  // the rig glides to its new place
        const engine::Rect slots = slotsOnScreen();
        EXPECT_GT(slots.yMin(), merge->screenRect().yMax());
        EXPECT_GT(slots.yMin(), panel->screenRect().yMax());
        EXPECT_GE(slots.xMin(), 0.0f);
        EXPECT_LE(slots.xMax(), static_cast<float>(width));
    }
}

// Offline, a press on Retry swaps the message for "Checking connection..." until the gate
// gives up on this round (4 to 5.1 s), and the next good probe takes the whole dialog away.
TEST_F(GameSceneTest, RetryShowsTheCheckingStateWhileTheGateProbes) {
    rig.net.script(kProbe, engine::FakeNetBackend::Reply::connectionError());
    launch();
    engine::SceneObject* dialog = rig.scene().find("NoInternetDialog");
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(dialog->activeInHierarchy());
    engine::Transform* bg = dialog->transform().find("NoInternetBg");
    engine::Transform* label = dialog->transform().find("CheckingConnection");
    ASSERT_TRUE(bg != nullptr && label != nullptr);
    engine::SceneObject* message = &bg->sceneObject();
    engine::SceneObject* checking = &label->sceneObject();
    EXPECT_FALSE(checking->activeInHierarchy());

    rig.runFor(1.0);  // the gate's first three probes have failed; it waits now
    const int probes = rig.net.requestCount(kProbe);
    tap("ConnectionRetry");
    EXPECT_TRUE(checking->activeInHierarchy());
    EXPECT_FALSE(message->activeInHierarchy());
    EXPECT_EQ(rig.net.requestCount(kProbe), probes + 1) << "Retry probes at once";
    rig.runFor(3.5);
    EXPECT_TRUE(checking->activeInHierarchy());
    rig.runFor(2.0);
    EXPECT_FALSE(checking->activeInHierarchy());
    EXPECT_TRUE(message->activeInHierarchy());

    tap("ConnectionRetry");
    EXPECT_TRUE(checking->activeInHierarchy());
    rig.net.script(kProbe, engine::FakeNetBackend::Reply::ok(""));
    rig.runFor(5.5);
    EXPECT_FALSE(dialog->activeInHierarchy());
}

// The floating joystick steers the character, who walks only by night: a press by day shows
// no stick, a press by night does, and a drag cut short by the sunrise leaves no push behind.
TEST_F(GameSceneTest, TheJoystickShowsOnlyAtNight) {
    launch();
    play();
    const engine::Vector2 centre{static_cast<float>(engine::Screen::width()) * 0.5f,
                                 static_cast<float>(engine::Screen::height()) * 0.45f};
    auto base = [this] {
        engine::Transform* area =
            UiManager::Instance->allCanvas.playArea->transform().find("JoystickArea/JoystickBase");
        return area != nullptr && area->sceneObject().activeInHierarchy();
    };
    rig.input.pressMouse(centre);
    rig.steps(3);
    EXPECT_FALSE(base()) << "the stick shows by day";
    rig.input.releaseMouse(centre);
    rig.steps(2);

    TimeController::Instance->currentTime = TimeController::calendarDate + std::chrono::hours(22);
    rig.steps(3);
    rig.input.pressMouse(centre);
    rig.input.moveMouse(centre + engine::Vector2{0, 60}, 1);
    rig.steps(4);
    EXPECT_TRUE(base()) << "no stick at night";
    EXPECT_GT(UiManager::Instance->joystick->input.magnitude(), 0.1f);

    // Morning comes under the thumb.
    TimeController::Instance->currentTime =
        TimeController::calendarDate + std::chrono::hours(24 + 8);
    rig.steps(3);
    EXPECT_FALSE(base());
    EXPECT_EQ(UiManager::Instance->joystick->input.magnitude(), 0.0f);
    rig.input.releaseMouse(centre);
    rig.steps(2);
}

// A lesson undone when its phase ends leaves the screen and comes back with the phase: the
// day's "Buy a solar panel" does not stay up at night, nor the night's cable lesson by day.
TEST_F(GameSceneTest, TutorialHintsFollowThePhase) {
    launch();
    play();
    const engine::Label* hint = rig.scene().find("TutorialText")->component<engine::Label>();
    const engine::SceneObject* hand =
        &UiManager::Instance->allCanvas.playArea->transform().find("TutorialHand")->sceneObject();
    EXPECT_EQ(hint->text(), "Tap the screen to speed up the day");
    EXPECT_TRUE(hand->activeSelf());
    auto at = [this](int hours) {
        TimeController::Instance->currentTime =
            TimeController::calendarDate + std::chrono::hours(hours);
        rig.steps(3);
    };
    at(22);
    EXPECT_EQ(hint->text(), "");
    EXPECT_FALSE(hand->activeSelf());
    at(24 + 8);
    EXPECT_EQ(hint->text(), "Tap the screen to speed up the day");
    // Tapped and bought by day: the cable lesson waits for the night, and goes with it.
    tap("UnlockButton");
    rig.runFor(1.5);
    rig.input.clickMouse({static_cast<float>(engine::Screen::width()) * 0.5f,
                          static_cast<float>(engine::Screen::height()) * 0.8f});
    rig.steps(4);
    at(24 + 22);
    EXPECT_EQ(hint->text(), "Night! Walk to a battery and take its cable");
    at(48 + 8);
    EXPECT_EQ(hint->text(), "");
    EXPECT_FALSE(hand->activeSelf());
}

// The pointing hand hangs below the finger and never covers a number: held over the upgrade
// buttons (whose prices and levels it would hide) it stays away; over the open sky it shows.
TEST_F(GameSceneTest, TheTutorialHandNeverCoversADigit) {
    launch();
    play();
    engine::SceneObject* hand =
        UiManager::Instance->allCanvas.playArea->transform().find("TutorialHand/Hand") != nullptr
            ? &UiManager::Instance->allCanvas.playArea->transform()
                   .find("TutorialHand/Hand")
                   ->sceneObject()
            : nullptr;
    ASSERT_NE(hand, nullptr);
    std::vector<engine::Label*> labels;
    rig.scene().allComponents(labels);
    auto coveredDigit = [&]() -> std::string {
        const engine::Rect covered = hand->component<engine::RectTransform>()->screenRect();
        for (const engine::Label* label : labels) {
            const bool digit = label->text().find_first_of("0123456789") != std::string::npos;
            if (digit && label->isActiveAndEnabled() &&
                label->rectTransform()->screenRect().overlaps(covered)) {
                return label->text();
            }
        }
        return "";
    };
    const engine::Vector2 sky{static_cast<float>(engine::Screen::width()) * 0.5f,
                              static_cast<float>(engine::Screen::height()) * 0.55f};
    std::vector<engine::Vector2> points;
    for (const char* name : {"UnlockButton", "BatteryButton", "IncomeButton"}) {
        const engine::Rect r =
            rig.scene().find(name)->component<engine::RectTransform>()->screenRect();
        points.push_back(r.center());
        points.push_back({r.center().x, r.yMax() + 5.0f});  // just above: the hand hangs over it
    }
    for (const engine::Vector2 point : points) {
        SCOPED_TRACE(testing::Message() << point.x << ", " << point.y);
        rig.input.pressMouse(point);
        for (int frame = 0; frame < 20; ++frame) {
            rig.step();
            if (hand->activeInHierarchy()) {
                ASSERT_EQ(coveredDigit(), "");
            }
        }
        // Let go away from the button: nothing is bought, so the lesson (and its hand) stays.
        rig.input.moveMouse(sky);
        rig.input.releaseMouse(sky, 0, 1);
        rig.steps(3);
    }
    rig.input.pressMouse(sky);
    rig.steps(3);
    EXPECT_TRUE(hand->activeInHierarchy());
    EXPECT_EQ(coveredDigit(), "");
    // The fingertip is where the finger is.
    const engine::Rect drawn = hand->component<engine::RectTransform>()->screenRect();
    EXPECT_NEAR(drawn.yMax(), sky.y, drawn.height * 0.05f);
    EXPECT_TRUE(drawn.xMin() < sky.x && sky.x < drawn.xMax());
    rig.input.releaseMouse(sky);
    rig.steps(2);
}

// By night the lesson's hand follows the thumb on the joystick, over the town: it keeps off
// the pay zones' prices floating there as it does off the buttons' numbers.
TEST_F(GameSceneTest, TheTutorialHandLeavesThePayZonesPricesReadableAtNight) {
    launch();
    play();
    tap("UnlockButton");  // bought by day: the night's cable lesson comes at dusk
    rig.runFor(1.5);
    TimeController::Instance->currentTime = TimeController::calendarDate + std::chrono::hours(22);
    rig.steps(10);
    const engine::SceneObject* hand = &UiManager::Instance->allCanvas.playArea->transform()
                                           .find("TutorialHand/Hand")
                                           ->sceneObject();
    std::vector<UnlockButton*> zones;
    rig.scene().allComponents(zones);
    int pressed = 0;
    for (const UnlockButton* zone : zones) {
        const engine::Label* price = zone->unlockText.get();
        if (price == nullptr || !price->isActiveAndEnabled()) {
            continue;
        }
        const engine::Rect r = price->rectTransform()->screenRect();
        const auto w = static_cast<float>(engine::Screen::width());
        const auto h = static_cast<float>(engine::Screen::height());
        // Just above the price: the hand hangs below the fingertip, over it.
        const engine::Vector2 finger{r.center().x, r.yMax() + 5.0f};
        if (finger.x < 0 || finger.x > w || finger.y < 0 || finger.y > h) {
            continue;
        }
        SCOPED_TRACE(price->text());
        ++pressed;
        rig.input.pressMouse(finger);
        for (int frame = 0; frame < 12; ++frame) {
            rig.step();
            if (hand->activeInHierarchy()) {
                EXPECT_FALSE(hand->component<engine::RectTransform>()->screenRect().overlaps(
                    price->rectTransform()->screenRect()));
            }
        }
        rig.input.releaseMouse(finger);
        rig.steps(3);
    }
    EXPECT_GT(pressed, 0) << "no price in sight at dusk";
}

// Winning turns the camera to the lit town, drops confetti, counts the award up from 0 and
// flies coins into the coin bar, which counts from the old total up to the new one.
TEST_F(GameSceneTest, TheWinScreenCelebratesAndCountsTheCoinsIn) {
    launch();
    play();
    const int32_t before = UiManager::TotalCoins();
    LevelManager::Instance->ThisLevel->sceneObject().component<scene::LevelGoal>()->Win();
    EXPECT_EQ(UiManager::TotalCoins(), before) << "the coins come with the success screen";
    const SuccessCanvas* success = UiManager::Instance->allCanvas.success.get();
    for (int i = 0; i < 120 && !success->sceneObject().activeInHierarchy(); ++i) {
        rig.step();
    }
    ASSERT_TRUE(success->sceneObject().activeInHierarchy());
    const int32_t award = success->finalCoins;
    ASSERT_GT(award, 0);
    EXPECT_EQ(UiManager::TotalCoins(), before + award);
    rig.step();
    const auto* celebration = success->sceneObject().component<scene::WinCelebration>();
    ASSERT_NE(celebration, nullptr);
    EXPECT_EQ(celebration->townCamera->priority(), scene::WinCelebration::kTownCameraPriority);
    int confetti = 0;
    for (const auto& piece : celebration->confetti) {
        confetti += piece->sceneObject().activeInHierarchy() ? 1 : 0;
    }
    EXPECT_EQ(confetti, scene::tuning::kConfettiPieces);

    // Counts only rise, from the old total to the new; some coins are seen on their way.
    std::vector<int32_t> bar;
    std::vector<int32_t> shownAward;
    int flying = 0;
    for (double t = 0.0; t < celebration->countSeconds() + 0.2; t += 1.0 / 60.0) {
        bar.push_back(std::stoi(coinText()));
        shownAward.push_back(std::stoi(success->countAdding->text()));
        for (const auto& coin : celebration->coins) {
            flying += coin->sceneObject().activeInHierarchy() ? 1 : 0;
        }
        rig.step();
    }
    EXPECT_EQ(bar.front(), before);
    EXPECT_EQ(bar.back(), before + award);
    EXPECT_TRUE(std::is_sorted(bar.begin(), bar.end()));
    EXPECT_LT(shownAward.front(), award / 4);
    EXPECT_EQ(shownAward.back(), award);
    EXPECT_TRUE(std::is_sorted(shownAward.begin(), shownAward.end()));
    EXPECT_GT(flying, 0);
    for (const auto& coin : celebration->coins) {
        EXPECT_FALSE(coin->sceneObject().activeInHierarchy()) << "a coin still flies";
    }
    // The tweens the award started on the bar are over; the count stays.
    rig.runFor(1.0);
    EXPECT_EQ(coinText(), std::to_string(before + award));
}

// The settings screen has its own opaque card, so the home screen does not show through.
TEST_F(GameSceneTest, TheSettingsScreenHasItsOwnPanel) {
    launch();
    rig.runFor(1.2);
    tap("SettingsButton");
    const engine::SceneObject* card = rig.scene().find("SettingsPanel");
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->component<engine::Image>()->color.a, 1.0f);
    const engine::Rect panel = card->component<engine::RectTransform>()->screenRect();
    for (const char* name : {"SoundButton", "VibrationButton", "CloseButton"}) {
        const engine::Rect r =
            rig.scene().find(name)->component<engine::RectTransform>()->screenRect();
        EXPECT_TRUE(panel.contains(r.min()) && panel.contains(r.max() - engine::Vector2{1, 1}))
            << name;
    }
    // PLAY and the level behind it are covered by the card.
    for (const char* name : {"PlayButton", "LevelTxt"}) {
        const engine::Rect r =
            rig.scene().find(name)->component<engine::RectTransform>()->screenRect();
        EXPECT_TRUE(panel.contains(r.center())) << name;
    }
}

// Each switch shows its icon beside the caption; a switch turned off greys its face, fades its
// icon and caption and strikes the icon through, and turning it on again undoes all of it.
TEST_F(GameSceneTest, SettingsSwitchesShowTheirIconAndLookOffWhenOff) {
    using Icon = engine::UiShape::Icon;
    launch();
    rig.runFor(1.2);
    const auto* gear = rig.scene().find("SettingsIcon")->component<engine::Image>();
    EXPECT_EQ(gear->shape.kind, engine::UiShape::Kind::Icon);
    EXPECT_EQ(gear->shape.icon, Icon::Settings);
    tap("SettingsButton");
    struct Case {
        const char* button;
        const char* icon;
        Icon shape;
        const char* off;
    };
    for (const Case& c :
         {Case{"SoundButton", "SoundIcon", Icon::Sound, "Sound: Off"},
          Case{"VibrationButton", "VibrationIcon", Icon::Vibration, "Vibration: Off"}}) {
        SCOPED_TRACE(c.button);
        engine::Transform& button = rig.scene().find(c.button)->transform();
        const auto* face = button.sceneObject().component<engine::Image>();
        const auto* icon = button.find(c.icon)->sceneObject().component<engine::Image>();
        const auto* caption = button.find("Text")->sceneObject().component<engine::Label>();
        const engine::SceneObject& strike = button.find(c.icon)->find("Strike")->sceneObject();
        ASSERT_EQ(icon->shape.kind, engine::UiShape::Kind::Icon);
        EXPECT_EQ(icon->shape.icon, c.shape);
        const engine::Rect iconRect = icon->rectTransform()->screenRect();
        const engine::Rect textRect = caption->rectTransform()->screenRect();
        EXPECT_TRUE(face->rectTransform()->screenRect().contains(iconRect.center()));
        EXPECT_LE(iconRect.xMax(), textRect.xMin() + 0.5f)
            << "the icon stands clear of the caption";
        const engine::Color onFace = face->color;
        EXPECT_FALSE(strike.activeInHierarchy());
        EXPECT_EQ(icon->color.a, 1.0f);

        tap(c.button);
        EXPECT_EQ(caption->text(), c.off);
        EXPECT_TRUE(strike.activeInHierarchy());
        EXPECT_LT(face->color.r + face->color.g + face->color.b,
                  onFace.r + onFace.g + onFace.b - 0.3f)
            << "the face greys";
        EXPECT_LT(icon->color.a, 0.7f);
        EXPECT_LT(caption->color.a, 0.7f);

        tap(c.button);
        EXPECT_FALSE(strike.activeInHierarchy());
        EXPECT_EQ(face->color, onFace);
        EXPECT_EQ(icon->color.a, 1.0f);
    }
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
    engine::Prefs::set(UiManager::LvlDisplay, 16);
    launch();
    ASSERT_NE(rig.scene().find("GateHedge"), nullptr) << "the gate stands until paid";
    ASSERT_EQ(rig.scene().find("Drum_L16"), nullptr);
    engine::Prefs::set("Drum_L16", 1);
    engine::Prefs::set("Gate_L16", 1);
    launch();
    EXPECT_EQ(rig.scene().find("GateHedge"), nullptr);
    ASSERT_NE(rig.scene().find("Gate_L16"), nullptr);
    const engine::SceneObject* drum = rig.scene().find("Drum_L16");
    ASSERT_NE(drum, nullptr);
    std::vector<RopEnd*> ends;
    drum->componentsInChildren(ends);
    EXPECT_FALSE(ends.empty());
    for (const RopEnd* end : ends) {
        EXPECT_TRUE(end->ropLighting) << "a spare end without its cable";
    }
    EXPECT_EQ(LevelManager::Instance->ThisLevel->sceneObject().name(), "LEVEL_16");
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
