#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "GameRig.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/net/FakeNetBackend.h"
#include "engine/net/Network.h"
#include "game/flow/CheckConnection.h"

namespace {

// A loopback address the fake backend answers for; nothing leaves the process.
constexpr const char* kProbe = "http://127.0.0.1:9/probe";
constexpr float kFrame = 1.0f / 60.0f;

// The gate with its dialog (hidden) and the dialog's two states. Unscripted, the fake backend
// answers every request with a connection error: the device is offline.
class CheckConnectionTest : public ::testing::Test {
  protected:
    void SetUp() override { engine::Network::setProbeUrl(kProbe); }
    void TearDown() override { engine::Network::setProbeUrl(""); }

    void load() {
        rig.load([this](engine::Scene& s) {
            dialog = &s.createObject("NoInternetDialog");
            checking = &s.createObject("Checking", &dialog->transform());
            background = &s.createObject("NoInternetBg", &dialog->transform());
            dialog->setActive(false);
            gate = &s.createObject("Gate").addComponent<CheckConnection>();
            gate->NoInternetDialog = dialog;
            gate->CheckingConnection = checking;
            gate->NoInternetBg = background;
        });
    }

    int probes() const { return rig.net.requestCount(kProbe); }

    // Steps frames and notes the frame number of every frame in which a probe went out.
    std::vector<int> framesWithProbes(int frames) {
        std::vector<int> out;
        for (int f = 1; f <= frames; ++f) {
            const int before = probes();
            rig.step(kFrame);
            if (probes() > before) {
                out.push_back(f);
            }
        }
        return out;
    }

    testsupport::GameRig rig;
    engine::SceneObject* dialog = nullptr;
    engine::SceneObject* checking = nullptr;
    engine::SceneObject* background = nullptr;
    CheckConnection* gate = nullptr;
};

TEST_F(CheckConnectionTest, OfflineRetriesTwiceAtOnceThenEveryFiveSecondsAndAFrame) {
    load();
    const std::vector<int> sent = framesWithProbes(1000);
    ASSERT_GE(sent.size(), 5u);
    // The first probe goes out in the first frame; each failure answers a frame later.
    EXPECT_EQ(sent[0], 1);
    EXPECT_EQ(sent[1], 2);
    EXPECT_EQ(sent[2], 3);
    EXPECT_TRUE(dialog->activeSelf());
    for (size_t i = 3; i < sent.size(); ++i) {
        SCOPED_TRACE(i);
        const float gapSeconds = static_cast<float>(sent[i] - sent[i - 1]) * kFrame;
        // Five seconds of game time after the end of the failing frame, plus the reply frame.
        EXPECT_GE(gapSeconds, 5.0f + kFrame);
        EXPECT_LE(gapSeconds, 5.0f + 3 * kFrame);
    }
}

// A retry the player asks for sends a probe at once, unless one is on its way; its failure
// starts a fresh wait, so the probes stay one at a time.
TEST_F(CheckConnectionTest, ARetryProbesAtOnceAndKeepsOneProbeAtATime) {
    load();
    rig.runFor(1.0);  // three failures: the gate now waits
    const int before = probes();
    gate->ProbeNow();
    gate->ProbeNow();
    rig.steps(2, kFrame);
    EXPECT_EQ(probes(), before + 1);
    const std::vector<int> sent = framesWithProbes(400);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_GE(static_cast<float>(sent[0]) * kFrame, 5.0f);

    rig.net.script(kProbe, engine::FakeNetBackend::Reply::ok(""));
    rig.runFor(6.0);
    ASSERT_FALSE(dialog->activeSelf());
    const int online = probes();
    gate->ProbeNow();
    rig.steps(3, kFrame);
    EXPECT_EQ(probes(), online);
}

TEST_F(CheckConnectionTest, GoingOnlineHidesTheDialogAndEndsTheProbing) {
    load();
    rig.runFor(3.0);
    ASSERT_TRUE(dialog->activeSelf());
    const int before = probes();
    rig.net.script(kProbe, engine::FakeNetBackend::Reply::ok(""));
    rig.runFor(6.0);
    EXPECT_EQ(probes(), before + 1);
    EXPECT_FALSE(dialog->activeSelf());
    rig.runFor(20.0);
    EXPECT_EQ(probes(), before + 1);
}

TEST_F(CheckConnectionTest, OnlineAtLaunchProbesOnceAndNeverShowsTheDialog) {
    rig.net.script(kProbe, engine::FakeNetBackend::Reply::ok("<html>"));
    load();
    bool everShown = false;
    for (int f = 0; f < 1200; ++f) {
        rig.step(kFrame);
        everShown = everShown || dialog->activeSelf();
    }
    EXPECT_FALSE(everShown);
    EXPECT_EQ(probes(), 1);
}

TEST_F(CheckConnectionTest, AnErrorStatusCountsAsOffline) {
    rig.net.script(kProbe, engine::FakeNetBackend::Reply::status(503));
    load();
    rig.steps(3);
    EXPECT_TRUE(dialog->activeSelf());
}

TEST_F(CheckConnectionTest, DialogButtonRestoresTheNoInternetStateAndDoesNotQuit) {
    load();
    rig.steps(5);
    ASSERT_TRUE(dialog->activeSelf());
    // What the scene's button shows when pressed: the checking state.
    checking->setActive(true);
    background->setActive(false);
    gate->QuitGame();
    rig.runFor(3.95);
    EXPECT_TRUE(checking->activeSelf());
    EXPECT_FALSE(background->activeSelf());
    rig.runFor(1.25);
    EXPECT_FALSE(checking->activeSelf());
    EXPECT_TRUE(background->activeSelf());
    EXPECT_FALSE(rig.engine().quitRequested());
    EXPECT_EQ(rig.scene().firstComponent<CheckConnection>(), gate);
}

TEST_F(CheckConnectionTest, ReachabilityTextIsLoggedBeforeItIsRead) {
    load();
    engine::LogCapture log;
    engine::Network::setReachability(engine::Reachability::ViaCarrier);
    gate->CheckUpdate();
    engine::Network::setReachability(engine::Reachability::ViaLocalArea);
    gate->CheckUpdate();
    EXPECT_EQ(log.lines(), (std::vector<std::string>{
                               "Internet : ", "Internet : Reachable via carrier data network."}));
}

}  // namespace
