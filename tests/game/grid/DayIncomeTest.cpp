#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "GameRig.h"
#include "GridScene.h"
#include "StationScene.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/grid/blendMovers.h"
#include "game/station/Unlocker.h"

namespace {

using engine::Vector3;

// Two solar slots, each with a pipe, a mover riding it and a battery at the pipe's end: slot
// "0" stored as unlocked, slot "1" locked. A pipe whose origin lies 6.2 before the line
// z = 75.5 grows to weight 10 in 50 frames; the mover's curve takes weight 10 to local z 10,
// where its battery sits. The clock starts at 7:30 (sunrise 6:00, sunset 18:00), in play.
struct DayScene {
    testsupport::GameRig rig;
    gridtest::Station station;
    std::vector<Unlocker*> slots;
    std::vector<blendMovers*> movers;
    std::vector<Battery*> batteries;

    DayScene() {
        engine::Prefs::set("0isUnlock", 1);
        rig.load([&](engine::Scene& s) {
            station = gridtest::makeStation(s, 7.5f);
            for (int i = 0; i < 2; ++i) {
                const float x = 20.0f * static_cast<float>(i);
                engine::SceneObject& slotObject = s.createObject("Slot");
                slotObject.transform().setPosition({x, 0.0f, 0.0f});
                Unlocker& slot = slotObject.addComponent<Unlocker>();
                slot.LockObj = &s.createObject("Locked", &slotObject.transform());
                slot.UnlockObj = &s.createObject("Panel", &slotObject.transform());
                for (int level = 0; level < 5; ++level) {
                    slot.Upgrades.emplace_back(&s.createObject("Model", &slotObject.transform()));
                }
                engine::SceneObject& pipeObject = s.createObject("Pipe", &slotObject.transform());
                pipeObject.transform().setPosition({x, 0.0f, Unlocker::kPipeEndZ - 6.2f});
                auto& pipe = pipeObject.addComponent<engine::SkinnedMeshRenderer>();
                pipe.mesh = gridtest::makeShapeMesh();
                slot.Pipe = &pipe;
                blendMovers& mover =
                    gridtest::makeMover(s, {x, 1.0f, 0.0f}, &slotObject.transform());
                mover.renderer = &pipe;
                mover.curve = engine::Curve::linear(0.0f, 0.0f, 0.1f, 10.0f);
                slot.Mover = &mover;
                slots.push_back(&slot);
                movers.push_back(&mover);
                batteries.push_back(gridtest::makeBattery(s, {x, 1.0f, 10.0f}, 20.0f).battery);
                station.manager->AvilableSlots.emplace_back(&slot);
            }
            station.manager->btryList = {batteries[0], batteries[1]};
        });
    }
};

TEST(DayIncomeTest, MoversOnUnlockedPipesChargeAndPayInTheNamedHours) {
    DayScene day;
    day.rig.step();
    ASSERT_TRUE(day.slots[0]->isUnlock);
    ASSERT_FALSE(day.slots[1]->isUnlock);
    // Battery level 4: a delivery every 3 s of daytime play (50 game minutes), 2 s (33
    // minutes) from 13:00 to 15:59.
    for (int i = 0; i < 4; ++i) {
        day.station.manager->UpgradeBtry();
    }
    const int32_t startCoins = UiManager::TotalCoins();

    std::set<int> hours;       // hours in which a delivery was made
    std::vector<int> minutes;  // minute of the day of each delivery
    float charge = day.batteries[0]->Electicity;
    while (day.station.clock->IsDay() || day.station.clock->Hour() < 12) {
        day.rig.step();
        if (day.batteries[0]->Electicity != charge) {
            EXPECT_EQ(day.batteries[0]->Electicity, charge + 1.0f);
            charge = day.batteries[0]->Electicity;
            const auto t = day.station.clock->TimeOfDay();
            hours.insert(day.station.clock->Hour());
            minutes.push_back(static_cast<int>(t.count() / 60000));
        }
    }
    // The pipe grew and carried the unlocked slot's mover onto its battery; the locked one's
    // stayed at the start of its pipe.
    EXPECT_NEAR(day.movers[0]->transform().localPosition().z, 10.0f, 0.3f);
    EXPECT_EQ(day.movers[1]->transform().localPosition().z, 0.0f);
    EXPECT_EQ(day.batteries[1]->Electicity, 20.0f);

    EXPECT_EQ(hours, (std::set<int>{8, 9, 10, 11, 13, 14, 15, 17}));
    // None at 12 and 16; the time grown through those hours pays at once on the next.
    const size_t deliveries = minutes.size();
    ASSERT_GE(deliveries, 8u);
    EXPECT_TRUE(std::find(minutes.begin(), minutes.end(), 13 * 60) != minutes.end() ||
                std::find(minutes.begin(), minutes.end(), 13 * 60 + 1) != minutes.end());
    EXPECT_TRUE(std::find(minutes.begin(), minutes.end(), 17 * 60) != minutes.end() ||
                std::find(minutes.begin(), minutes.end(), 17 * 60 + 1) != minutes.end());

    const int32_t paid = static_cast<int32_t>(deliveries) * 100;
    EXPECT_EQ(UiManager::TotalCoins(), startCoins + paid);
    EXPECT_EQ(day.station.coins->text(), std::to_string(startCoins + paid));
    ASSERT_EQ(gridtest::popUpCount(day.station), deliveries);
    for (size_t i = 0; i < deliveries; ++i) {
        EXPECT_EQ(gridtest::popUpMoney(day.station, i), 100);
    }
    // At night nothing more.
    day.rig.runFor(5.0);
    EXPECT_EQ(day.batteries[0]->Electicity, charge);
}

}  // namespace
