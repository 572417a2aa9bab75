/*
 * Pins down the point lists that the formation generators append: their order, spacing and count,
 * and which calls also move older entries. Before each test the fixture loads a scene with a
 * generator and a parent object for the hexagon's cells; the generators write into a list the
 * caller passes in. The last tests cover helpers that work on existing points or transforms:
 * centre, local positions and nearest entry.
 */
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "engine/core/HeadlessRunner.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "game/common/SpawnRelatedUtility.h"

using engine::Vector3;

namespace {

constexpr float kTight = 1e-6f;

// The size check is fatal, so the loop can't index past a short list, but it leaves only this
// helper and the calling test goes on.
void expectPositions(const std::vector<Vector3>& actual, const std::vector<Vector3>& expected,
                     float tolerance = kTight) {
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "entry " << i);
        EXPECT_NEAR(actual[i].x, expected[i].x, tolerance);
        EXPECT_NEAR(actual[i].y, expected[i].y, tolerance);
        EXPECT_NEAR(actual[i].z, expected[i].z, tolerance);
    }
}

class FormationTest : public ::testing::Test {
  protected:
    void SetUp() override {
        runner.load([this](engine::Scene& scene) {
            parent = &scene.createObject("cells");
            gen = &scene.createObject("generator").addComponent<SpawnRelatedUtility>();
            gen->parentObj = &parent->transform();
        });
    }
    engine::HeadlessRunner runner;
    engine::SceneObject* parent = nullptr;
    SpawnRelatedUtility* gen = nullptr;
    std::vector<Vector3> list;
};

TEST_F(FormationTest, HexagonOfRadiusOneAndItsNamedCells) {
    // With radius 1 the columns stand 1.5 apart, cells within a column 1.7320508 (the square root
    // of 3), and neighbouring columns are offset by half of that.
    gen->GenHexShape(1.0f, 1, 0, list, false);
    expectPositions(list, {{0, 0, -1.7320508f},
                           {1.5f, 0, -0.8660254f},
                           {-1.5f, 0, -0.8660254f},
                           {0, 0, 0},
                           {1.5f, 0, 0.8660254f},
                           {-1.5f, 0, 0.8660254f},
                           {0, 0, 1.7320508f}});
    const engine::Transform& cells = parent->transform();
    ASSERT_EQ(cells.childCount(), 7u);
    for (size_t i = 0; i < 7; ++i) {
        EXPECT_EQ(cells.child(i).sceneObject().name(), "P_" + std::to_string(i + 1));
        EXPECT_EQ(cells.child(i).position(), list[i]);
    }
}

TEST_F(FormationTest, HexagonTwiceMakesObjectsAgainButNoPositions) {
    gen->GenHexShape(1.0f, 1, 0, list, false);
    // Sizes 0 and 1 describe the same seven cells as 1 and 0. Positions already listed aren't
    // added again, but objects are, and their names stay at P_8, one past the unchanged count of
    // seven.
    gen->GenHexShape(1.0f, 0, 1, list, false);
    EXPECT_EQ(list.size(), 7u);
    const engine::Transform& cells = parent->transform();
    ASSERT_EQ(cells.childCount(), 14u);
    for (size_t i = 7; i < 14; ++i) {
        EXPECT_EQ(cells.child(i).sceneObject().name(), "P_8");
    }
}

TEST_F(FormationTest, FrameStepBuildsTheRequestedHexagonOnce) {
    gen->GenerateHex = true;
    runner.step();
    EXPECT_FALSE(gen->GenerateHex);
    // 469 = 1 + 3 x 12 x 13, a centre cell with twelve rings. The second step adds no children
    // because the flag was cleared in the first.
    EXPECT_EQ(gen->HexPos.size(), 469u);
    runner.step();
    EXPECT_EQ(parent->transform().childCount(), 469u);
}

TEST_F(FormationTest, CircleRingsAppendTwoPointsWhenARingFills) {
    gen->DrawSomething(0, 0, list);  // rings not set up yet
    EXPECT_TRUE(list.empty());

    // Six draws give seven points: four fill the ring at 0.45, the fifth finds it full and appends
    // two on the ring at 1.05, the sixth appends one. Points there are 45 degrees apart, and 1.05
    // x cos 45 = 0.742 is rounded to 0.74.
    gen->GenCircleShape(10.0f, 123.0f, 6, 7, list);
    expectPositions(list, {{0.45f, 0, 0},
                           {0, 0.45f, 0},
                           {-0.45f, 0, 0},
                           {0, -0.45f, 0},
                           {1.05f, 0, 0},
                           {0.74f, 0.74f, 0},
                           {0, 1.05f, 0}});

    // Each set-up starts again at the first ring, so once it is full every call finds it full
    // and appends two points on the second.
    std::vector<Vector3> oneByOne;
    std::vector<size_t> sizes;
    for (int call = 0; call < 6; ++call) {
        gen->GenCircleShape(10.0f, 0.0f, 1, 0, oneByOne);
        sizes.push_back(oneByOne.size());
    }
    EXPECT_EQ(sizes, (std::vector<size_t>{1, 2, 3, 4, 6, 8}));
}

TEST_F(FormationTest, CircleOfTinyRadiusCollapsesFirstRingToOrigin) {
    gen->GenCircleShape(1.0f, 0.0f, 1, 0, list);
    expectPositions(list, {{0, 0, 0}});

    // Further points go to the second ring, radius 0.03 * 2.15, rounded to hundredths.
    std::vector<Vector3> more;
    gen->GenCircleShape(1.0f, 0.0f, 3, 0, more);
    // Three draws leave more than three entries because one that finds the ring full appends two.
    // The tolerance below covers rounding: 0.005 on both x and y shifts the distance by about
    // 0.0071 at most.
    ASSERT_GT(more.size(), 3u);
    EXPECT_EQ(more[0], Vector3::zero());
    for (size_t i = 1; i < more.size(); ++i) {
        EXPECT_NEAR(more[i].magnitude(), 0.0645f, 0.01f) << "entry " << i;
    }
}

TEST_F(FormationTest, CircleOfZeroRadiusStopsInsteadOfDoublingRingsForever) {
    // Three points are asked for and one comes back: doubling a ring of size zero gives zero
    // again, so the search for room has to end.
    gen->GenCircleShape(0.0f, 0.0f, 3, 0, list);
    expectPositions(list, {{0, 0, 0}});
}

TEST_F(FormationTest, HalfCirclesSweepAndWrapWithGrowingRadius) {
    // Entry i lies ten degrees further round than the one before, at radius 1 + 0.001 x i. Entry
    // 18 is half a turn on at 1.018, and entry 19 starts the sweep again at 1.019.
    gen->GetHalfStart(1.0f, 20, list);
    ASSERT_EQ(list.size(), 20u);
    expectPositions({list[0], list[9], list[18], list[19]},
                    {{0, 1, 0}, {-1.009f, 0, 0}, {0, -1.018f, 0}, {0, 1.019f, 0}}, 1e-5f);

    std::vector<Vector3> right;
    gen->GetHalfRightStart(1.0f, 20, right);
    ASSERT_EQ(right.size(), 20u);
    expectPositions({right[0], right[1], right[9], right[18], right[19]},
                    {{0, -1, 0},
                     {0.17382183f, -0.98579256f, 0},
                     {1.009f, 0, 0},
                     {0, 1.018f, 0},
                     {0, -1.019f, 0}},
                    1e-5f);
}

TEST_F(FormationTest, SpiralKeepsItsRadius) {
    gen->GenSpiralShape(4, 2.0f, 90.0f, list);
    expectPositions(list, {{2, 0, 0}, {0, 2, 0}, {-2, 0, 0}, {0, -2, 0}}, 1e-6f);
}

TEST_F(FormationTest, LatticeShapesInOrder) {
    // Sizes count inclusively here, so 1 and 1 give two columns of two points. The second column
    // is raised by half the spacing within a column.
    gen->GenParrallShape(1.0f, 1, 1, list);
    expectPositions(list,
                    {{0, 0, 0}, {0, 1.7320508f, 0}, {1.5f, 0.8660254f, 0}, {1.5f, 2.598076f, 0}});

    std::vector<Vector3> rect;
    // Sizes are plain counts here: two points in each of three columns. The vector argument leaves
    // no trace in the result; the first column stands at -1 because x is shifted at the end.
    gen->GenRectShape(1.0f, 2, 3, rect, Vector3{9, 9, 9});
    expectPositions(rect, {{-1, 0, 0},
                           {-1, 1.7320508f, 0},
                           {0.5f, 0.8660254f, 0},
                           {0.5f, 2.598076f, 0},
                           {2, 0, 0},
                           {2, 1.7320508f, 0}});
}

TEST_F(FormationTest, TriangleAndRectangleAlsoShiftEntriesFromBefore) {
    // The closing shift runs over the whole list, not just the new points. The triangle takes 0.5
    // from x and y, so 10 becomes 9.5, and it leaves z alone.
    list = {{10, 10, 10}};
    gen->GenTriShape(1.0f, 1, 0, list);
    expectPositions(
        list, {{9.5f, 9.5f, 10}, {-0.5f, -0.5f, 0}, {-0.5f, 1.2320508f, 0}, {1.0f, 0.3660254f, 0}});

    std::vector<Vector3> rect = {{10, 10, 10}};
    gen->GenRectShape(1.0f, 0, 0, rect, Vector3{});
    expectPositions(rect, {{9, 10, 10}});
}

TEST_F(FormationTest, NegativeSizesLeaveTheListAlone) {
    const std::vector<Vector3> before = {{1, 2, 3}};
    list = before;
    // A negative size has to skip the shift as well as the points; a rectangle with sizes 0 and 0
    // still moves old entries.
    gen->GenHexShape(1.0f, -1, -2, list, false);
    gen->GenParrallShape(1.0f, 3, -1, list);
    gen->GenTriShape(1.0f, -1, -1, list);
    gen->GenRectShape(1.0f, -1, 3, list, Vector3{});
    gen->GenRectShape(1.0f, 3, -1, list, Vector3{});
    gen->GetHalfStart(1.0f, -5, list);
    gen->GetHalfRightStart(1.0f, 0, list);
    gen->GenSpiralShape(-3, 1.0f, 10.0f, list);
    gen->GenHalfBowShape(-40, 1.0f, list);
    gen->GenCircleShape(10.0f, 0.0f, -2, 0, list);
    EXPECT_EQ(list, before);
    EXPECT_EQ(parent->transform().childCount(), 0u);
}

// Counts the points on each chord as runs of equal x. The comparison is exact, so it relies on
// points of one chord sharing the very same x.
std::vector<int> chordCounts(const std::vector<Vector3>& points) {
    std::vector<int> counts;
    for (size_t i = 0; i < points.size(); ++i) {
        if (i == 0 || points[i].x != points[i - 1].x) {
            counts.push_back(0);
        }
        ++counts.back();
    }
    return counts;
}

TEST_F(FormationTest, HalfBowSplitsItsLengthOverTheChords) {
    // The counts add up to the length: 5 x 16 + 4 x 5 = 100. A chord of 16 divides the height of 1
    // into sixteenths, so y falls from 0.5 in steps of 0.0625 and stops at -0.4375, short of the
    // lower end.
    gen->GenHalfBowShape(100, 0.0f, list);
    EXPECT_EQ(chordCounts(list), (std::vector<int>{16, 16, 16, 16, 16, 5, 5, 5, 5}));
    expectPositions({list[0], list[1], list[15]}, {{0, 0.5f, 0}, {0, 0.4375f, 0}, {0, -0.4375f, 0}},
                    1e-6f);

    std::vector<Vector3> shortBow;
    gen->GenHalfBowShape(10, 0.0f, shortBow);
    EXPECT_EQ(chordCounts(shortBow), (std::vector<int>{4, 1, 1, 1, 1, 2}));
    // The sixth chord stands at 140 degrees: x = cos(140) / 2.
    EXPECT_NEAR(shortBow.back().x, -0.38302222f, 1e-6f);
}

TEST_F(FormationTest, CenterPointOfBoundingBox) {
    struct Case {
        std::vector<Vector3> points;
        Vector3 center;
    };
    // The third case tells the middle of the box from the average of the points: y runs from 0 to
    // 4 and gives 2, where the average would be 5/3.
    const Case cases[] = {
        {{{0, 0, 0}, {2, 4, 6}}, {1, 2, 3}},
        {{{-3, 5, 7}}, {-3, 5, 7}},
        {{{1, 1, 1}, {-1, 0, 3}, {0, 4, -1}}, {0, 2, 1}},
        {{}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(gen->GetCenterPoint(c.points), c.center);
    }
}

TEST_F(FormationTest, LocalPositionsInTheParentSpace) {
    engine::Scene& scene = runner.scene();
    engine::Transform& space = scene.createObject("space").transform();
    space.setPosition({1, 0, 0});
    space.setLocalScale({2, 2, 2});
    engine::Transform& a = scene.createObject("a").transform();
    a.setPosition({3, 0, 0});
    engine::Transform& b = scene.createObject("b").transform();
    b.setPosition({1, 4, -2});
    // The parent's offset is taken off, then its scale divided out: a gives (3 - 1) / 2 = 1. A
    // transform listed twice is written twice, so entries line up with the input.
    gen->AssignMyPositions(&space, {&a, &b, &a}, list);
    expectPositions(list, {{1, 0, 0}, {0, 2, -1}, {1, 0, 0}});
}

TEST_F(FormationTest, ClosestActiveAndInactiveEntries) {
    engine::Scene& scene = runner.scene();
    auto place = [&](Vector3 p, bool active) {
        engine::SceneObject& o = scene.createObject("doll");
        o.transform().setPosition(p);
        o.setActive(active);
        return &o.transform();
    };
    engine::Transform* nearOff = place({1, 0, 0}, false);
    engine::Transform* farOn = place({0, 3, 0}, true);
    engine::Transform* tieOn = place({0, 0, -3}, true);
    engine::Transform* farOff = place({5, 0, 0}, false);
    const std::vector<engine::Ref<engine::Transform>> dolls = {nearOff, farOn, tieOn, farOff};

    // farOn and tieOn are both 3 away, so the earlier entry wins; nearOff is closer but inactive
    // and is passed over.
    EXPECT_EQ(gen->GetClosestActiveDoll(dolls, Vector3{}), farOn);
    EXPECT_EQ(gen->GetClosestInActiveDoll(dolls, Vector3{}), nearOff);
    EXPECT_EQ(gen->GetClosestInActiveDoll(dolls, Vector3{6, 0, 0}), farOff);
    EXPECT_EQ(gen->GetClosestActiveDoll({nearOff, farOff}, Vector3{}), nullptr);
    EXPECT_EQ(gen->GetClosestInActiveDoll({}, Vector3{}), nullptr);
}

}  // namespace
