/*
 * Checks a box-shaped play area whose six borders are read from marker transforms, and the debug
 * boxes drawn by two components. The fixture loads a scene with a bounds component and its
 * markers, and the tests then query that component directly, without stepping frames. Clamping
 * works on all three axes, while the two-number fractions cover depth and height only. The overlay
 * is reached through static calls, so it is one state shared by the tests: it must be enabled
 * before a draw and emptied again afterwards.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/HeadlessRunner.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/render/DebugOverlay.h"
#include "game/common/GizDraw.h"
#include "game/common/LevelBounds.h"

using engine::Vector3;

namespace {

void expectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-6f);
    EXPECT_NEAR(actual.y, expected.y, 1e-6f);
    EXPECT_NEAR(actual.z, expected.z, 1e-6f);
}

// Borders L = -5, R = 5, D = 0, U = 10, B = -20, F = 20. Each marker also sits off its own
// axis, which must not matter.
class LevelBoundsTest : public ::testing::Test {
  protected:
    // The markers are wired inside the load callback, so the six borders are in place before a
    // test queries the box.
    void SetUp() override {
        runner.load([this](engine::Scene& scene) {
            bounds = &scene.createObject("level").addComponent<LevelBounds>();
            Limits& l = bounds->allLimits;
            l.leftBorder = marker(scene, {-5, 99, 99});
            l.rightBorder = marker(scene, {5, -99, 99});
            l.downBorder = marker(scene, {99, 0, -99});
            l.upBorder = marker(scene, {-99, 10, 99});
            l.backBorder = marker(scene, {99, 99, -20});
            l.forwardBorder = marker(scene, {-99, -99, 20});
        });
        engine::DebugOverlay::clear();
    }
    // Boxes and the enabled switch would otherwise carry over into the next test, where the checks
    // for an empty overlay or an exact box count would fail.
    void TearDown() override {
        engine::DebugOverlay::setEnabled(false);
        engine::DebugOverlay::clear();
    }
    static engine::Transform* marker(engine::Scene& scene, Vector3 position) {
        engine::Transform& t = scene.createObject("marker").transform();
        t.setPosition(position);
        return &t;
    }
    // Adds a new object to the already loaded scene on each call, so a test can place targets and
    // limiters after set-up.
    engine::Transform& object(Vector3 position) { return *marker(runner.scene(), position); }

    engine::HeadlessRunner runner;
    LevelBounds* bounds = nullptr;
};

// The clamp is inclusive: the corner (5, 10, 20) comes back unchanged. In the fraction pair the
// first number runs from back to front and the second from down to up, with x fixed midway between
// left and right. So (0.25, 0) gives z = -20 + 0.25 * 40 = -10 and y = 0.
TEST_F(LevelBoundsTest, ClampsAndConvertsWithinTheBox) {
    const struct {
        Vector3 in;
        Vector3 out;
    } clamps[] = {
        {{7, -1, 3}, {5, 0, 3}},
        {{-9, 11, -30}, {-5, 10, -20}},
        {{1, 2, 3}, {1, 2, 3}},
        {{5, 10, 20}, {5, 10, 20}},
    };
    for (const auto& c : clamps) {
        EXPECT_EQ(bounds->GivePosition(c.in), c.out);
    }
    expectNear(bounds->GiveWorldPos({0.5f, 0.5f}), {0, 5, 0});
    expectNear(bounds->GiveWorldPos({0.0f, 1.0f}), {0, 10, -20});
    expectNear(bounds->GiveWorldPos({0.25f, 0.0f}), {0, 0, -10});
    // The inverse direction puts the height fraction in y and the depth fraction in z, and leaves
    // x at 0. For z = 10 the depth is (10 + 20) / 40 = 0.75.
    expectNear(bounds->provideLocalCoordinates(&object({2, 5, 0})), {0, 0.5f, 0.5f});
    expectNear(bounds->provideLocalCoordinates(&object({-3, 2.5f, 10})), {0, 0.25f, 0.75f});
}

TEST_F(LevelBoundsTest, RandomPositionsStayOnTheGroundInsideTheBox) {
    // A fixed seed makes the 200 draws repeatable, so a failure can be reproduced.
    engine::Random::global().reseed(11);
    for (int draw = 0; draw < 200; ++draw) {
        const Vector3 p = bounds->GetRandomPos();
        EXPECT_EQ(p.y, 0.0f);
        EXPECT_TRUE(p.x >= -5 && p.x <= 5 && p.z >= -20 && p.z <= 20) << p.x << ", " << p.z;
    }
}

// Borders must be read from the markers per call, not cached at load. With right moved to 2, the
// middle of the box becomes (-5 + 2) / 2 = -1.5, and with up at 20, half height becomes 10.
TEST_F(LevelBoundsTest, MovedMarkerMovesTheBorderAtTheNextCall) {
    bounds->allLimits.rightBorder->setPosition({2, 0, 0});
    bounds->allLimits.upBorder->setPosition({0, 20, 0});
    EXPECT_EQ(bounds->GivePosition({7, 15, 0}), (Vector3{2, 15, 0}));
    expectNear(bounds->GiveWorldPos({0.5f, 0.5f}), {-1.5f, 10, 0});
}

// Up meets down at 0 and forward meets back at -20, so both spans are zero and the fractions must
// come out as 0 rather than NaN or infinity. Clamping still works and collapses those axes to the
// single border value. A null object also yields zero.
TEST_F(LevelBoundsTest, FlatBoxGivesZeroFractionsInsteadOfDividingByZero) {
    bounds->allLimits.upBorder->setPosition({0, 0, 0});
    bounds->allLimits.forwardBorder->setPosition({0, 0, -20});
    const Vector3 local = bounds->provideLocalCoordinates(&object({1, 3, 4}));
    EXPECT_EQ(local, Vector3::zero());
    EXPECT_EQ(bounds->GivePosition({1, 3, 4}), (Vector3{1, 0, -20}));
    EXPECT_EQ(bounds->provideLocalCoordinates(nullptr), Vector3::zero());
}

TEST_F(LevelBoundsTest, CentreAndOverlayOutlineOfTheLimiters) {
    EXPECT_EQ(bounds->GetCenterPos(), Vector3::zero());
    // The centre is that of the enclosing box, not the mean of the points. The extremes are (-2,
    // 0, -6) and (2, 4, 2), which gives centre (0, 2, -2) and size (4, 4, 8); the mean height
    // would be 5/3.
    bounds->limiters = {&object({0, 0, 0}), &object({2, 4, -6}), &object({-2, 1, 2})};
    EXPECT_EQ(bounds->GetCenterPos(), (Vector3{0, 2, -2}));

    bounds->DrawOverlay();
    EXPECT_TRUE(engine::DebugOverlay::isEmpty());  // overlay off

    engine::DebugOverlay::setEnabled(true);
    bounds->colrMain = engine::Color::red();
    bounds->DrawOverlay();
    ASSERT_EQ(engine::DebugOverlay::boxes().size(), 1u);
    const engine::DebugOverlay::Box& box = engine::DebugOverlay::boxes()[0];
    EXPECT_EQ(box.center, (Vector3{0, 2, -2}));
    EXPECT_EQ(box.size, (Vector3{4, 4, 8}));
    EXPECT_EQ(box.color, engine::Color::red());
    EXPECT_FALSE(box.filled);

    engine::DebugOverlay::clear();
    bounds->limiters = {&object({3, 3, 3})};
    EXPECT_EQ(bounds->GetCenterPos(), (Vector3{3, 3, 3}));
    // With the overlay still enabled, an empty limiter list must add no box at all, not a
    // zero-sized one at the origin.
    bounds->limiters.clear();
    bounds->DrawOverlay();
    EXPECT_TRUE(engine::DebugOverlay::isEmpty());
}

TEST_F(LevelBoundsTest, GizDrawBoxFollowsTheObjectsFrame) {
    engine::SceneObject& o = runner.scene().createObject("marked");
    o.transform().setPosition({1, 2, 3});
    o.transform().setEulerAngles({0, 90, 0});
    o.transform().setLocalScale({2, 3, 4});
    auto& giz = o.addComponent<GizDraw>();
    giz.cl = engine::Color::blue();
    giz.center = {1, 0, 0};
    giz.halfExtents = {0.5f, 1, 2};

    engine::DebugOverlay::setEnabled(true);
    giz.DrawOverlay();
    ASSERT_EQ(engine::DebugOverlay::boxes().size(), 2u);
    const auto& filled = engine::DebugOverlay::boxes()[0];
    const auto& wire = engine::DebugOverlay::boxes()[1];
    EXPECT_TRUE(filled.filled);
    EXPECT_FALSE(wire.filled);
    // Local +x, scaled by 2 and turned 90 degrees about y, points along world -z.
    expectNear(filled.center, {1, 2, 1});
    // Full size is twice the half extents times the scale: 2 * 0.5 * 2 = 2, 2 * 1 * 3 = 6 and 2 *
    // 2 * 4 = 16.
    expectNear(filled.size, {2, 6, 16});
    EXPECT_EQ(wire.center, filled.center);
    EXPECT_EQ(wire.size, filled.size);
    EXPECT_EQ(wire.color, engine::Color::blue());
    // The box's own forward axis must lie along world x after the quarter turn. The absolute value
    // accepts either sign, since a box looks the same from both ends.
    EXPECT_NEAR(std::fabs(Vector3::dot(wire.rotation * Vector3::forward(), Vector3::right())), 1.0f,
                1e-6f);
}

}  // namespace
