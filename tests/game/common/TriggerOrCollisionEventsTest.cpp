/*
 * Moves a tagged visitor in and out of a box and checks which contacts the relay on that box
 * passes on. The relay's three events write colliders into three lists, so a test sees both what
 * was relayed and what was held back. Contacts come out of the physics steps, so the visitor is
 * moved first and the lists are read after a few fixed steps.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameRig.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/common/TriggerOrCollisionEvents.h"

using engine::Vector3;

namespace {

constexpr float kStep = engine::Time::kFixedDelta;
const Vector3 kGate{0, 5, 0};
const Vector3 kAway{10, 5, 0};

// A relay on a box and a visitor on a kinematic sphere body that the test moves in and out.
class RelayTest : public ::testing::Test {
  protected:
    // Loads a scene and points relay, body and sphere at its new objects, so pointers kept from an
    // earlier build must not be used. The lists aren't emptied here; a test that builds in a loop
    // clears those it checks by count.
    void build(bool gateIsTrigger, AllTags tag, const std::string& visitorTag, bool dynamic) {
        rig.load([&](engine::Scene& s) {
            engine::SceneObject& gate = s.createObject("gate");
            gate.transform().setPosition(kGate);
            gate.addComponent<engine::BoxCollider>().isTrigger = gateIsTrigger;
            gate.component<engine::BoxCollider>()->size = {2, 2, 2};
            relay = &gate.addComponent<TriggerOrCollisionEvents>();
            relay->allTags = tag;
            relay->trigEnter.add([this](engine::Collider& c) { entered.push_back(&c); });
            relay->trigExit.add([this](engine::Collider& c) { exited.push_back(&c); });
            relay->colEnter.add(
                [this](const engine::Collision& c) { hitBy.push_back(c.collider); });

            engine::SceneObject& visitor = s.createObject("visitor");
            visitor.setTag(visitorTag);
            visitor.transform().setPosition(kAway);
            body = &visitor.addComponent<engine::Rigidbody>();
            body->useGravity = false;
            body->isKinematic = !dynamic;
            sphere = &visitor.addComponent<engine::SphereCollider>();
        });
    }
    void moveVisitor(Vector3 to) {
        body->setPosition(to);
        rig.steps(3, kStep);
    }

    testsupport::GameRig rig;
    TriggerOrCollisionEvents* relay = nullptr;
    engine::Rigidbody* body = nullptr;
    engine::SphereCollider* sphere = nullptr;
    std::vector<engine::Collider*> entered;
    std::vector<engine::Collider*> exited;
    std::vector<engine::Collider*> hitBy;
};

struct TagCase {
    AllTags filter;
    const char* visitorTag;
    bool relayed;
};

TEST_F(RelayTest, TriggerEntriesAndExitsPassOnlyTheChosenTag) {
    // A tag must match the filter's name in full and in case: "player" fails for Player, and
    // "BossWeapon" fails for Boss. None is no wildcard: it passes a visitor tagged "None" and
    // refuses "Untagged".
    const TagCase cases[] = {
        {AllTags::Player, "Player", true},         {AllTags::Player, "Untagged", false},
        {AllTags::Player, "player", false},        {AllTags::None, "None", true},
        {AllTags::None, "Untagged", false},        {AllTags::None, "", false},
        {AllTags::BossWeapon, "BossWeapon", true}, {AllTags::Boss, "BossWeapon", false},
        {static_cast<AllTags>(42), "", false},
    };
    for (const TagCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "filter " << static_cast<int>(c.filter) << ", tag '"
                                        << c.visitorTag << "'");
        entered.clear();
        exited.clear();
        build(true, c.filter, c.visitorTag, false);
        // The visitor is still away during these steps, so the move that follows is an entry from
        // outside.
        rig.steps(2, kStep);
        moveVisitor(kGate);
        ASSERT_EQ(entered.size(), c.relayed ? 1u : 0u);
        EXPECT_TRUE(exited.empty());
        if (c.relayed) {
            EXPECT_EQ(entered[0], sphere);
        }
        moveVisitor(kAway);
        ASSERT_EQ(exited.size(), c.relayed ? 1u : 0u);
        EXPECT_EQ(entered.size(), c.relayed ? 1u : 0u);
        if (c.relayed) {
            EXPECT_EQ(exited[0], sphere);
        }
        EXPECT_TRUE(hitBy.empty());
    }
}

TEST_F(RelayTest, TheFilterIsReadAtEachContact) {
    build(true, AllTags::Boss, "Player", false);
    rig.steps(2, kStep);
    moveVisitor(kGate);
    moveVisitor(kAway);
    EXPECT_TRUE(entered.empty());
    relay->allTags = AllTags::Player;
    moveVisitor(kGate);
    EXPECT_EQ(entered.size(), 1u);
    // The filter changes between entry and exit, so listeners get an entry with no exit after it.
    // Code that pairs the two must not change the filter during a contact.
    relay->allTags = AllTags::Gap;
    moveVisitor(kAway);
    EXPECT_TRUE(exited.empty());
}

TEST_F(RelayTest, CollisionEntryIsRelayedOnceAndStaysAreNot) {
    for (const char* tag : {"Player", "Untagged"}) {
        SCOPED_TRACE(tag);
        hitBy.clear();
        // A solid box and a dynamic body give a collision instead of a trigger contact. Gravity is
        // off, so the visitor flies level at the box.
        build(false, AllTags::Player, tag, true);
        body->setPosition({3, 5, 0});
        body->velocity = {-10, 0, 0};
        // Reaches the box within a few steps, then rests against it (stays every step).
        rig.steps(30, kStep);
        const bool tagged = std::string(tag) == "Player";
        ASSERT_EQ(hitBy.size(), tagged ? 1u : 0u);
        if (tagged) {
            EXPECT_EQ(hitBy[0], sphere);
        }
        EXPECT_TRUE(entered.empty());
        EXPECT_TRUE(exited.empty());
    }
}

}  // namespace
