/*
 * Checks the switch that turns a character's bones into a physics ragdoll and back. The fixture
 * builds three bones and registers their bodies and colliders in two parallel lists, matched by
 * index. Tests call the setter, which acts at once, and read the colliders' flags and the bodies'
 * velocities straight afterwards. A frame is stepped only where a destroyed bone has to be gone
 * first.
 */
#include <gtest/gtest.h>

#include <string>

#include "GameRig.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/common/RagdollContainer.h"

using engine::Vector3;

namespace {

// A ragdoll of three bones, each body paired with its collider; bone masses differ so a
// force (rather than a velocity change) would show.
class RagdollTest : public ::testing::Test {
  protected:
    // All three bones get a collider, but only the first few, as many as asked for, are
    // registered, so the two lists can differ in length.
    void build(size_t colliders) {
        rig.load([&](engine::Scene& s) {
            ragdoll = &s.createObject("character").addComponent<RagdollContainer>();
            for (int i = 0; i < 3; ++i) {
                engine::SceneObject& bone = s.createObject("bone" + std::to_string(i));
                bone.transform().setPosition({static_cast<float>(i) * 3.0f, 5.0f, 0.0f});
                engine::Rigidbody& body = bone.addComponent<engine::Rigidbody>();
                body.mass = 1.0f + static_cast<float>(i);
                // Bones start in the switched-off form: kinematic bodies with disabled trigger
                // colliders. Gravity is off, so a velocity seen by a test does not come from
                // falling.
                body.isKinematic = true;
                body.useGravity = false;
                engine::BoxCollider& box = bone.addComponent<engine::BoxCollider>();
                box.isTrigger = true;
                box.setEnabled(false);
                ragdoll->parts.push_back(&body);
                if (static_cast<size_t>(i) < colliders) {
                    ragdoll->colliderParts.push_back(&box);
                }
                bodies[i] = &body;
                boxes[i] = &box;
            }
        });
    }

    testsupport::GameRig rig;
    RagdollContainer* ragdoll = nullptr;
    engine::Rigidbody* bodies[3] = {};
    engine::BoxCollider* boxes[3] = {};
};

TEST_F(RagdollTest, TurningOnMakesSolidDynamicBodiesAndFlingsEachUpAndBack) {
    build(3);
    ragdoll->SetActivateRagDoll(true);
    EXPECT_TRUE(ragdoll->ActivateRagDoll());
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(testing::Message() << "bone " << i);
        EXPECT_TRUE(boxes[i]->enabled());
        EXPECT_FALSE(boxes[i]->isTrigger);
        EXPECT_TRUE(bodies[i]->isDynamic());
        // The bones weigh 1, 2 and 3, yet they gain the same velocity. An impulse divided by mass
        // would give the third bone only a third of it.
        EXPECT_EQ(bodies[i]->velocity, Vector3(0, 25, -25));
    }
    // Writing the same value applies it again: a second fling adds on.
    ragdoll->SetActivateRagDoll(true);
    EXPECT_EQ(bodies[0]->velocity, Vector3(0, 50, -50));
}

TEST_F(RagdollTest, TurningOffDisablesTriggersAndFreezesWithoutAFling) {
    build(3);
    ragdoll->SetActivateRagDoll(true);
    for (engine::Rigidbody* b : bodies) {
        // Replaces the fling with a distinct value, so that a change made by switching off would
        // show, whether a reset or another fling.
        b->velocity = Vector3(1, 2, 3);
    }
    ragdoll->SetActivateRagDoll(false);
    EXPECT_FALSE(ragdoll->ActivateRagDoll());
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(testing::Message() << "bone " << i);
        EXPECT_FALSE(boxes[i]->enabled());
        EXPECT_TRUE(boxes[i]->isTrigger);
        EXPECT_TRUE(bodies[i]->isKinematic);
        EXPECT_EQ(bodies[i]->velocity, Vector3(1, 2, 3));
    }
}

// With two colliders for three bodies, even the two complete pairs must stay untouched, though the
// flag itself still reads true.
TEST_F(RagdollTest, FewerCollidersThanBodiesLeavesEveryPartAsItIs) {
    build(2);
    ragdoll->SetActivateRagDoll(true);
    EXPECT_TRUE(ragdoll->ActivateRagDoll());
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(testing::Message() << "bone " << i);
        EXPECT_FALSE(boxes[i]->enabled());
        EXPECT_TRUE(boxes[i]->isTrigger);
        EXPECT_TRUE(bodies[i]->isKinematic);
        EXPECT_EQ(bodies[i]->velocity, Vector3::zero());
    }
}

TEST_F(RagdollTest, DestroyedBonesAreSkipped) {
    build(3);
    rig.scene().destroy(bodies[1]->sceneObject());
    // Lets the destruction take effect before the switch is used. The gap must neither stop the
    // loop nor shift the pairing, so the third bone is still flung, and exactly once.
    rig.step();
    ragdoll->SetActivateRagDoll(true);
    EXPECT_EQ(bodies[0]->velocity, Vector3(0, 25, -25));
    EXPECT_EQ(bodies[2]->velocity, Vector3(0, 25, -25));
}

}  // namespace
