// Coming back: time away and a new calendar day pay on the next launch, once, shown on the
// "Welcome back" card, and what they need is saved with the progress.
#include <gtest/gtest.h>

#include <memory>

#include "GameRig.h"
#include "engine/core/WallClock.h"
#include "engine/net/Network.h"
#include "engine/prefs/Prefs.h"
#include "game/flow/UiManager.h"
#include "scene/GameScene.h"
#include "scene/behaviours/WelcomeBack.h"
#include "scene/tuning/Tuning.h"

namespace {

using scene::WelcomeBack;

constexpr const char* kProbe = "http://127.0.0.1:9/probe";
constexpr int64_t kHour = 3600;
constexpr int64_t kDay = 24 * kHour;

int64_t gNow = 0;
int64_t fakeNow() {
    return gNow;
}

// One launch of the game: a whole engine on the progress the last one left.
class Launch {
  public:
    explicit Launch(const engine::MemoryPrefsStore* carried) {
        if (carried != nullptr) {
            rig_.prefs = *carried;
        }
        engine::Network::setProbeUrl(kProbe);
        rig_.net.script(kProbe, engine::FakeNetBackend::Reply::ok(""));
        rig_.load(&scene::GameScene::Build, scene::GameScene::kNumber);
        rig_.steps(3);
    }
    void reload() {
        rig_.load(&scene::GameScene::Build, scene::GameScene::kNumber);
        rig_.steps(3);
    }
    WelcomeBack& welcome() { return *rig_.scene().firstComponent<WelcomeBack>(); }
    const engine::MemoryPrefsStore& prefs() const { return rig_.prefs; }
    testsupport::GameRig& rig() { return rig_; }

  private:
    testsupport::GameRig rig_;
};

class WelcomeBackTest : public ::testing::Test {
  protected:
    void SetUp() override { engine::WallClock::setSource(&fakeNow); }
    void TearDown() override { engine::WallClock::setSource(nullptr); }
};

TEST_F(WelcomeBackTest, TimeAwayAndANewDayPayOnceALaunchAndSurviveAReload) {
    gNow = 20000 * kDay + 10 * kHour;
    auto first = std::make_unique<Launch>(nullptr);
    EXPECT_FALSE(first->welcome().shown()) << "a first launch has no time away";
    const int32_t coins = UiManager::TotalCoins();
    EXPECT_EQ(engine::Prefs::get(WelcomeBack::kSeenKey, 0), gNow / 60);
    engine::MemoryPrefsStore kept = first->prefs();
    first.reset();

    // Two hours later the same day: time away only.
    gNow += 2 * kHour;
    auto second = std::make_unique<Launch>(&kept);
    const int64_t away = WelcomeBack::awayCoins(2 * kHour, scene::tuning::kStartIncome);
    EXPECT_GT(away, 0);
    EXPECT_TRUE(second->welcome().shown());
    EXPECT_EQ(second->welcome().awayText(),
              "+" + std::to_string(away) + " while away (2 h 00 min)");
    EXPECT_TRUE(second->welcome().dailyText().empty()) << "the same day pays no daily reward";
    EXPECT_EQ(UiManager::TotalCoins(), coins + away);
    // A reload within the launch pays nothing more.
    second->reload();
    EXPECT_FALSE(second->welcome().shown());
    EXPECT_EQ(UiManager::TotalCoins(), coins + away);
    second->rig().runFor(second->welcome().seconds + 0.5);
    kept = second->prefs();
    second.reset();

    // A day and more later: time away up to its cap, and the day's reward.
    gNow += kDay + 10 * kHour;
    auto third = std::make_unique<Launch>(&kept);
    const int64_t capped =
        WelcomeBack::awayCoins(scene::tuning::kAwayFullHours * kHour, scene::tuning::kStartIncome);
    const int64_t daily = WelcomeBack::dailyCoins(scene::tuning::kStartIncome);
    EXPECT_EQ(third->welcome().awayText(),
              "+" + std::to_string(capped) + " while away (3 h 00 min)");
    EXPECT_EQ(third->welcome().dailyText(), "Daily reward: +" + std::to_string(daily));
    EXPECT_EQ(UiManager::TotalCoins(), coins + away + capped + daily);
}

TEST_F(WelcomeBackTest, WithoutAClockNothingIsPaidOrSaved) {
    engine::WallClock::setSource(nullptr);
    Launch launch(nullptr);
    EXPECT_FALSE(launch.welcome().shown());
    EXPECT_FALSE(engine::Prefs::has(WelcomeBack::kSeenKey));
}

TEST(WelcomeBackCoins, AwayPaysHalfTheStationsRateUpToItsCap) {
    constexpr int64_t kFull = scene::tuning::kAwayFullHours * kHour;
    struct Case {
        int64_t seconds;
        int64_t coins;
    };
    constexpr int64_t kPerFull = int64_t{1000} * scene::tuning::kAwayCharges;
    const Case cases[] = {
        {0, 0},
        {scene::tuning::kAwayLeastMinutes * 60 - 1, 0},
        {kFull / 2, kPerFull / 2},
        {kFull, kPerFull},
        {kFull * 40, kPerFull},
        {-kHour, 0},  // a clock set back pays nothing
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WelcomeBack::awayCoins(c.seconds, 1000), c.coins) << c.seconds << " s away";
    }
    EXPECT_EQ(WelcomeBack::awayCoins(kFull, INT32_MAX), INT32_MAX) << "clamped, never wrapped";
}

}  // namespace
