#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "FlowScene.h"
#include "GameRig.h"
#include "engine/core/Random.h"
#include "engine/prefs/Prefs.h"
#include "game/common/Extensions.h"

namespace {

constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();

class CoinAwardTest : public ::testing::Test {
  protected:
    void SetUp() override {
        rig.load([this](engine::Scene& s) { scene.build(s); });
        rig.step();
    }

    testsupport::GameRig rig;
    FlowScene scene;
};

TEST_F(CoinAwardTest, PoolAwardReplacesTheLevelAwardAndCountsTheBarUp) {
    engine::Random::global().reseed(77);
    engine::Random replay(77);
    const int32_t award = 5 + replay.range(125, 175);  // s = floor(0.5 * 10) = 5

    scene.ui->AwardCoinsAtPool(0, 0.5f);
    EXPECT_EQ(scene.success->finalCoins, award);
    EXPECT_GE(award, 130);
    EXPECT_LE(award, 179);
    EXPECT_EQ(UiManager::TotalCoins(), 10000 + award);
    rig.runFor(1.1);
    EXPECT_EQ(scene.coinLabel->text(), std::to_string(10000 + award));

    scene.ui->AwardCoinsAtPool(10, 0.0f);
    const int32_t second = 10 + replay.range(120, 170);
    EXPECT_EQ(scene.success->finalCoins, second);
    EXPECT_EQ(UiManager::TotalCoins(), 10000 + award + second);
}

TEST_F(CoinAwardTest, LevelAwardsAccumulateWithinTheScene) {
    engine::Random::global().reseed(5);
    engine::Random replay(5);
    // 29 x 0.1 is 2.9 in single precision: s = 2, so a comes from [298, 902).
    const int32_t a1 = replay.range(298, 902);
    const int32_t b1 = replay.range(a1 + 80, a1 + 620);
    const int32_t first = 50 + a1 + b1;
    scene.ui->AwardCoins(50, 29, 0.1f);
    EXPECT_EQ(scene.success->finalCoins, first);
    EXPECT_EQ(UiManager::TotalCoins(), 10000 + first);

    const int32_t a2 = replay.range(300, 900);
    const int32_t b2 = replay.range(a2 + 80, a2 + 620);
    scene.ui->AwardCoins(0, 0, 1.0f);
    EXPECT_EQ(scene.success->finalCoins, first + a2 + b2);
    // The second award adds the accumulated value, both shares.
    EXPECT_EQ(UiManager::TotalCoins(), 10000 + first + (first + a2 + b2));
    rig.runFor(0.6);
    EXPECT_EQ(scene.coinLabel->text(), std::to_string(UiManager::TotalCoins()));
}

// r = a x 0.25 + b rounded with halves to even: a = 2 gives b + 0.5, a = 3 gives b + 0.75.
TEST_F(CoinAwardTest, ScoreAddRoundsHalvesToEven) {
    int halves = 0;
    for (uint64_t seed = 1; seed <= 40; ++seed) {
        engine::Random::global().reseed(seed);
        engine::Random replay(seed);
        const int32_t a = replay.range(2, 4);
        const int32_t b = replay.range(100, 150);
        const int32_t c = replay.range(30, 50);
        const int32_t r = a == 2 ? (b % 2 == 0 ? b : b + 1) : b + 1;
        halves += a == 2 ? 1 : 0;
        UiManager::SetTotalCoins(1000);
        EXPECT_EQ(Extensions::ScoreAdd(0.25f), r + c) << seed;
        EXPECT_EQ(UiManager::TotalCoins(), 1000 + r + c) << seed;
    }
    EXPECT_GT(halves, 0);
}

TEST_F(CoinAwardTest, HighScoreTracksTheBestTotal) {
    struct Case {
        int32_t coins;
        int32_t high;
        bool gameOver;
        bool shown;
        int32_t highAfter;
    };
    const Case cases[] = {
        {100, 200, false, false, 200},
        {200, 200, false, true, 200},
        {300, 200, false, true, 300},
        {300, 200, true, false, 300},
    };
    engine::SceneObject& badge = rig.scene().createObject("HighScore");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.coins);
        badge.setActive(!c.shown);
        UiManager::SetTotalCoins(c.coins);
        engine::Prefs::set("HighCoins", c.high);
        Extensions::GetHighScore(badge, c.gameOver);
        EXPECT_EQ(badge.activeSelf(), c.shown);
        EXPECT_EQ(engine::Prefs::get("HighCoins", 0), c.highAfter);
    }
}

TEST_F(CoinAwardTest, CoinTotalSaturatesAtThe32BitRange) {
    UiManager::SetTotalCoins(kMax - 10);
    scene.ui->AwardCoinsAtPool(0, 0.0f);
    EXPECT_EQ(UiManager::TotalCoins(), kMax);
    rig.runFor(1.1);
    EXPECT_EQ(scene.coinLabel->text(), "2147483647");

    Extensions::ScoreAdder(kMax);
    EXPECT_EQ(UiManager::TotalCoins(), kMax);
    scene.ui->AwardCoins(kMax, 1, 1.0f);
    EXPECT_EQ(UiManager::TotalCoins(), kMax);
    EXPECT_EQ(scene.success->finalCoins, kMax);

    // Spending has no lower bound of its own, but it does not wrap either.
    UiManager::SetTotalCoins(kMin + 10);
    Extensions::ScoreReducer(100);
    EXPECT_EQ(UiManager::TotalCoins(), kMin);
    Extensions::ScoreReducer(kMin);
    EXPECT_EQ(UiManager::TotalCoins(), 0);
    // The property itself stores what it is given, negatives included.
    UiManager::SetTotalCoins(-5);
    EXPECT_EQ(UiManager::TotalCoins(), -5);
}

// The level number is stored and the multipliers are content: at their extremes the draw's
// bounds saturate too, so an award stays what the rules give at the ends of the range.
TEST_F(CoinAwardTest, AwardBoundsFromStoredExtremesSaturate) {
    // s = floor(kMax x -1) = kMin: a's bounds cross at kMax, so a = b = kMax.
    scene.ui->AwardCoins(0, kMax, -1.0f);
    EXPECT_EQ(scene.success->finalCoins, kMax);
    EXPECT_EQ(UiManager::TotalCoins(), kMax);

    // s = floor(3e10), past the range: kMax, so the draw's bounds meet there.
    UiManager::SetTotalCoins(0);
    scene.ui->AwardCoinsAtPool(0, 3.0e9f);
    EXPECT_EQ(scene.success->finalCoins, kMax);
    EXPECT_EQ(UiManager::TotalCoins(), kMax);

    UiManager::SetTotalCoins(10000);
    scene.success->finalCoins = 0;
    scene.ui->AwardCoins(0, kMax, 1.0f);
    EXPECT_EQ(UiManager::TotalCoins(), Extensions::ClampedSum(10000, scene.success->finalCoins));
}

}  // namespace
