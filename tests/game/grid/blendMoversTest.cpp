/*
 * Checks when a mover charges the battery it touches and what each delivery pays. The mover's time
 * grows by day in play; once it passes the threshold for the current hour, the battery gains 1,
 * coins are added and a money pop-up appears. A MoverScene puts movers in contact with a battery
 * beside a station and a clock, and the tests then set hours, levels or grown time and run frames.
 * The last test covers a mover that follows a pipe's blend shape instead.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "GameRig.h"
#include "GridScene.h"
#include "StationScene.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/grid/blendMovers.h"
#include "game/station/MoneyCanvas.h"

// Reads the latch that keeps one delivery from being made twice. The tests find it at 1 after a
// delivery and also while none falls due.
class blendMoversTestAccess {
  public:
    static int Count(const blendMovers& m) { return m.Count; }
};

namespace {

using engine::Vector3;
using gridtest::BatteryParts;
using gridtest::Station;

TEST(blendMoversTest, HourThresholds) {
    // -1: no delivery falls due in that hour.
    const float T = 4.5f;
    // Indexed by the hour, 0 to 23. With T = 4.5 the afternoon hours 13 to 15 expect 3.5.
    const std::vector<float> expected = {-1,    -1,    -1,    -1, -1, -1, -1, -1,  // 0 to 7
                                         T,     T,     T,     T,                   // 8 to 11
                                         -1,                                       // 12
                                         T - 1, T - 1, T - 1,                      // 13 to 15
                                         -1,                                       // 16
                                         T,     T,     T,                          // 17 to 19
                                         -1,    -1,    -1,    -1};                 // 20 to 23
    for (int hour = 0; hour < 24; ++hour) {
        const float threshold = blendMovers::Threshold(hour, T);
        // Any negative threshold means that nothing is due, so the sign is checked and not the
        // exact value.
        if (expected[static_cast<size_t>(hour)] < 0.0f) {
            EXPECT_LT(threshold, 0.0f) << hour;
        } else {
            EXPECT_FLOAT_EQ(threshold, expected[static_cast<size_t>(hour)]) << hour;
        }
    }
}

// One mover touching one battery (or none), by a clock from `hour` with sunset at 21:00.
struct MoverScene {
    testsupport::GameRig rig;
    Station station;
    BatteryParts battery;
    std::vector<blendMovers*> movers;

    MoverScene(float hour, float charge, int moverCount = 1, bool withBattery = true,
               GameState state = GameState::Play) {
        rig.load([&](engine::Scene& s) {
            station = gridtest::makeStation(s, hour, 100, state);
            // Moved to 21:00 so that the delivery hours 17 to 19 still count as day.
            station.clock->sunsetHour = 21.0f;
            // Without a battery the battery parts stay as constructed, so such a test must not use
            // them.
            if (withBattery) {
                battery = gridtest::makeBattery(s, {0.0f, 1.0f, 0.0f}, charge);
            }
            for (int i = 0; i < moverCount; ++i) {
                // Movers stand 0.3 apart and all close enough to touch the one battery.
                movers.push_back(&gridtest::makeMover(s, {0.3f * i, 1.0f, 0.6f}));
            }
        });
        // Contact starts with an enter call; the mover learns its battery from the stays.
        rig.steps(3);
    }
    // The first mover, for the tests that use one; the scene must have been built with at least
    // one.
    blendMovers& mover() { return *movers[0]; }
};

TEST(blendMoversTest, IntervalByBatteryLevel) {
    struct Case {
        int32_t level;
        float interval;
    };
    // Levels outside 0 to 4 keep the interval last set (level 4 here, or the default).
    MoverScene scene(10.0f, 10.0f);
    EXPECT_FLOAT_EQ(scene.mover().TimeforPower, 5.0f);
    // The interval is 5 s less 0.5 s per level, so level 3 gives 3.5. The order of the rows
    // matters: 5 comes after 4 and keeps 3.0, and -1 comes after 0 and keeps 5.0.
    for (Case c : std::vector<Case>{
             {1, 4.5f}, {2, 4.0f}, {3, 3.5f}, {4, 3.0f}, {5, 3.0f}, {0, 5.0f}, {-1, 5.0f}}) {
        scene.battery.battery->BatteryCount = c.level;
        scene.rig.step();
        EXPECT_FLOAT_EQ(scene.mover().TimeforPower, c.interval) << c.level;
    }
}

TEST(blendMoversTest, DeliversOncePerIntervalWithPaymentAndPopUp) {
    // Frames of 0.05 s run two or three physics steps each: the latch keeps one delivery.
    MoverScene scene(9.0f, 10.0f);
    // The total is static and not tied to this scene, so the payment is checked as a difference
    // from here.
    const int32_t coins = UiManager::TotalCoins();
    const float frame = 0.05f;
    int frames = 0;
    // 200 frames are 10 s, twice the interval, so the loop ends even if no delivery comes.
    while (scene.battery.battery->Electicity < 11.0f && frames < 200) {
        scene.rig.step(frame);
        ++frames;
    }
    // More than 5 s of daytime play (level 0).
    EXPECT_NEAR(frames * frame, 5.05f, 0.051f);
    EXPECT_FLOAT_EQ(scene.battery.battery->Electicity, 11.0f);
    // Reset in the physics step, then this frame's step added its delta.
    EXPECT_FLOAT_EQ(scene.mover().time, frame);
    EXPECT_EQ(blendMoversTestAccess::Count(scene.mover()), 1);
    EXPECT_EQ(UiManager::TotalCoins(), coins + 100);
    EXPECT_EQ(scene.station.coins->text(), std::to_string(coins + 100));
    ASSERT_EQ(gridtest::popUpCount(scene.station), 1u);
    EXPECT_EQ(gridtest::popUpMoney(scene.station, 0), 100);
    engine::SceneObject& popUp = scene.station.popUps->child(0).sceneObject();
    EXPECT_TRUE(popUp.activeSelf());
    EXPECT_EQ(popUp.transform().position(), scene.battery.battery->RopStartPoint->position());
    // The pop-up writes its own label in a frame step, so its text is read one frame after it was
    // made.
    scene.rig.step(frame);
    EXPECT_EQ(popUp.component<MoneyCanvas>()->moneytxt->text(), "+100");

    // The next one after another 5 s.
    scene.rig.runFor(4.9, frame);
    // The time now stands at about 0.05 + 0.05 + 4.9 = 5.0, which is not yet past the interval;
    // the next 0.2 s take it over.
    EXPECT_FLOAT_EQ(scene.battery.battery->Electicity, 11.0f);
    scene.rig.runFor(0.2, frame);
    EXPECT_FLOAT_EQ(scene.battery.battery->Electicity, 12.0f);
    EXPECT_EQ(gridtest::popUpCount(scene.station), 2u);
}

// The coin total and the income both come from the store: a delivery saturates at the ends of
// the 32-bit range instead of wrapping (which is also undefined behaviour).
TEST(blendMoversTest, ADeliveryStopsAtTheEndsOfTheRange) {
    struct Case {
        int32_t coins;
        int32_t income;
        int32_t after;
    };
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
    // The first three rows would leave the range and must stop at its end. The last lands exactly
    // on the maximum, so it shows that a sum which just fits is kept.
    for (const Case c : {Case{kMax - 50, 100, kMax}, Case{kMax, kMax, kMax},
                         Case{kMin + 50, -100, kMin}, Case{kMax - 100, 100, kMax}}) {
        SCOPED_TRACE(c.coins);
        MoverScene scene(9.0f, 10.0f);
        // Set after the scene is built and before the interval has run out, so the one delivery in
        // 5.2 s starts from this total.
        UiManager::SetTotalCoins(c.coins);
        scene.station.manager->MoneyValue = c.income;
        scene.rig.runFor(5.2, 0.05f);
        ASSERT_FLOAT_EQ(scene.battery.battery->Electicity, 11.0f);
        EXPECT_EQ(UiManager::TotalCoins(), c.after);
        EXPECT_EQ(scene.station.coins->text(), std::to_string(c.after));
    }
}

// One clock hour, with the time the mover is given there and whether a delivery should follow.
struct HourCase {
    float hour;
    float grown;  // the mover's time before the step
    bool delivers;
};

TEST(blendMoversTest, DeliveriesFallDueOnlyInTheNamedHours) {
    // Level 0: 5 s, or 4 s from 13:00 to 15:59; the clock runs till 21:00.
    const std::vector<HourCase> cases = {
        {7.5f, 9.0f, false}, {8.1f, 5.1f, true},   {11.5f, 4.5f, false}, {12.1f, 9.0f, false},
        {13.1f, 4.5f, true}, {15.5f, 4.1f, true},  {16.1f, 9.0f, false}, {17.1f, 5.1f, true},
        {19.5f, 5.1f, true}, {20.1f, 9.0f, false}, {22.0f, 9.0f, false},
    };
    for (const HourCase& c : cases) {
        SCOPED_TRACE(c.hour);
        MoverScene scene(c.hour, 10.0f);
        // Set after the constructor's frames. The three steps below add 0.05 s, too little to lift
        // 4.5 over 5.
        scene.mover().time = c.grown;
        scene.rig.steps(3);
        EXPECT_EQ(scene.battery.battery->Electicity, c.delivers ? 11.0f : 10.0f);
    }
}

TEST(blendMoversTest, At13ATimeGrownThroughNoonDeliversAtOnce) {
    // 12:59:00; a frame at 60 Hz is 16.7 game seconds.
    MoverScene scene(12.0f + 59.0f / 60.0f, 10.0f);
    // Lies between the 4 s needed from 13:00 and the 5 s needed before noon, so the delivery
    // depends on the change of hour.
    scene.mover().time = 4.5f;
    for (scene.rig.step(); scene.station.clock->Hour() == 12; scene.rig.step()) {
        EXPECT_EQ(blendMoversTestAccess::Count(scene.mover()), 1);
    }
    EXPECT_GT(scene.mover().time, 4.5f);  // kept growing through the hour
    scene.rig.steps(2);
    EXPECT_FLOAT_EQ(scene.battery.battery->Electicity, 11.0f);
}

TEST(blendMoversTest, NothingFallsDueWithoutBatteryAtNightOrOutOfPlay) {
    {
        MoverScene scene(10.0f, 0.0f, 1, false);
        scene.rig.runFor(6.0);
        // The time still grows past 5 s by day in play; it is the missing battery that keeps a
        // delivery from falling due.
        EXPECT_GT(scene.mover().time, 5.0f);
        EXPECT_EQ(blendMoversTestAccess::Count(scene.mover()), 1);
        // No battery level has set the interval, so it keeps its starting value of 2.
        EXPECT_FLOAT_EQ(scene.mover().TimeforPower, 2.0f);
    }
    for (GameState state : {GameState::BeforePlay, GameState::Play}) {
        // 22:00 is night; BeforePlay at 10:00 is day out of play.
        MoverScene scene(state == GameState::Play ? 22.0f : 10.0f, 10.0f, 1, true, state);
        scene.rig.runFor(6.0);
        // At night or out of play the time does not grow at all, so nothing is saved up for later.
        EXPECT_FLOAT_EQ(scene.mover().time, 0.0f);
        EXPECT_FLOAT_EQ(scene.battery.battery->Electicity, 10.0f);
    }
}

TEST(blendMoversTest, FastTappingDoublesTheTime) {
    MoverScene scene(10.0f, 10.0f);
    // At this tapping rate 2.6 s count as 5.2 s, just past the 5 s interval; at normal speed they
    // would be about half of it.
    scene.station.ui->BPM = 105.0f;
    scene.rig.runFor(2.6);
    EXPECT_FLOAT_EQ(scene.battery.battery->Electicity, 11.0f);
}

TEST(blendMoversTest, AFullBatteryStopsDeliveriesAndPayments) {
    // One unit short of full, so the first delivery fills the battery.
    MoverScene scene(8.5f, 99.0f);
    scene.rig.runFor(5.2);
    EXPECT_FLOAT_EQ(scene.battery.battery->Electicity, 100.0f);
    const int32_t coins = UiManager::TotalCoins();
    // Long enough for two more intervals, yet neither charge, coins nor pop-ups may change.
    scene.rig.runFor(12.0);
    EXPECT_FLOAT_EQ(scene.battery.battery->Electicity, 100.0f);
    EXPECT_EQ(UiManager::TotalCoins(), coins);
    EXPECT_EQ(gridtest::popUpCount(scene.station), 1u);
}

TEST(blendMoversTest, TwoMoversDeliverIndependently) {
    MoverScene scene(9.0f, 10.0f, 2);
    // Gives the second mover a head start: it needs 2 s more and delivers within the 2.2 s, while
    // the first is still below half of its interval.
    scene.movers[1]->time = 3.0f;
    scene.rig.runFor(2.2);
    EXPECT_FLOAT_EQ(scene.battery.battery->Electicity, 11.0f);
    // The first mover's time is the run plus the three frames of the constructor, so the other
    // mover's delivery did not reset it.
    EXPECT_NEAR(scene.movers[0]->time, 2.2f + 3 * engine::HeadlessRunner::kFrame60, 1e-4f);
    scene.rig.runFor(3.0);
    // The first mover has now passed 5 s, while the second has counted only about 3.2 s since its
    // own delivery, so the battery gains exactly one.
    EXPECT_FLOAT_EQ(scene.battery.battery->Electicity, 12.0f);
}

TEST(blendMoversTest, RidesThePipeByItsBlendShape) {
    testsupport::GameRig rig;
    blendMovers* mover = nullptr;
    engine::SkinnedMeshRenderer* pipe = nullptr;
    rig.load([&](engine::Scene& s) {
        engine::SceneObject& slot = s.createObject("Slot");
        slot.transform().setPosition({3.0f, 0.0f, 0.0f});
        pipe = &s.createObject("Pipe").addComponent<engine::SkinnedMeshRenderer>();
        pipe->mesh = gridtest::makeShapeMesh();
        // World position (4, 2, 0) under a slot at x = 3 gives a local position of (1, 2, 0).
        mover = &gridtest::makeMover(s, {4.0f, 2.0f, 0.0f}, &slot.transform());
        mover->renderer = pipe;
        mover->curve = engine::Curve::linear(0.0f, 0.0f, 1.0f, 62.0f);
    });
    pipe->setBlendShapeWeight(0, 50.0f);
    rig.step();
    // A weight of 50 out of 100 reads the curve at 0.5, which gives 31 on the line from 0 to 62.
    // That becomes the local z, while x and y keep their placed values.
    EXPECT_EQ(mover->transform().localPosition(), (Vector3{1.0f, 2.0f, 31.0f}));
}

}  // namespace
