/*
 * Runs a UiManager inside a small scene on a headless rig and checks its game states, countdown,
 * win and loss waits, slow motion, restart, retry counter, coin bar and first touch. Listeners
 * installed by the scene builder count their calls in FlowScene, so a test drives the manager,
 * steps frames and compares those counts, the labels and the stored prefs. The builder runs again
 * on each scene reload and fills the same FlowScene, whose pointers then lead to the new objects.
 * Time scale outlives a single rig, so tests that change it put it back to 1.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "FlowScene.h"
#include "GameRig.h"
#include "engine/core/Time.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/flow/LevelPassFail.h"

namespace {

// Seconds of real time from the call until `done` holds, in 1/60 s frames.
template <class Done>
double SecondsUntil(testsupport::GameRig& rig, Done done,
                    float frame = engine::HeadlessRunner::kFrame60) {
    // The clock adds up the real frame length, not scaled game time, so waits under a slowed time
    // scale come out longer. A condition that already holds gives 0. One that never holds ends the
    // loop at about 10 s, which is beyond the upper bounds the callers check, so a hang shows up
    // as a failed expectation.
    double elapsed = 0.0;
    while (!done() && elapsed < 10.0) {
        rig.step(frame);
        elapsed += frame;
    }
    return elapsed;
}

class UiManagerTest : public ::testing::Test {
  protected:
    // Called by each test rather than from SetUp, so that a test can store prefs or switch on
    // touch before the scene is built. The one step lets the manager go through its first frame.
    void load() {
        rig.load([this](engine::Scene& s) { scene.build(s); });
        rig.step();
    }
    // The time scale is static engine state: a test that stopped halfway through a slow-motion
    // pulse would otherwise slow the tests after it.
    void TearDown() override { engine::Time::setTimeScale(1.0f); }

    // Declared before the scene record, so it is destroyed after it. The load callback keeps a
    // pointer to the fixture and is used again on reloads, so both members have to last for the
    // whole test.
    testsupport::GameRig rig;
    FlowScene scene;
};

TEST_F(UiManagerTest, QueriesFollowTheState) {
    struct Case {
        GameState state;
        bool playing;
        bool closed;
        bool notPlayAndClosed;
    };
    // BeforePlay answers false to all three queries, so NotPlayAndClosed is not simply the
    // negation of the other two: it holds for Splash, Win and Loss.
    const Case cases[] = {
        {GameState::Splash, false, false, true}, {GameState::BeforePlay, false, false, false},
        {GameState::Play, true, false, false},   {GameState::Closed, false, true, false},
        {GameState::Win, false, false, true},    {GameState::Loss, false, false, true},
    };
    load();
    for (const Case& c : cases) {
        // Written straight to the field, which skips the entry listeners and the win and loss
        // sequences that SetStateOfGame would start.
        scene.ui->stGame = c.state;
        SCOPED_TRACE(static_cast<int>(c.state));
        EXPECT_EQ(UiManager::IsPlaying(), c.playing);
        EXPECT_EQ(UiManager::ClosedGamePlay(), c.closed);
        EXPECT_EQ(UiManager::NotPlayAndClosed(), c.notPlayAndClosed);
    }
}

TEST_F(UiManagerTest, StatePropertyRunsTheEntryListenersAndRejectsUnknownStates) {
    load();
    UiManager& ui = *scene.ui;
    ui.SetStateOfGame(GameState::Splash);
    ui.SetStateOfGame(GameState::BeforePlay);
    // Closed adds to none of the three counters; the sum of 3 at the end comes from one entry each
    // into Splash, BeforePlay and Play.
    ui.SetStateOfGame(GameState::Closed);
    EXPECT_EQ(scene.splashCalls, 1);
    EXPECT_EQ(scene.beforePlayCalls, 1);
    EXPECT_EQ(scene.playCalls, 0);
    ui.SetStateOfGame(GameState::Play);
    EXPECT_EQ(scene.playCalls, 1);
    EXPECT_EQ(ui.StateOfGame(), GameState::Play);

    EXPECT_THROW(ui.SetStateOfGame(static_cast<GameState>(6)), std::out_of_range);
    EXPECT_THROW(ui.SetStateOfGame(static_cast<GameState>(-1)), std::out_of_range);
    // A rejected value must leave no trace: the state is still Play and no listener has run again.
    EXPECT_EQ(ui.StateOfGame(), GameState::Play);
    EXPECT_EQ(scene.splashCalls + scene.beforePlayCalls + scene.playCalls, 3);
}

TEST_F(UiManagerTest, FreshInstallStartsWithDefaults) {
    load();
    EXPECT_EQ(scene.coinLabel->text(), "10000");
    // The default passed here is 0, so reading 1 shows that the start itself stored the value.
    EXPECT_EQ(engine::Prefs::get("Times", 0), 1);
    EXPECT_EQ(LevelManager::LevelIndex(), 0);
    EXPECT_EQ(LevelManager::LevelDisplay(), 1);
    EXPECT_EQ(engine::Time::targetFrameRate(), 60);
    EXPECT_EQ(scene.ui->StateOfGame(), GameState::Splash);
}

TEST_F(UiManagerTest, RestartReloadsAndPlaysWithoutInput) {
    // Stored before load() because the manager reads the total while starting; 1234 differs from
    // the fresh-install 10000, so the label shows which one was used.
    engine::Prefs::set("Coins", 1234);
    load();
    // A handle is kept instead of a pointer, since the reload destroys this manager and the handle
    // can still be asked whether its object is alive.
    const engine::HandleId first = scene.ui->handleId();
    scene.ui->RestartGame();
    // The request to play travels through the prefs because the manager that received it does not
    // survive the reload. The new manager reads the flag in its first frame and clears it, or each
    // later load would start playing as well.
    EXPECT_EQ(engine::Prefs::get("RestartGame", 0), 1);
    rig.step();  // the reload happens at the end of this frame
    ASSERT_EQ(scene.builds, 2);
    EXPECT_FALSE(first.alive());
    rig.step();  // the new manager's first frame step
    EXPECT_EQ(engine::Prefs::get("RestartGame", 0), 0);
    EXPECT_TRUE(UiManager::IsPlaying());
    EXPECT_EQ(scene.beforePlayCalls, 1);
    EXPECT_EQ(scene.playCalls, 1);
    EXPECT_EQ(scene.coinLabel->text(), "1234");

    // A plain reload afterwards does not play again.
    scene.ui->HomeScreenLoad();
    rig.steps(3);
    EXPECT_EQ(scene.builds, 3);
    EXPECT_EQ(scene.playCalls, 1);
    EXPECT_EQ(scene.ui->StateOfGame(), GameState::Splash);
    EXPECT_EQ(engine::Prefs::get("Coins", 0), 1234);
}

// The countdown numbers go through the text pop, which drops a number while it still plays:
// with the eased countdown, "3" stands for about 0.55 s and "2" until about 1.27 s.
TEST(UiManagerCountdown, ShowsNumbersThroughTheTextPop) {
    struct Case {
        float popSeconds;
        std::vector<std::string> shown;
    };
    // A 0.5 s pop is over before "2" arrives at about 0.55 s, so all three numbers appear. A 1.5 s
    // pop is still running when "2" arrives and when it gives way at about 1.27 s, so "2" is lost
    // and "1" follows "3".
    const Case cases[] = {{0.5f, {"3", "2", "1"}}, {1.5f, {"3", "1"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.popSeconds);
        testsupport::GameRig localRig;
        FlowScene local;
        local.waitToStart = true;
        local.popSeconds = c.popSeconds;
        localRig.load([&local](engine::Scene& s) { local.build(s); });
        localRig.step();
        // Starts at -1 to tell "the extra calls never ran" from 0, which means they ran before the
        // play listeners.
        int playCallsAtExtra = -1;
        local.ui->levelStartExtraCalls += [&] { playCallsAtExtra = local.playCalls; };

        local.ui->Play();
        EXPECT_EQ(local.beforePlayCalls, 1);
        std::vector<std::string> shown;
        // Read after Play(), so that just the numbers written during the steps below are
        // collected, not the text the label held before.
        uint32_t revision = local.popLabel->revision();
        double elapsed = 0.0;
        while (local.playCalls == 0 && elapsed < 5.0) {
            EXPECT_FALSE(UiManager::IsPlaying());
            EXPECT_FALSE(UiManager::NotPlayAndClosed());
            localRig.step();
            elapsed += engine::HeadlessRunner::kFrame60;
            if (local.popLabel->revision() != revision) {
                revision = local.popLabel->revision();
                shown.push_back(local.popLabel->text());
            }
        }
        // The tolerance of 0.02 s is a little more than one frame of about 0.0167 s.
        EXPECT_NEAR(elapsed, 3.0, 0.02);
        EXPECT_EQ(shown, c.shown);
        EXPECT_TRUE(UiManager::IsPlaying());
        EXPECT_EQ(playCallsAtExtra, 0);
        // Another second of frames shows that the finished countdown does not enter play a second
        // time.
        localRig.steps(60);
        EXPECT_EQ(local.playCalls, 1);
    }
}

TEST_F(UiManagerTest, PlayWithoutCountdownEntersPlayAtOnce) {
    load();
    scene.ui->Play();
    EXPECT_TRUE(UiManager::IsPlaying());
    EXPECT_EQ(scene.beforePlayCalls, 1);
    EXPECT_EQ(scene.playCalls, 1);
}

TEST_F(UiManagerTest, SlowMotionPulseRunsInScaledTime) {
    load();
    scene.ui->SlowFastTime(true);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    // One physics step (at most 0.02 s plus a frame), then 0.3 s.
    const double toSlow = SecondsUntil(rig, [] { return engine::Time::timeScale() != 1.0f; });
    // The upper bound is 0.3 + 0.02 + 2/60, about 0.353 s: the wait, one physics step and two
    // frames of rounding.
    EXPECT_GT(toSlow, 0.3);
    EXPECT_LT(toSlow, 0.3 + 0.02 + 2 * engine::HeadlessRunner::kFrame60);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.45f);
    // One physics step and one second, both scaled by 0.45: about 2.27 real seconds.
    const double slow = SecondsUntil(rig, [] { return engine::Time::timeScale() == 1.0f; });
    // One scaled second at 0.45 lasts 1 / 0.45, about 2.22 real seconds; with the physics step it
    // is 1.02 / 0.45, about 2.27, and 0.1 s is left for frame rounding.
    EXPECT_GT(slow, 1.0 / 0.45);
    EXPECT_LT(slow, 1.02 / 0.45 + 0.1);

    // Each call is a pulse of its own.
    scene.ui->SlowFastTime(true);
    EXPECT_LT(SecondsUntil(rig, [] { return engine::Time::timeScale() != 1.0f; }), 0.4);

    // false restores at once.
    scene.ui->SlowFastTime(false);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST(UiManagerSequences, WinAndLossWaitTheirTime) {
    struct Case {
        GameState state;
        float wait;
        float timeScale;
        float frame;
        double earliest;  // real seconds
        double latest;
    };
    const float frame = engine::HeadlessRunner::kFrame60;
    // Short frames spread the physics steps (one per four frames), so that waiting for them
    // shows: a win needs two physics steps, a loss only the end of the frame.
    const float shortFrame = 0.005f;
    // At half speed the waits double in real time, and a physics step takes 0.04 s instead of 0.02
    // s. In the zero-wait rows a loss takes exactly two short frames, 0.01 s, while a win needs
    // more than 0.025 s, so mixing up the two kinds of wait fails.
    const Case cases[] = {
        {GameState::Win, 1.0f, 1.0f, frame, 1.0, 1.0 + 2 * (0.02 + frame) + frame},
        {GameState::Loss, 1.0f, 1.0f, frame, 1.0, 1.0 + 2 * frame},
        {GameState::Win, 1.0f, 0.5f, frame, 2.0, 2.0 + 2 * (0.04 + frame) + frame},
        {GameState::Loss, 1.0f, 0.5f, frame, 2.0, 2.0 + 2 * frame},
        {GameState::Win, 0.0f, 1.0f, shortFrame, 0.02 + shortFrame, 0.05},
        {GameState::Loss, 0.0f, 1.0f, shortFrame, 2 * shortFrame - 1e-4, 2 * shortFrame + 1e-4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.state)) + " wait " + std::to_string(c.wait) +
                     " scale " + std::to_string(c.timeScale));
        testsupport::GameRig localRig;
        FlowScene local;
        local.timer = c.wait;
        localRig.load([&local](engine::Scene& s) { local.build(s); });
        localRig.step();
        // Set after the first step, so the start runs at normal speed and just the sequence is
        // slowed.
        engine::Time::setTimeScale(c.timeScale);
        local.ui->SetStateOfGame(c.state);
        const int* calls = c.state == GameState::Win ? &local.winCalls : &local.failCalls;
        const double seconds = SecondsUntil(
            localRig, [calls] { return *calls > 0; }, c.frame);
        EXPECT_GT(seconds, c.earliest - 1e-6);
        EXPECT_LT(seconds, c.latest);
        // The sum also covers the other counter, so a win that called the fail listeners too would
        // be caught.
        EXPECT_EQ(local.winCalls + local.failCalls, 1);
        // These cases run without the fixture's TearDown, so the loop restores the scale itself
        // before the next rig starts.
        engine::Time::setTimeScale(1.0f);
    }
}

TEST_F(UiManagerTest, LevelEndsOnceAndOnlyFromPlay) {
    load();
    LevelPassFail& passFail = scene.levelObjects[0]->sceneObject().addComponent<LevelPassFail>();
    passFail.ExplicitWin();  // Splash: nothing
    EXPECT_EQ(scene.ui->StateOfGame(), GameState::Splash);

    scene.ui->Play();
    passFail.ExplicitWin();
    EXPECT_EQ(scene.ui->StateOfGame(), GameState::Win);
    EXPECT_FLOAT_EQ(scene.ui->Timer(), 1.0f);
    // The state is already Win, so neither call may start a sequence; the 2 s run is longer than
    // the 1 s wait and would let a second one finish and be counted.
    passFail.ExplicitWin();
    passFail.ExplicitFail();
    rig.runFor(2.0);
    EXPECT_EQ(scene.winCalls, 1);
    EXPECT_EQ(scene.failCalls, 0);

    // The property itself does not guard: two Win entries run two sequences.
    scene.ui->SetStateOfGame(GameState::Win);
    scene.ui->SetStateOfGame(GameState::Win);
    rig.runFor(2.0);
    // One call from the level's end above plus two from the unguarded entries.
    EXPECT_EQ(scene.winCalls, 3);
}

TEST_F(UiManagerTest, RetryCounterPressesTheCoinBarButtonOnce) {
    load();
    scene.ui->CheckRetries();
    EXPECT_EQ(scene.buttonClicks, 0);
    scene.ui->SetTries();
    scene.ui->SetTries();
    EXPECT_EQ(engine::Prefs::get("Tries", 0), 2);
    scene.ui->CheckRetries();
    EXPECT_EQ(scene.buttonClicks, 1);
    // The default of -1 tells a stored 0 from a missing key: the counter is reset by the press,
    // which is why the next check does not press again.
    EXPECT_EQ(engine::Prefs::get("Tries", -1), 0);
    scene.ui->CheckRetries();
    EXPECT_EQ(scene.buttonClicks, 1);
}

TEST_F(UiManagerTest, CoinBarShowsTheTotalWhenItBecomesActive) {
    load();
    UiManager::SetTotalCoins(77);
    engine::SceneObject& bar = *rig.scene().find("CoinBar");
    // Changing the total does not touch the label; it catches up when the bar is switched on. The
    // bar is already active, so it has to be switched off first.
    EXPECT_EQ(scene.coinLabel->text(), "10000");
    bar.setActive(false);
    bar.setActive(true);
    EXPECT_EQ(scene.coinLabel->text(), "77");
}

// The coin bar counts from the amount it shows to the new one: frame by frame, every text is
// a whole amount between the two (a text tween from "10000" to "8500" showed "80000" and
// "85000" on the way), and it ends on the new amount. A new count starts from what is shown.
TEST_F(UiManagerTest, CoinBarCountsThroughAmountsBetweenTheTwoOnly) {
    struct Case {
        const char* name;
        int32_t from;
        int32_t to;
        float seconds;
    };
    const Case cases[] = {
        {"a purchase to fewer digits", 10000, 8500, 0.5f},
        {"income to more digits", 950, 12040, 1.0f},
        {"down to nothing", 120, 0, 0.5f},
        {"at once", 700, 650, 0.0f},
    };
    load();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The label text is the count's starting point, so writing it here sets where the count
        // begins, whatever total is stored.
        scene.coinLabel->setText(std::to_string(c.from));
        scene.ui->SetCoinTextPlayArea(c.to, c.seconds);
        const int32_t low = std::min(c.from, c.to);
        const int32_t high = std::max(c.from, c.to);
        int32_t last = c.from;
        // Three frames beyond the duration let the count finish: 33 frames for 0.5 s, 63 for 1 s
        // and 3 for the immediate change.
        for (int frame = 0; frame < static_cast<int>(c.seconds * 60.0f) + 3; ++frame) {
            rig.step();
            const std::string& text = scene.coinLabel->text();
            const int32_t shown = std::stoi(text);
            // Converting back and comparing rejects leading zeros and trailing characters, which
            // std::stoi alone would accept.
            EXPECT_EQ(std::to_string(shown), text) << "frame " << frame;
            EXPECT_GE(shown, low) << "frame " << frame << ": " << text;
            EXPECT_LE(shown, high) << "frame " << frame << ": " << text;
            // Amounts may repeat between frames but must not move away from the target.
            EXPECT_TRUE(c.to < c.from ? shown <= last : shown >= last) << "frame " << frame;
            last = shown;
        }
        EXPECT_EQ(scene.coinLabel->text(), std::to_string(c.to));
    }
    // A purchase during a count starts from the amount on show, not from the count's start.
    scene.coinLabel->setText("10000");
    scene.ui->SetCoinTextPlayArea(20000, 1.0f);
    rig.steps(30);
    const int32_t midway = std::stoi(scene.coinLabel->text());
    scene.ui->SetCoinTextPlayArea(500, 1.0f);
    rig.step();
    EXPECT_LE(std::stoi(scene.coinLabel->text()), midway);
    EXPECT_GE(std::stoi(scene.coinLabel->text()), 500);
    // With the step above this makes 71 frames, about 1.18 s, enough for the 1 s count to end.
    rig.steps(70);
    EXPECT_EQ(scene.coinLabel->text(), "500");
}

// A pressable element at `centre` (screen pixels) on a full-screen canvas.
engine::Button& PressableAt(engine::Scene& s, std::string_view name, engine::Vector2 centre) {
    engine::SceneObject& canvas = s.createObject(std::string(name) + "Canvas");
    canvas.addComponent<engine::Canvas>();
    engine::SceneObject& object = s.createObject(name, &canvas.transform());
    auto& rect = object.addComponent<engine::RectTransform>();
    rect.sizeDelta = {100, 100};
    // Anchored positions are measured from the middle of a 720 x 1280 screen, so pixel (200, 200)
    // becomes (-160, -440). The 100 x 100 element then covers pixels 150 to 250 on both axes.
    rect.setAnchoredPosition({centre.x - 360.0f, centre.y - 640.0f});
    object.addComponent<engine::Image>();
    return object.addComponent<engine::Button>();
}

TEST_F(UiManagerTest, FirstTouchOnADraggableElementPressesTheCoinBarButtonOnce) {
    rig.input.setTouchSupported(true);
    // Loads through the rig directly because the two extra elements have to be part of the scene;
    // they differ in their place and in the "UiDrag" tag that the check looks for.
    rig.load([this](engine::Scene& s) {
        scene.build(s);
        PressableAt(s, "Plain", {200, 200});
        PressableAt(s, "Drag", {500, 900}).sceneObject().setTag("UiDrag");
    });
    rig.step();
    scene.ui->SetForFirstCall();  // no touch

    rig.input.beginTouch(0, {200, 200});
    rig.step();
    scene.ui->SetForFirstCall();  // over an element, but not a draggable one
    rig.input.endTouch(0, {200, 200});
    rig.step();
    EXPECT_EQ(scene.buttonClicks, 0);
    EXPECT_FALSE(scene.ui->startMove);

    // The first finger was lifted before this one goes down, so the touch on the tagged element is
    // the only one active.
    rig.input.beginTouch(1, {500, 900});
    rig.step();
    scene.ui->SetForFirstCall();
    EXPECT_EQ(scene.buttonClicks, 1);
    EXPECT_TRUE(scene.ui->startMove);
    rig.step();
    // The finger is still down on the same element, but startMove is already set, so the button is
    // not pressed again.
    scene.ui->SetForFirstCall();
    EXPECT_EQ(scene.buttonClicks, 1);
}

}  // namespace
