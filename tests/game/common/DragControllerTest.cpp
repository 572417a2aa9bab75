/*
 * Checks how a drag on the control area becomes a movement direction and how listeners hear about
 * it. Most tests call the drag handlers directly with made-up pointer events, while the last one
 * sends a scripted mouse drag through a canvas. The controller keeps a reference point that starts
 * at the press and trails the pointer; the direction runs from that point to the pointer. Because
 * the trailing depends on the frame's delta time, tests step the rig before they call the
 * handlers.
 */
#include <gtest/gtest.h>

#include <vector>

#include "GameRig.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEvent.h"
#include "engine/ui/RectTransform.h"
#include "game/common/DragController.h"
#include "game/flow/UiManager.h"

using engine::Vector2;
using engine::Vector3;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Fills in just the position; the other event fields keep their defaults.
engine::PointerEvent at(Vector2 p) {
    engine::PointerEvent e;
    e.position = p;
    return e;
}

void expectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-6f);
    EXPECT_NEAR(actual.y, expected.y, 1e-6f);
    EXPECT_NEAR(actual.z, expected.z, 1e-6f);
}

class DragControllerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        rig.load([&](engine::Scene& s) {
            ui = &s.createObject("ui").addComponent<UiManager>();
            drag = &s.createObject("dragArea").addComponent<DragController>();
            // The listeners append to the fixture's vectors, so a test can check how often each
            // list fired as well as the values it passed.
            drag->dragStart.add([this](Vector3 v) { starts.push_back(v); });
            drag->dragEnd.add([this](Vector3 v) { ends.push_back(v); });
            drag->mainDrag.add([this](Vector3 v) { directions.push_back(v); });
        });
        rig.step(kFrame);  // delta time 1/60 for the trailing step
    }

    testsupport::GameRig rig;
    UiManager* ui = nullptr;
    DragController* drag = nullptr;
    std::vector<Vector3> starts;
    std::vector<Vector3> ends;
    std::vector<Vector3> directions;
};

// Screen y turns into world z for UniDirectional but stays y for OnlyVertical. Axes are dropped
// after normalising: a move of (30, 40) has length 50, so OnlyHorizontal gives 0.6 and not 1. No
// movement gives a zero vector.
TEST_F(DragControllerTest, DirectionIsNormalisedAndKeepsTheConfiguredAxes) {
    struct Case {
        TypeOfControls type;
        Vector2 move;
        Vector3 expected;
    };
    const Case cases[] = {
        {TypeOfControls::UniDirectional, {30, 0}, {1, 0, 0}},
        {TypeOfControls::UniDirectional, {0, 30}, {0, 0, 1}},
        {TypeOfControls::UniDirectional, {-30, 40}, {-0.6f, 0, 0.8f}},
        {TypeOfControls::OnlyVertical, {0, 30}, {0, 1, 0}},
        {TypeOfControls::OnlyVertical, {30, 0}, {0, 0, 0}},
        {TypeOfControls::OnlyHorizontal, {30, 40}, {0.6f, 0, 0}},
        {TypeOfControls::OnlyHorizontal, {0, 0}, {0, 0, 0}},
    };
    const Vector2 press{100, 200};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << static_cast<int>(c.type) << " move "
                                        << c.move.x << "," << c.move.y);
        directions.clear();
        drag->typeControls = c.type;
        // A new press puts the reference back at the press point. Without it, the point left
        // trailing by the previous case would bend this direction.
        drag->onBeginDrag(at(press));
        drag->onDrag(at(press + c.move));
        ASSERT_EQ(directions.size(), 1u);
        expectNear(directions[0], c.expected);
        expectNear(drag->directionMain, c.expected);
    }
}

TEST_F(DragControllerTest, ListenersHearThePressAndReleasePointsAndTheReferenceTrails) {
    drag->typeControls = TypeOfControls::UniDirectional;
    drag->onBeginDrag(at({100, 200}));
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0], Vector3(100, 200, 0));
    EXPECT_EQ(drag->lastPosition, Vector2(100, 200));

    // The reference moves a quarter-second's share (4 per second x 1/60 s) toward the pointer.
    drag->onDrag(at({160, 200}));
    // The share is 4/60 of the 60 pixel gap, so the reference goes from 100 to 104.
    EXPECT_NEAR(drag->lastPosition.x, 100.0f + 60.0f * (kFrame * 4.0f), 1e-4f);
    EXPECT_EQ(drag->lastPosition.y, 200.0f);
    // A steady drag keeps its direction although the pointer is already past the reference.
    drag->onDrag(at({170, 200}));
    ASSERT_EQ(directions.size(), 2u);
    // Measured from the reference near 104 to the pointer at 170, the direction is still +x.
    expectNear(directions[1], {1, 0, 0});

    drag->onEndDrag(at({170, 200}));
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0], Vector3(170, 200, 0));
    // The release must not fire the start list a second time.
    EXPECT_EQ(starts.size(), 1u);

    // A long frame lets the reference catch up fully, never overshoot.
    rig.step(engine::Time::kMaxDelta);
    drag->onBeginDrag(at({0, 0}));
    drag->onDrag(at({50, 0}));
    // The share is capped at 1, so the reference lands exactly on the pointer at 50.
    EXPECT_EQ(drag->lastPosition, Vector2(50, 0));
    // At the reference point itself there is no direction.
    drag->onDrag(at({50, 0}));
    expectNear(drag->directionMain, {0, 0, 0});
}

TEST_F(DragControllerTest, SetMovingStatusStopsTheDirectionOnlyInPlay) {
    drag->onBeginDrag(at({0, 0}));
    drag->onDrag(at({10, 0}));
    ASSERT_EQ(drag->directionMain, Vector3(1, 0, 0));

    // Outside Play the call is ignored and the last direction survives.
    ui->stGame = GameState::Splash;
    drag->SetMovingStatus(false);
    EXPECT_EQ(drag->directionMain, Vector3(1, 0, 0));

    ui->stGame = GameState::Play;
    // Passing true leaves the direction alone even in Play; passing false clears it.
    drag->SetMovingStatus(true);
    EXPECT_EQ(drag->directionMain, Vector3(1, 0, 0));
    drag->SetMovingStatus(false);
    EXPECT_EQ(drag->directionMain, Vector3(0, 0, 0));
}

// Runs without the fixture, since the area needs a canvas, a rect and an image for pointer events
// to be routed to it.
TEST(DragControllerRoutingTest, AMouseDragOnTheElementReachesAllThreeLists) {
    testsupport::GameRig rig;
    DragController* drag = nullptr;
    rig.load([&](engine::Scene& s) {
        engine::SceneObject& canvas = s.createObject("canvas");
        canvas.addComponent<engine::Canvas>();
        engine::SceneObject& area = s.createObject("dragArea", &canvas.transform());
        area.addComponent<engine::RectTransform>().sizeDelta = {720, 1280};
        area.addComponent<engine::Image>();
        drag = &area.addComponent<DragController>();
        drag->typeControls = TypeOfControls::UniDirectional;
    });
    std::vector<Vector3> starts;
    std::vector<Vector3> directions;
    std::vector<Vector3> ends;
    drag->dragStart.add([&starts](Vector3 v) { starts.push_back(v); });
    drag->mainDrag.add([&directions](Vector3 v) { directions.push_back(v); });
    drag->dragEnd.add([&ends](Vector3 v) { ends.push_back(v); });

    // The pointer climbs 200 pixels in 4 moves, so the drag list should fire 4 times.
    rig.input.dragMouse({300, 600}, {300, 800}, 4);
    rig.steps(7);
    EXPECT_EQ(starts.size(), 1u);
    // The drag's first event comes in the frame it begins, at the reference point itself.
    ASSERT_EQ(directions.size(), 4u);
    expectNear(directions[0], {0, 0, 0});
    for (size_t i = 1; i < directions.size(); ++i) {
        // From the second event on, the pointer is above the trailing reference, and upward on
        // screen means +z for UniDirectional.
        expectNear(directions[i], {0, 0, 1});
    }
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0], Vector3(300, 800, 0));
}

}  // namespace
