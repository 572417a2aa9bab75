/*
 * Checks a zone that the character pays off by standing in it, and the reveal that follows. The
 * fixture stores the coin balance, then builds the zone, the objects it shows and hides, and a
 * character already inside the trigger. Contact takes 100 coins per physics step until the price
 * is zero or less; the trigger then goes off, and two timed waits lead to the reveal and to the
 * stored result. load runs no frame itself, so a test's first step is also the first step of
 * contact.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CountingAllocator.h"
#include "GameRig.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/VirtualCamera.h"
#include "engine/ui/Label.h"
#include "game/flow/PersistentCanvas.h"
#include "game/flow/UiManager.h"
#include "game/grid/PlayerController.h"
#include "game/station/UnlockButton.h"

namespace {

// One physics step per frame, so each frame is one payment step.
constexpr float kStep = 0.02f;
// Ends the loop when a zone fails to open. Even a price of 1000 needs just ten payments, so the
// limit leaves ample room.
constexpr int kMaxSteps = 200;

// Cases use designated initializers and name what differs from the default: a character standing
// still who can pay 1000 in full, with a close-up camera.
struct ZoneSetup {
    int32_t price = 1000;
    int32_t coins = 1000;
    bool withCamera = true;
    engine::Vector3 direction = engine::Vector3::zero();
};

// A pay zone with a label child, guarding "Bridge" (hidden) behind "Fence" (shown), and the
// character standing in it. The character's controller is switched off so the test sets its
// stick direction itself.
class PayZoneTest : public ::testing::Test {
  protected:
    void load(const ZoneSetup& setup) {
        // Stored before the scene is built, so that the wallet starts from this balance; every
        // load therefore resets the coins of the case before it.
        engine::Prefs::set("Coins", setup.coins);
        rig.load([this, setup](engine::Scene& s) {
            UiManager& ui = s.createObject("ui").addComponent<UiManager>();
            ui.stGame = GameState::Play;
            engine::SceneObject& barObject = s.createObject("coinBar");
            coinBar = &barObject.addComponent<engine::Label>();
            PersistentCanvas& bar = barObject.addComponent<PersistentCanvas>();
            bar.coinTxt = coinBar;
            // Connects the coin bar to the flow coordinator, which lets the test read the balance
            // from the text on screen as well as from TotalCoins.
            ui.allCanvas.persistent = &bar;

            bridge = &s.createObject("Bridge");
            bridge->setActive(false);
            fence = &s.createObject("Fence");

            zoneObject = &s.createObject("zone");
            trigger = &zoneObject->addComponent<engine::BoxCollider>();
            trigger->isTrigger = true;
            // Neither the zone nor the character is given a position, so they overlap from the
            // start and no movement is needed to make contact.
            trigger->size = {4.0f, 4.0f, 4.0f};
            zone = &zoneObject->addComponent<UnlockButton>();
            zone->unlockPrice = setup.price;
            zone->enableObject = bridge;
            zone->disableObject = fence;
            priceLabel =
                &s.createObject("price", &zoneObject->transform()).addComponent<engine::Label>();
            zone->unlockText = priceLabel;
            ring = &s.createObject("ring", &zoneObject->transform());
            // Without a camera the zone's reference stays empty and the shorter path with
            // kPlainWaitSeconds is tested. The fixture's own camera pointer is not touched then,
            // so read it only in cases that have a camera.
            if (setup.withCamera) {
                camera = &s.createObject("closeUp").addComponent<engine::VirtualCamera>();
                camera->setPriority(0);
                zone->Camera = camera;
            }

            engine::SceneObject& playerObject = s.createObject("player");
            playerObject.setTag("Player");
            engine::Rigidbody& body = playerObject.addComponent<engine::Rigidbody>();
            // Kinematic and without gravity, the body stays where it is; the stick direction alone
            // decides whether it counts as moving.
            body.isKinematic = true;
            body.useGravity = false;
            playerObject.addComponent<engine::SphereCollider>();
            player = &playerObject.addComponent<PlayerController>();
            // An active controller could overwrite the direction set on the next line.
            player->setEnabled(false);
            player->direction = setup.direction;
        });
    }

    // Steps until the trigger goes off (or kMaxSteps); returns each price text shown.
    std::vector<std::string> payUntilOpen() {
        // Seeding the list with the current text makes back() valid from the start and records a
        // text again only when it changes.
        std::vector<std::string> shown{priceLabel->text()};
        for (int i = 0; i < kMaxSteps && trigger->enabled(); ++i) {
            rig.step(kStep);
            if (priceLabel->text() != shown.back()) {
                shown.push_back(priceLabel->text());
            }
        }
        return shown;
    }

    testsupport::GameRig rig;
    engine::Label* coinBar = nullptr;
    engine::SceneObject* bridge = nullptr;
    engine::SceneObject* fence = nullptr;
    engine::SceneObject* zoneObject = nullptr;
    engine::SceneObject* ring = nullptr;
    engine::BoxCollider* trigger = nullptr;
    UnlockButton* zone = nullptr;
    engine::Label* priceLabel = nullptr;
    engine::VirtualCamera* camera = nullptr;
    PlayerController* player = nullptr;
};

TEST_F(PayZoneTest, StandingStillDrainsAZoneOf250DownToMinus50) {
    load({.price = 250, .coins = 1000});
    rig.step(kStep);  // shows 250, and the first step of contact pays at once
    // The label is filled with 250 and the first payment is taken in the same step, so 250 is
    // never seen from here.
    EXPECT_EQ(priceLabel->text(), "150");
    // Payments are always a full 100, even when less is owed: 250, 150, 50, -50. Three payments
    // cost 300 coins, which leaves 700 of 1000.
    EXPECT_EQ(payUntilOpen(), (std::vector<std::string>{"150", "50", "-50"}));
    EXPECT_EQ(UiManager::TotalCoins(), 700);
    EXPECT_EQ(coinBar->text(), "700");
    EXPECT_EQ(zone->unlockPrice, -50);
    EXPECT_FALSE(trigger->enabled());
    // More standing takes nothing: the trigger is off.
    rig.steps(20, kStep);
    EXPECT_EQ(UiManager::TotalCoins(), 700);
}

TEST_F(PayZoneTest, PaysOnlyWhileTheCharacterStandsStill) {
    struct Case {
        engine::Vector3 direction;
        bool pays;
    };
    // The limit of 0.1 applies to the length of the direction and is inclusive: 0.06 and 0.08 give
    // the root of 0.0036 + 0.0064, exactly 0.1 on paper, while 0.11 already counts as walking.
    const Case cases[] = {
        {{0.0f, 0.0f, 0.0f}, true},
        {{0.06f, 0.0f, 0.08f}, true},  // length 0.1: still standing
        {{0.0f, 0.0f, 0.11f}, false},
        {{1.0f, 0.0f, 0.0f}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.direction.z + c.direction.x);
        load({.price = 1000, .coins = 1000, .direction = c.direction});
        rig.steps(10, kStep);
        EXPECT_EQ(UiManager::TotalCoins() < 1000, c.pays);
        EXPECT_EQ(zone->unlockPrice < 1000, c.pays);
    }
    // Walking through, then stopping: payment starts with the stop.
    load({.price = 1000, .coins = 1000, .direction = {1.0f, 0.0f, 0.0f}});
    rig.steps(10, kStep);
    player->direction = engine::Vector3::zero();
    // One step after the stop costs one payment; the ten steps of walking before it have neither
    // been charged nor saved up.
    rig.step(kStep);
    EXPECT_EQ(UiManager::TotalCoins(), 900);
}

TEST_F(PayZoneTest, NinetyNineCoinsNeverPay) {
    // One coin short of a payment: nothing is taken, not even the 99 that are there, and the zone
    // stays closed.
    load({.price = 1000, .coins = 99});
    rig.steps(50, kStep);
    EXPECT_EQ(UiManager::TotalCoins(), 99);
    EXPECT_EQ(zone->unlockPrice, 1000);
    EXPECT_TRUE(trigger->enabled());
}

TEST_F(PayZoneTest, AZoneOfPriceZeroOpensWhileMovingWithoutTakingCoins) {
    // Standing still is a condition for paying, not for opening, so a zone with nothing left to
    // pay opens for a walking character.
    load({.price = 0, .coins = 1000, .direction = {1.0f, 0.0f, 0.0f}});
    rig.steps(3, kStep);
    EXPECT_FALSE(trigger->enabled());
    EXPECT_EQ(UiManager::TotalCoins(), 1000);
}

// The first physics step with the character inside is reported as an enter, not a stay; it is
// a step of contact like any other: a free zone opens on it and a priced one takes its first
// payment.
TEST_F(PayZoneTest, TheFirstStepOfContactCounts) {
    struct Case {
        int32_t price;
        engine::Vector3 direction;
        int32_t coinsAfter;
        int32_t priceAfter;
        bool open;
    };
    // A negative price opens without giving coins back. A price of 100 is paid and opens within
    // the same step, while 1000 drops to 900 and stays closed.
    const Case cases[] = {
        {0, {1.0f, 0.0f, 0.0f}, 1000, 0, true},
        {-100, {0.0f, 0.0f, 0.0f}, 1000, -100, true},
        {1000, {0.0f, 0.0f, 0.0f}, 900, 900, false},
        {100, {0.0f, 0.0f, 0.0f}, 900, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.price);
        load({.price = c.price, .coins = 1000, .direction = c.direction});
        rig.step(kStep);  // exactly one physics step
        EXPECT_EQ(UiManager::TotalCoins(), c.coinsAfter);
        EXPECT_EQ(zone->unlockPrice, c.priceAfter);
        EXPECT_EQ(trigger->enabled(), !c.open);
    }
}

TEST_F(PayZoneTest, RevealWaitsThenRevealsHidesAndStores) {
    struct Case {
        bool withCamera;
        double wait;
    };
    // Both waits have the same length within a case, so one value drives the checks before the
    // reveal, after it and at the end.
    for (const Case c : {Case{true, UnlockButton::kCameraWaitSeconds},
                         Case{false, UnlockButton::kPlainWaitSeconds}}) {
        SCOPED_TRACE(c.withCamera);
        load({.price = 100, .coins = 1000, .withCamera = c.withCamera});
        payUntilOpen();
        ASSERT_FALSE(trigger->enabled());
        if (c.withCamera) {
            EXPECT_EQ(camera->priority(), UnlockButton::kRevealPriority);
            EXPECT_EQ(camera->follow.get(), &bridge->transform());
            EXPECT_EQ(camera->lookAt.get(), &bridge->transform());
        }
        // Stops 0.1 s before the reveal; the next run ends 0.1 s after it. The margin absorbs the
        // step length of 0.02 s.
        rig.runFor(c.wait - 0.1, kStep);
        EXPECT_FALSE(bridge->activeSelf());
        EXPECT_TRUE(ring->activeSelf());
        rig.runFor(0.2, kStep);
        EXPECT_TRUE(bridge->activeSelf());
        EXPECT_FALSE(ring->activeSelf());
        EXPECT_FALSE(priceLabel->sceneObject().activeSelf());
        EXPECT_TRUE(fence->activeSelf());
        // The key is named after the revealed object and is written together with hiding the
        // fence, after the second wait, not at the reveal itself.
        EXPECT_FALSE(engine::Prefs::has("Bridge"));
        rig.runFor(c.wait, kStep);
        EXPECT_FALSE(fence->activeSelf());
        EXPECT_EQ(engine::Prefs::get("Bridge", 0), 1);
        if (c.withCamera) {
            EXPECT_EQ(camera->priority(), UnlockButton::kAfterRevealPriority);
        }
        // The stored "Bridge" key would make the next case start as already paid, and its zone
        // would never go through the reveal.
        rig.prefs.clear();
    }
}

TEST_F(PayZoneTest, AZoneRestoredAsPaidTakesNoPayment) {
    // Has to be stored before load, since the zone decides at its start whether it was paid. The
    // price stays at 1000 because a restored zone skips payment instead of replaying it.
    engine::Prefs::set("Bridge", 1);
    load({.price = 1000, .coins = 1000});
    rig.steps(20, kStep);
    EXPECT_TRUE(bridge->activeSelf());
    EXPECT_FALSE(fence->activeSelf());
    EXPECT_FALSE(trigger->enabled());
    EXPECT_EQ(UiManager::TotalCoins(), 1000);
    EXPECT_EQ(zone->unlockPrice, 1000);
}

// The drain runs in the physics steps; once the contact is warm it may not reach the heap.
TEST_F(PayZoneTest, DrainStepsAllocateNothing) {
    load({.price = 1000, .coins = 1000, .direction = {1.0f, 0.0f, 0.0f}});
    // Walking keeps the contact going without paying, so the contact is warm while the price is
    // still 1000. The five counted steps then take it to 500.
    rig.steps(10, kStep);
    player->direction = engine::Vector3::zero();
    const uint64_t before = testsupport::heapAllocations();
    rig.steps(5, kStep);
    EXPECT_EQ(testsupport::heapAllocations() - before, 0u);
    EXPECT_EQ(zone->unlockPrice, 500);
}

}  // namespace
