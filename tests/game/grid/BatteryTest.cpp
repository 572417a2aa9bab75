/*
 * Tests how a battery shows its charge and level, when it hands its cable to a character, and how
 * the unlock manager raises battery levels. The display tests set the level and step a frame,
 * since the looks follow the field on the next step. The hand-out tests send the character to the
 * battery with visit and then compare the hand, the cable and the battery's own members. The
 * upgrade test needs neither cable nor character and builds bare batteries instead.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameRig.h"
#include "GridScene.h"
#include "engine/core/Log.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/grid/Battery.h"
#include "game/station/UnlockManager.h"

// Lets the tests look at the battery's rop and cableRope members. Both functions return plain
// pointers that own nothing, and null means the member holds no object.
class BatteryTestAccess {
  public:
    static RopEnd* rop(const Battery& b) { return b.rop.get(); }
    static engine::SceneObject* cable(const Battery& b) { return b.cableRope.get(); }
};

namespace {

using engine::Vector3;
using gridtest::BatteryParts;
using gridtest::Character;

struct BatteryScene {
    testsupport::GameRig rig;
    Character character;
    BatteryParts parts;
    const Vector3 batteryAt{5.0f, 1.0f, 0.0f};

    explicit BatteryScene(float charge) {
        rig.load([&](engine::Scene& s) {
            gridtest::makeRopManager(s, gridtest::makeCableTemplate(s));
            // Starts far from the battery, 40 units along z, so no hand-out happens until a test
            // makes the character visit.
            character = gridtest::makeCharacter(s, {0.0f, 1.0f, 40.0f});
            parts = gridtest::makeBattery(s, batteryAt, charge);
        });
        gridtest::settle(rig);
    }
};

// Charge and level vary independently: an empty battery may have level 4 and a full one level 2.
struct ShowCase {
    float charge;
    int32_t level;
    const char* text;
    size_t look;  // the one look shown
};

TEST(BatteryTest, ShowsChargeAndTheLookOfItsLevel) {
    // A whole charge is written without decimals, 37%, while a fraction is kept, 37.5%.
    const std::vector<ShowCase> cases = {
        {37.0f, 0, "37%", 0},
        {37.5f, 3, "37.5%", 3},
        {0.0f, 4, "0%", 4},
        {100.0f, 2, "100%", 2},
    };
    for (const ShowCase& c : cases) {
        SCOPED_TRACE(c.text);
        BatteryScene scene(c.charge);
        scene.parts.battery->BatteryCount = c.level;
        scene.rig.step();
        EXPECT_EQ(scene.parts.label->text(), c.text);
        // The fill is a fraction but the blend shape takes the charge as it is: 37.5 gives a fill
        // of 0.375 and a weight of 37.5.
        EXPECT_FLOAT_EQ(scene.parts.fill->fillAmount(), c.charge / 100.0f);
        for (engine::SkinnedMeshRenderer* mesh : scene.parts.meshes) {
            EXPECT_FLOAT_EQ(mesh->blendShapeWeight(0), c.charge);
        }
        for (size_t i = 0; i < 5; ++i) {
            EXPECT_EQ(scene.parts.looks[i]->activeSelf(), i == c.look) << "look " << i;
        }
    }
}

TEST(BatteryTest, LevelsPastTheLastLookKeepItShown) {
    BatteryScene scene(10.0f);
    // Index 4 is the last of the five looks. It has to be shown first, because 5 and -1 match no
    // look and leave the current one on.
    scene.parts.battery->BatteryCount = 4;
    scene.rig.step();
    for (int32_t level : {5, -1}) {
        scene.parts.battery->BatteryCount = level;
        scene.rig.step();
        EXPECT_TRUE(scene.parts.looks[4]->activeSelf()) << level;
        EXPECT_FALSE(scene.parts.looks[0]->activeSelf()) << level;
    }
}

TEST(BatteryTest, HandsItsCableOutOnlyWithSomeCharge) {
    // Half a percent is already enough for a hand-out; only a charge of zero refuses it.
    for (float charge : {0.0f, 0.5f}) {
        SCOPED_TRACE(charge);
        BatteryScene scene(charge);
        Battery& battery = *scene.parts.battery;
        engine::SceneObject* cable = BatteryTestAccess::cable(battery);
        ASSERT_NE(cable, nullptr);
        EXPECT_FALSE(cable->activeSelf());
        engine::LogCapture log;
        scene.character.hand->calcLength = true;  // left as it is by a battery hand-out
        gridtest::visit(scene.rig, scene.character, scene.batteryAt);
        const bool given = charge > 0.0f;
        EXPECT_EQ(log.count("Trigger"), given ? 1u : 0u);
        EXPECT_EQ(scene.character.hand->ropEnd == &scene.parts.end->transform(), given);
        EXPECT_EQ(scene.character.hand->fromBattery, given);
        EXPECT_TRUE(scene.character.hand->calcLength);
        EXPECT_EQ(cable->activeSelf(), given);
        EXPECT_EQ(scene.parts.end->transform().isChildOf(scene.character.object->transform()),
                  given);
        // Handing out uses no charge; the battery has no second end to give.
        EXPECT_FLOAT_EQ(battery.Electicity, charge);
        // A hand-out empties the battery's rop member, while a refused visit leaves the end in
        // place.
        EXPECT_EQ(BatteryTestAccess::rop(battery) == nullptr, given);
    }
}

TEST(BatteryTest, AFullHandPassesThroughAndTheEndStaysForLater) {
    BatteryScene scene(50.0f);
    engine::SceneObject& other = scene.rig.scene().createObject("OtherEnd");
    scene.character.hand->ropEnd = &other.transform();
    gridtest::visit(scene.rig, scene.character, scene.batteryAt);
    EXPECT_EQ(scene.character.hand->ropEnd, &other.transform());
    EXPECT_FALSE(scene.character.hand->fromBattery);
    EXPECT_FALSE(BatteryTestAccess::cable(*scene.parts.battery)->activeSelf());

    // Frees the hand again; the second visit works only if the battery kept its end through the
    // first.
    scene.character.hand->ropEnd.reset();
    gridtest::visit(scene.rig, scene.character, scene.batteryAt);
    EXPECT_EQ(scene.character.hand->ropEnd, &scene.parts.end->transform());
}

TEST(BatteryTest, UpgradeRaisesEveryListedBatteryWithoutBound) {
    testsupport::GameRig rig;
    std::vector<Battery*> batteries;
    UnlockManager* manager = nullptr;
    rig.load([&](engine::Scene& s) {
        // The second battery starts at the last look's index, so its step to 5 shows that the
        // upgrade has no upper limit.
        for (int32_t level : {0, 4}) {
            Battery& b = s.createObject("Battery").addComponent<Battery>();
            b.BatteryCount = level;
            batteries.push_back(&b);
        }
        manager = &s.createObject("Station").addComponent<UnlockManager>();
        manager->btryList = {batteries[0], batteries[1]};
    });
    rig.step();
    manager->UpgradeBtry();
    EXPECT_EQ(batteries[0]->BatteryCount, 1);
    EXPECT_EQ(batteries[1]->BatteryCount, 5);
}

}  // namespace
