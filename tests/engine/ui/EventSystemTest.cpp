/*
 * Plays scripted mouse and touch input against small UI scenes and checks which object receives
 * each pointer event. Input is queued on the script and takes effect when the runner steps, so
 * each test queues, steps and then looks at the results. The routing tests read a shared log of
 * "object:event" strings written by recorders on the images. The button tests look at the click
 * count, tint and selection instead.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestScene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"

namespace engine {
namespace {

using Log = std::vector<std::string>;

// The recorder keeps a pointer to the log, so recorders in one scene write into one list and the
// order between objects is kept.
PointerRecorder& recorder(Graphic& g, Log& log) {
    PointerRecorder& r = g.sceneObject().addComponent<PointerRecorder>();
    r.log = &log;
    return r;
}

// Screen centre is (400, 300). Canvas "Low" (order 0) holds Back and Front overlapping in the
// middle; canvas "High" (order 5, built first) holds Top over the right part and a label-like
// Glass that takes no pointer events over everything; canvas "Hidden" (order 9) is inactive
// and "Off" (order 8) has its canvas disabled, both covering the whole screen.
class EventRouting : public ::testing::Test {
  protected:
    void SetUp() override {
        ui.runner.load([&](Scene& s) {
            Canvas& high = UiTestScene::canvas(s, "High", 5);
            Canvas& low = UiTestScene::canvas(s, "Low", 0);
            recorder(UiTestScene::image(s, "Back", low.transform(), {-50, 0}, {200, 100}), log);
            recorder(UiTestScene::image(s, "Front", low.transform(), {50, 0}, {200, 100}), log);
            recorder(UiTestScene::image(s, "Top", high.transform(), {200, 0}, {200, 100}), log);
            Image& glass = UiTestScene::image(s, "Glass", high.transform(), {0, 0}, {800, 600});
            glass.raycastTarget = false;
            recorder(glass, log);
            Canvas& hidden = UiTestScene::canvas(s, "Hidden", 9);
            recorder(UiTestScene::image(s, "Hid", hidden.transform(), {0, 0}, {800, 600}), log);
            // Hidden and Off both sort above High and cover the whole screen, so either would win
            // every press if switching off the object or the canvas did not exclude it from
            // picking.
            hidden.sceneObject().setActive(false);
            Canvas& off = UiTestScene::canvas(s, "Off", 8);
            recorder(UiTestScene::image(s, "OffImg", off.transform(), {0, 0}, {800, 600}), log);
            off.setEnabled(false);
        });
        ui.runner.step();
    }

    std::string pressAt(Vector2 p) {
        log.clear();
        ui.script.pressMouse(p);
        ui.runner.step();
        ui.script.releaseMouse(p);
        ui.runner.step();
        // Only the first entry counts, which is the press; the up and click entries from the
        // release follow it. Releasing in a step of its own leaves no button held for the next
        // call.
        return log.empty() ? std::string("none") : log.front();
    }

    UiTestScene ui;
    Log log;
};

TEST_F(EventRouting, APressGoesToTheTopmostRaycastTarget) {
    struct Case {
        Vector2 at;
        const char* expected;
    };
    // Along x, Back covers 250 to 450, Front 350 to 550 and Top 500 to 700. At 520 Front belongs
    // to the canvas built later, so Top can win there only by its sorting order.
    const Case cases[] = {
        {{260, 300}, "Back:down"},   // only Back
        {{400, 300}, "Front:down"},  // Back and Front: the later sibling
        {{520, 300}, "Top:down"},    // Front and Top: the higher sorting order
        {{650, 300}, "Top:down"},
        {{400, 500}, "none"},  // only the non-raycast Glass and disabled canvases
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(pressAt(c.at), c.expected);
    }
}

TEST_F(EventRouting, PointerOverElementFollowsTheMouseAndTouches) {
    ui.script.moveMouse({400, 300});
    ui.runner.step();
    EXPECT_TRUE(ui.events.isPointerOverElement());
    ui.script.moveMouse({400, 500});
    ui.runner.step();
    EXPECT_FALSE(ui.events.isPointerOverElement());

    ui.script.tap(3, {400, 300});
    ui.runner.step();
    EXPECT_TRUE(ui.events.isPointerOverElement(3));
    EXPECT_FALSE(ui.events.isPointerOverElement(4));
    // The mouse still rests on empty space, so the answer depends on the touch alone. Once it has
    // ended, its last position over Front no longer counts.
    ui.runner.step();  // the touch ends
    EXPECT_FALSE(ui.events.isPointerOverElement(3));
    ui.runner.step();
    EXPECT_FALSE(ui.events.isPointerOverElement(3));
}

TEST_F(EventRouting, ADragStaysWithThePressTargetWhenThePointerLeavesIt) {
    std::vector<PointerEvent> events;
    std::vector<PointerRecorder*> recorders;
    ui.runner.scene().allComponents(recorders, true);
    // The recorders share this list as they share the log, so events[i] describes the same event
    // as log[i]. The size check below keeps the indexes valid.
    for (PointerRecorder* r : recorders) {
        r->events = &events;
    }
    // From Back over Front and Top to empty space, in four moves of 100 px.
    ui.script.dragMouse({260, 300}, {660, 500}, 4);
    ui.runner.steps(6);
    // The first move of (100, 50) already passes the drag threshold, so begin and the first drag
    // come from the same move. Front and Top get nothing although the pointer crosses them, and a
    // press that became a drag gives no click.
    const Log expected = {"Back:down", "Back:begin", "Back:drag", "Back:drag",
                          "Back:drag", "Back:drag",  "Back:up",   "Back:end"};
    EXPECT_EQ(log, expected);
    ASSERT_EQ(events.size(), expected.size());
    EXPECT_EQ(events[1].pressPosition, (Vector2{260, 300}));
    EXPECT_EQ(events[2].delta, (Vector2{100, 50}));
    EXPECT_EQ(events[5].position, (Vector2{660, 500}));
    EXPECT_EQ(events[0].pointerId, EventSystem::kMousePointerId);
}

TEST_F(EventRouting, SmallMovesBelowTheThresholdAreNotADrag) {
    // The touch moves by (5, 3), about 5.8 px in all, which still counts as a click.
    ui.script.dragTouch(0, {400, 300}, {405, 303}, 2);
    ui.runner.steps(4);
    EXPECT_EQ(log, (Log{"Front:down", "Front:up", "Front:click"}));
}

struct ClickCase {
    const char* name;
    Vector2 press;
    Vector2 release;
    bool interactable;
    int clicks;
};

TEST(ButtonClick, ClicksOnlyWhenReleasedOverItWhileInteractable) {
    // The button covers x 320 to 480 and y 270 to 330. In the first case the pointer moves about
    // 22 px between press and release, and the click must survive that.
    const ClickCase cases[] = {
        {"press and release over it", {400, 300}, {420, 310}, true, 1},
        {"released elsewhere", {400, 300}, {700, 500}, true, 0},
        {"pressed elsewhere, released over it", {700, 500}, {400, 300}, true, 0},
        {"not interactable", {400, 300}, {400, 300}, false, 0},
    };
    for (const ClickCase& c : cases) {
        SCOPED_TRACE(c.name);
        UiTestScene ui;
        Button* button = nullptr;
        Image* look = nullptr;
        int clicks = 0;
        ui.runner.load([&](Scene& s) {
            Canvas& canvas = UiTestScene::canvas(s, "Canvas");
            look = &UiTestScene::image(s, "Button", canvas.transform(), {0, 0}, {160, 60});
            // A caption over the button must not swallow its clicks.
            SceneObject& caption = s.createObject("Caption", &look->transform());
            caption.addComponent<RectTransform>().sizeDelta = {160, 60};
            // The caption is hit first because it is drawn over the button, so the press has to be
            // passed up to the Button on its parent.
            caption.addComponent<Label>("Play").raycastTarget = true;
            button = &look->sceneObject().addComponent<Button>();
            button->interactable = c.interactable;
            button->onClick.add([&clicks] { ++clicks; });
        });
        ui.script.pressMouse(c.press);
        ui.runner.step();
        // Checked while the pointer is still down: the pressed state, the tint and the selection
        // must change together, and none of them for a button that is not interactable.
        const bool pressedHere = c.interactable && c.press == Vector2{400, 300};
        EXPECT_EQ(button->pressed(), pressedHere);
        EXPECT_EQ(look->tint == button->pressedColor, pressedHere);
        EXPECT_EQ(ui.events.currentSelected() == &button->sceneObject(), pressedHere);
        ui.script.releaseMouse(c.release);
        ui.runner.steps(2);
        EXPECT_EQ(clicks, c.clicks);
        EXPECT_EQ(look->tint, c.interactable ? button->normalColor : button->disabledColor);
    }
}

TEST(ButtonClick, ATapClicksAndCodeMayClickToo) {
    UiTestScene ui;
    Button* button = nullptr;
    int clicks = 0;
    ui.runner.load([&](Scene& s) {
        Canvas& canvas = UiTestScene::canvas(s, "Canvas");
        Image& look = UiTestScene::image(s, "Button", canvas.transform(), {0, 0}, {160, 60});
        button = &look.sceneObject().addComponent<Button>();
        button->onClick.add([&clicks] { ++clicks; });
    });
    ui.script.tap(0, {400, 300});
    ui.runner.steps(2);
    EXPECT_EQ(clicks, 1);
    button->click();
    EXPECT_EQ(clicks, 2);
    button->interactable = false;
    // A click made by code obeys interactable just as a pointer does, so the count stays at 2.
    button->click();
    EXPECT_EQ(clicks, 2);
}

}  // namespace
}  // namespace engine
