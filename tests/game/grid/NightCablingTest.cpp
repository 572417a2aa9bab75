#include <gtest/gtest.h>

#include "NightScene.h"
#include "engine/math/Vector3.h"
#include "game/grid/RopEnd.h"
#include "game/grid/RopLighting.h"

namespace {

using engine::Vector3;
using gridtest::NightScene;

RopLighting* runningLight(const engine::Transform* end) {
    const RopEnd* rop = end != nullptr ? end->sceneObject().component<RopEnd>() : nullptr;
    return rop != nullptr ? rop->ropLighting.get() : nullptr;
}

// Visits the transformer with an empty hand and returns with its next output cable.
const engine::Transform* takeOutput(NightScene& n, Vector3 from) {
    EXPECT_TRUE(n.walkTo(from, 1.0f));
    EXPECT_TRUE(n.walkTo(n.transformerAt));
    EXPECT_TRUE(n.hand->ropEnd);
    EXPECT_TRUE(n.hand->calcLength);
    EXPECT_FALSE(n.hand->fromBattery);
    EXPECT_TRUE(n.hand->rope);
    return n.hand->ropEnd.get();
}

TEST(NightCablingTest, FromSunsetBatteryToTransformerToHouseAndPump) {
    NightScene n;
    n.rig.step();
    // Day: the character is hidden.
    EXPECT_FALSE(n.character->activeSelf());
    while (n.clock->IsDay()) {
        n.rig.step();
    }
    n.rig.step();
    ASSERT_TRUE(n.character->activeSelf());
    EXPECT_TRUE(n.ui->isIdle);

    // (2) A charged battery hands its cable to the empty hand.
    ASSERT_TRUE(n.walkTo(n.batteryAt));
    ASSERT_EQ(n.hand->ropEnd, &n.battery.end->transform());
    EXPECT_TRUE(n.hand->fromBattery);
    RopLighting* batteryLight = runningLight(n.hand->ropEnd.get());
    ASSERT_NE(batteryLight, nullptr);
    EXPECT_FALSE(batteryLight->start);

    // (3) The transformer takes it onto its first input; its running light starts, sparks show.
    ASSERT_TRUE(n.walkTo(n.transformerAt));
    EXPECT_FALSE(n.hand->ropEnd);
    EXPECT_TRUE(n.battery.end->transform().isChildOf(*n.transformer->wirePoints[0]));
    EXPECT_TRUE(batteryLight->start);
    EXPECT_TRUE(n.spark->activeSelf());

    // (4) Next visit: output 0; (5) into the house.
    EXPECT_EQ(n.ropes->ropLengthCurrent, 13);
    const engine::Transform* first = takeOutput(n, {-4.0f, 1.0f, -5.0f});
    ASSERT_TRUE(n.walkTo(n.houseAt));
    EXPECT_FALSE(n.hand->ropEnd);
    EXPECT_FALSE(n.hand->calcLength);
    EXPECT_FALSE(n.house.holder->isOpen);
    EXPECT_EQ(n.station->VoltageValue, 15);
    EXPECT_EQ(n.house.mesh->sharedMaterial(1), n.house.lit);
    EXPECT_EQ(n.house.mesh->sharedMaterial(3), n.house.lit);
    EXPECT_TRUE(n.house.glows[0]->activeSelf());
    EXPECT_TRUE(n.lamp->isKeywordEnabled("_EMISSION"));
    EXPECT_TRUE(runningLight(first)->start);
    EXPECT_EQ(n.ropes->houseLighted, 1);
    EXPECT_EQ(n.ropes->ropLengthCurrent, 16);
    EXPECT_FALSE(n.player->restrictMov);

    // Output 1 into the pump: no voltage change, lights one by one.
    const engine::Transform* second = takeOutput(n, {4.0f, 1.0f, 0.0f});
    ASSERT_NE(second, first);
    ASSERT_TRUE(n.walkTo(n.pumpAt));
    EXPECT_FALSE(n.pump.pump->isOpen);
    EXPECT_EQ(n.station->VoltageValue, 15);
    EXPECT_TRUE(runningLight(second)->start);
    EXPECT_EQ(n.ropes->ropLengthCurrent, 18);
    EXPECT_TRUE(n.pump.lights[0]->activeSelf());
    EXPECT_FALSE(n.pump.lights[2]->activeSelf());
    n.rig.runFor(1.1);
    EXPECT_TRUE(n.pump.lights[2]->activeSelf());

    // Output 2, walked far away: once the cable is 3 past the allowance the character is held
    // in its circle around the pivot (the origin: nothing was bumped) and the cable pulses red.
    takeOutput(n, {4.0f, 1.0f, -3.0f});
    const engine::SceneObject& cable = n.hand->rope->sceneObject();
    const engine::Color own = cable.component<engine::MeshRenderer>()->sharedMaterial()->color();
    n.push({0.0f, 1.0f, -60.0f}, 300);
    EXPECT_TRUE(n.player->restrictMov);
    const float held = Vector3::distance(n.body->position(), {0.0f, n.body->position().y, 0.0f});
    EXPECT_LE(held, n.player->movRadius + 1e-3f);
    EXPECT_LT(held, 30.0f);
    EXPECT_GT(n.hand->rope->currentLength(), 18.0f + 3.0f);
    n.push({0.0f, 1.0f, -60.0f}, 60);
    EXPECT_NEAR(Vector3::distance(n.body->position(), {0.0f, n.body->position().y, 0.0f}), held,
                0.2f);
    EXPECT_GT(n.player->radiusFactor, 0.8f);
    EXPECT_TRUE(n.marker->activeSelf());
    const engine::Color now = cable.component<engine::MeshRenderer>()->sharedMaterial()->color();
    EXPECT_GT(now.r, own.r + 0.05f);
    // Still night all along.
    EXPECT_FALSE(n.clock->IsDay());
}

}  // namespace
