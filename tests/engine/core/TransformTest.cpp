/*
 * Checks how a transform hierarchy derives world values from local ones and what happens when its
 * shape changes. The fixture builds a fresh headless scene for each test and keeps plain pointers
 * to three transforms in it, which the tests move, reparent and query. No frame is stepped, so
 * each expectation must hold as soon as the call that changed a pose or a parent returns.
 */
#include <gtest/gtest.h>

#include "engine/core/HeadlessRunner.h"
#include "engine/core/Log.h"

using engine::HeadlessRunner;
using engine::Quaternion;
using engine::Scene;
using engine::SceneObject;
using engine::Transform;
using engine::Vector3;

namespace {

void expectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// parent at (10, 0, 0), turned 90 degrees about y, scaled 2; child at local (0, 0, 1).
class TransformTest : public ::testing::Test {
  protected:
    void SetUp() override {
        runner.load([this](Scene& scene) {
            parent = &scene.createObject("parent").transform();
            child = &scene.createObject("child", parent).transform();
            other = &scene.createObject("other").transform();
        });
        parent->setLocalPosition({10, 0, 0});
        parent->setLocalRotation(Quaternion::euler(0, 90, 0));
        parent->setLocalScale({2, 2, 2});
        child->setLocalPosition({0, 0, 1});
    }
    HeadlessRunner runner;
    Transform* parent = nullptr;
    Transform* child = nullptr;
    Transform* other = nullptr;
};

TEST_F(TransformTest, WorldValuesComposeDownTheChain) {
    // Scale comes first, then the turn, then the offset: (0, 0, 1) doubles to (0, 0, 2), turns to
    // (2, 0, 0) and shifts to (12, 0, 0).
    expectNear(child->position(), {12, 0, 0});
    expectNear(child->forward(), {1, 0, 0});
    expectNear(child->right(), {0, 0, -1});
    expectNear(child->up(), {0, 1, 0});
    expectNear(child->lossyScale(), {2, 2, 2});
    // Setting a world position runs the chain backwards: the offset from the parent is (0, 0, -4),
    // undoing the turn gives (4, 0, 0), and halving gives (2, 0, 0).
    child->setPosition({10, 0, -4});
    expectNear(child->localPosition(), {2, 0, 0});
}

TEST_F(TransformTest, PointDirectionAndVectorConversionsRoundTrip) {
    const Vector3 local{1, 2, 3};
    // A point takes scale, turn and position: (2, 4, 6), then (6, 4, -2), then 10 more in x. A
    // direction takes only the turn, a vector the turn and the scale.
    expectNear(parent->transformPoint(local), {16, 4, -2});
    expectNear(parent->transformDirection({0, 0, 1}), {1, 0, 0});
    expectNear(parent->transformVector({0, 0, 1}), {2, 0, 0});
    expectNear(parent->inverseTransformPoint(parent->transformPoint(local)), local);
    expectNear(parent->inverseTransformDirection(parent->transformDirection(local)), local);
    expectNear(parent->inverseTransformVector(parent->transformVector(local)), local);
}

TEST_F(TransformTest, ReparentingKeepsOrResetsTheWorldPose) {
    child->setParent(other, true);
    expectNear(child->position(), {12, 0, 0});
    expectNear(child->forward(), {1, 0, 0});
    // The new parent has no scale of its own, so the 2 that came from the old one must move into
    // the child.
    expectNear(child->localScale(), {2, 2, 2});

    child->setParent(parent, false);
    // With false the local values stay and the world pose jumps: x of 12 doubles to 24, and the
    // turn takes +x to -z.
    expectNear(child->localPosition(), {12, 0, 0});
    expectNear(child->position(), {10, 0, -24});
}

TEST_F(TransformTest, ParentingIntoOwnSubtreeIsRefused) {
    engine::LogCapture capture;
    parent->setParent(child);
    EXPECT_EQ(parent->parent(), nullptr);
    EXPECT_EQ(child->parent(), parent);
    EXPECT_TRUE(capture.contains("child of itself"));
}

TEST_F(TransformTest, LookAtPointsForwardAtTarget) {
    other->setPosition({0, 0, 0});
    other->lookAt(Vector3{0, 10, 10});
    expectNear(other->forward(), Vector3{0, 1, 1}.normalized());
    child->lookAt(*other);
    expectNear(child->forward(), (other->position() - child->position()).normalized());
}

TEST_F(TransformTest, ChildrenKeepOrderAndFindWalksPaths) {
    Transform& second = runner.scene().createObject("second", parent).transform();
    Transform& leaf = runner.scene().createObject("leaf", child).transform();
    EXPECT_EQ(parent->childCount(), 2u);
    EXPECT_EQ(&parent->child(1), &second);
    second.setAsFirstSibling();
    EXPECT_EQ(&parent->child(0), &second);
    EXPECT_EQ(child->siblingIndex(), 1u);
    EXPECT_EQ(parent->find("child/leaf"), &leaf);
    EXPECT_EQ(parent->find("child/none"), nullptr);
    EXPECT_TRUE(leaf.isChildOf(*parent));
    EXPECT_EQ(&leaf.root(), parent);
}

TEST_F(TransformTest, ReparentingUnderAnInactiveParentDeactivates) {
    SceneObject& hidden = runner.scene().createObject("hidden");
    hidden.setActive(false);
    // Only the inherited state changes; the child's own flag stays set.
    child->setParent(&hidden.transform());
    EXPECT_FALSE(child->sceneObject().activeInHierarchy());
    EXPECT_TRUE(child->sceneObject().activeSelf());
}

}  // namespace
