#include <gtest/gtest.h>

#include "UiTestScene.h"

namespace engine {
namespace {

void expectRect(const Rect& actual, const Rect& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.width, expected.width, 1e-3f);
    EXPECT_NEAR(actual.height, expected.height, 1e-3f);
}

// A panel pinned to the canvas's top-right corner, and inside it a child stretched over the
// panel's left half with a margin, pivot at its bottom-left.
struct Layout {
    // The scene owns these objects, so the pointers are good only as long as the UiTestScene they
    // were built in.
    RectTransform* panel = nullptr;
    RectTransform* child = nullptr;
    RectTransform* dot = nullptr;
};

Layout build(Scene& s, float pixelsPerUnit, float childScale) {
    Canvas& canvas = UiTestScene::canvas(s, "Canvas");
    canvas.scaleFactor = pixelsPerUnit;
    canvas.refresh();
    Layout l;
    SceneObject& panel = s.createObject("Panel", &canvas.transform());
    l.panel = &panel.addComponent<RectTransform>();
    // With both anchors and the pivot in the top-right corner, the offset of -10 puts the panel's
    // own corner at (790, 590), and its size of 200 x 100 gives the origin (590, 490).
    l.panel->anchorMin = l.panel->anchorMax = l.panel->pivot = {1.0f, 1.0f};
    l.panel->sizeDelta = {200.0f, 100.0f};
    l.panel->setAnchoredPosition({-10.0f, -10.0f});
    SceneObject& child = s.createObject("Child", &panel.transform());
    l.child = &child.addComponent<RectTransform>();
    l.child->anchorMin = {0.0f, 0.0f};
    l.child->anchorMax = {0.5f, 1.0f};
    l.child->pivot = {0.0f, 0.0f};
    // Between spread anchors the size is added to the anchored area: half of 200 less 20 is 80
    // wide, and 100 less 20 is 80 high.
    l.child->sizeDelta = {-20.0f, -20.0f};
    l.child->setAnchoredPosition({10.0f, 10.0f});
    // Scaling works from the pivot, so the child's bottom-left corner stays in place and only its
    // extent changes.
    l.child->setScale({childScale, childScale});
    // A 10 x 10 dot centred in the child.
    SceneObject& dot = s.createObject("Dot", &child.transform());
    l.dot = &dot.addComponent<RectTransform>();
    l.dot->sizeDelta = {10.0f, 10.0f};
    l.dot->setAnchoredPosition({0.0f, 0.0f});
    return l;
}

struct RectCase {
    const char* name;
    float pixelsPerUnit;
    float childScale;
    Rect panel;
    Rect child;
    Rect dot;
};

TEST(RectTransform, ScreenRectsFollowAnchorsPivotsScalesAndNesting) {
    // At canvas scale 2 the screen is 400 x 300 units, so the panel's right edge is at 390 units
    // or 780 px, and 780 - 400 = 380. With the child at half scale its centre is (620, 520), and
    // the dot, now 5 px wide, starts at 617.5.
    const RectCase cases[] = {
        {"plain", 1.0f, 1.0f, {590, 490, 200, 100}, {600, 500, 80, 80}, {635, 535, 10, 10}},
        {"canvas scale 2",
         2.0f,
         1.0f,
         {380, 380, 400, 200},
         {400, 400, 160, 160},
         {470, 470, 20, 20}},
        {"child scaled by half",
         1.0f,
         0.5f,
         {590, 490, 200, 100},
         {600, 500, 40, 40},
         {617.5f, 517.5f, 5, 5}},
    };
    for (const RectCase& c : cases) {
        SCOPED_TRACE(c.name);
        UiTestScene ui;
        Layout l;
        ui.runner.load([&](Scene& s) { l = build(s, c.pixelsPerUnit, c.childScale); });
        ui.runner.step();
        expectRect(l.panel->screenRect(), c.panel);
        expectRect(l.child->screenRect(), c.child);
        expectRect(l.dot->screenRect(), c.dot);
        // rect() is in the element's own units, so neither the canvas scale nor the child's scale
        // changes it.
        EXPECT_EQ(l.child->rect().size(), (Vector2{80, 80}));
    }
}

TEST(RectTransform, AnchoredElementsKeepTheirCornerWhenTheScreenChanges) {
    UiTestScene ui;
    Layout l;
    ui.runner.load([&](Scene& s) { l = build(s, 1.0f, 1.0f); });
    ui.runner.step();
    Screen::set(1000, 800);
    ui.runner.step();
    expectRect(l.panel->screenRect(), {790, 690, 200, 100});
    expectRect(l.child->screenRect(), {800, 700, 80, 80});
    EXPECT_EQ(l.panel->anchoredPosition(), (Vector2{-10, -10}));
}

TEST(RectTransform, ScreenPositionRoundTripsThroughAScaledCanvas) {
    UiTestScene ui;
    Layout l;
    ui.runner.load([&](Scene& s) { l = build(s, 2.0f, 0.5f); });
    ui.runner.step();
    l.dot->setScreenPosition({123.0f, 456.0f});
    EXPECT_NEAR(l.dot->screenPosition().x, 123.0f, 1e-3f);
    EXPECT_NEAR(l.dot->screenPosition().y, 456.0f, 1e-3f);
    // One screen pixel is half a canvas unit, and the child's half scale doubles it again.
    const Vector2 local = l.dot->screenToLocal({125.0f, 456.0f});
    // The point lies 2 px to the right of the dot, and the scales 2 and 0.5 cancel out, so that is
    // 2 local units.
    EXPECT_NEAR(local.x, 2.0f, 1e-3f);
    EXPECT_NEAR(local.y, 0.0f, 1e-3f);
}

// A 720 x 1280 portrait layout on screens of other shapes: fitting the reference keeps all of
// it on screen, while the blended fit lets a tall phone cut off its sides; the turned fit
// keeps a phone held sideways at its upright scale.
TEST(Canvas, ScaleModesFitTheReferenceLayoutToTheScreen) {
    struct Case {
        int width, height;
        Canvas::ScaleMode mode;
        float match;
        float expected;
    };
    const Case cases[] = {
        {720, 1280, Canvas::ScaleMode::FitReference, 0.0f, 1.0f},
        {390, 844, Canvas::ScaleMode::FitReference, 0.0f, 390.0f / 720.0f},
        {1920, 1080, Canvas::ScaleMode::FitReference, 0.0f, 1080.0f / 1280.0f},
        {390, 844, Canvas::ScaleMode::ScaleWithScreenSize, 0.0f, 390.0f / 720.0f},
        {390, 844, Canvas::ScaleMode::ScaleWithScreenSize, 1.0f, 844.0f / 1280.0f},
        // Turned: upright as FitReference; sideways by the short side, unless the long side
        // is the tighter fit.
        {390, 844, Canvas::ScaleMode::FitTurned, 0.0f, 390.0f / 720.0f},
        {844, 390, Canvas::ScaleMode::FitTurned, 0.0f, 390.0f / 720.0f},
        {1024, 768, Canvas::ScaleMode::FitTurned, 0.0f, 1024.0f / 1280.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.width << "x" << c.height << " match " << c.match);
        UiTestScene ui;
        Screen::set(c.width, c.height);
        Canvas* canvas = nullptr;
        ui.runner.load([&](Scene& s) {
            canvas = &s.createObject("canvas").addComponent<Canvas>();
            canvas->scaleMode = c.mode;
            canvas->matchWidthOrHeight = c.match;
        });
        ui.runner.step();
        EXPECT_NEAR(canvas->pixelsPerUnit(), c.expected, 1e-5f);
    }
}

}  // namespace
}  // namespace engine
