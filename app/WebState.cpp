/*
 * Builds the page's state summary by appending JSON to one string the caller owns: single members,
 * the scene's graphics, the canvases still in motion, and where the night guide's marks and the
 * station's slots are drawn. Each member ends in a comma and the closing calls absorb the last
 * one, so whatever is opened must be closed before its next sibling is written. Screen pixels and
 * viewport fractions counted from the bottom leave as CSS pixels counted from the top. The
 * collecting functions keep static scratch vectors that they empty before use, so their calls must
 * not overlap.
 */
#include "app/WebState.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/core/JsonWriter.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/gl/BakedFont.h"
#include "engine/render/gl/TextLayout.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/common/NumberText.h"
#include "game/station/UnlockManager.h"
#include "game/station/Unlocker.h"
#include "scene/behaviours/NightGuide.h"

namespace webstate {

// Whole numbers exactly, others in the game's general form: printf's float formatting would
// add its code to the phone build's download for this one test hook.
void appendNumber(std::string& out, std::string_view name, double value) {
    constexpr double kExactWhole = 9007199254740992.0;  // 2^53
    // Below 2^53 a double holds each whole number exactly, and the bound also keeps the cast to
    // long long in range. NaN fails the equality and infinity fails the bound, so both take the
    // other branch.
    if (value == std::trunc(value) && std::fabs(value) < kExactWhole) {
        engine::JsonWriter::raw(out, name, std::to_string(static_cast<long long>(value)));
    } else {
        // The value narrows to float here, so a fraction keeps roughly seven significant digits,
        // and so does a whole number of 2^53 or more.
        engine::JsonWriter::raw(out, name, NumberText::General(static_cast<float>(value)));
    }
}

void appendBool(std::string& out, std::string_view name, bool value) {
    engine::JsonWriter::flag(out, name, value);
}

void appendString(std::string& out, std::string_view name, std::string_view value) {
    engine::JsonWriter::text(out, name, value);
}

void closeObject(std::string& out) {
    engine::JsonWriter::close(out, '}');
}

namespace {

// A slot's pad reaches this far from its centre; a panel on it stands this high.
constexpr float kSlotHalf = 1.8f;
constexpr float kPanelHeight = 4.0f;

// A rectangle in screen pixels (origin bottom-left) as the page sees it: CSS pixels from the
// top-left corner.
void appendRect(std::string& out, const engine::Rect& r, float ratio) {
    // The flip starts from the rectangle's top edge. On a screen 1600 pixels high at ratio 2, a
    // rectangle from y 1400 to 1500 gets y (1600 - 1500) / 2 = 50 and height 50.
    const float height = static_cast<float>(engine::Screen::height());
    appendNumber(out, "x", r.x / ratio);
    appendNumber(out, "y", (height - r.yMax()) / ratio);
    appendNumber(out, "width", r.width / ratio);
    appendNumber(out, "height", r.height / ratio);
}

// The screen rectangle the label's glyphs cover, laid out as the UI renderer lays them out.
bool inkRect(const engine::Label& label, const engine::RectTransform& rt, engine::Rect& ink) {
    // Both outlive the call: the layout is built once from the baked font, and the vector keeps
    // its storage, which is why it is emptied before each use.
    static engine::TextLayout layout(engine::bakedFont());
    static std::vector<engine::TextLayout::Quad> glyphs;
    const engine::Rect screen = rt.screenRect();
    const engine::Rect local = rt.rect();
    // Screen pixels per layout unit: a rectangle 50 units high drawn 150 pixels high gives 3. One
    // without height gets 1 instead of a division by zero.
    const float pixelsPerUnit = local.height > 0.0f ? screen.height / local.height : 1.0f;
    glyphs.clear();
    layout.layout(label.text(), label.richText, static_cast<float>(label.fontSize), pixelsPerUnit,
                  label.color, label.alignment, screen, glyphs, label.wrap);
    // Without glyphs there is no ink: the caller's rectangle stays untouched, and front() below
    // never runs on an empty vector.
    if (glyphs.empty()) {
        return false;
    }
    // Starting from a real glyph, not from zero, keeps the screen's origin from being drawn into
    // the union.
    engine::Vector2 low = glyphs.front().screen.min();
    engine::Vector2 high = glyphs.front().screen.max();
    for (const engine::TextLayout::Quad& q : glyphs) {
        low = {std::min(low.x, q.screen.xMin()), std::min(low.y, q.screen.yMin())};
        high = {std::max(high.x, q.screen.xMax()), std::max(high.y, q.screen.yMax())};
    }
    ink = engine::Rect::fromMinMax(low, high);
    return true;
}

// The walk starts at the parent, so a button is not reported as lying inside itself. The nearest
// ancestor with a button wins; null means there is none up to the root.
const engine::Button* enclosingButton(const engine::SceneObject& object) {
    for (const engine::Transform* t = object.transform().parent(); t != nullptr; t = t->parent()) {
        if (const auto* button = t->sceneObject().component<engine::Button>()) {
            return button;
        }
    }
    return nullptr;
}

// Adds one entry to the array, or nothing at all: the early returns come before the opening brace,
// so a skipped graphic leaves no half-written entry.
void appendGraphic(std::string& out, const engine::Graphic& graphic, float ratio) {
    const engine::RectTransform* rt = graphic.rectTransform();
    const engine::Canvas* canvas = rt != nullptr ? rt->canvas() : nullptr;
    if (canvas == nullptr) {
        return;
    }
    const engine::SceneObject& object = graphic.sceneObject();
    const auto* label = dynamic_cast<const engine::Label*>(&graphic);
    const auto* button = object.component<engine::Button>();
    if (label != nullptr && label->text().empty()) {
        return;
    }
    // Invisible catchers (the joystick's area, input blockers) are not part of the layout.
    if (button == nullptr && graphic.drawColor().a <= 0.0f) {
        return;
    }
    out += '{';
    appendString(out, "name", object.name());
    appendString(out, "canvas", canvas->sceneObject().name());
    // A button on the same object outranks the graphic's own type, so a label there is listed as a
    // button but still gets its text, size and ink below.
    appendString(out, "kind",
                 button != nullptr ? "button" : (label != nullptr ? "label" : "image"));
    if (const engine::Button* owner = enclosingButton(object)) {
        appendString(out, "in", owner->sceneObject().name());
    }
    appendRect(out, rt->screenRect(), ratio);
    if (label != nullptr) {
        appendString(out, "text", label->text());
        const engine::Rect local = rt->rect();
        // Font size is in layout units: size 20 at 3 screen pixels a unit and ratio 2 gives 30 CSS
        // pixels. A rectangle without height borrows the canvas's scale.
        const float pixelsPerUnit =
            local.height > 0.0f ? rt->screenRect().height / local.height : canvas->pixelsPerUnit();
        appendNumber(out, "px", static_cast<float>(label->fontSize) * pixelsPerUnit / ratio);
        engine::Rect ink;
        if (inkRect(*label, *rt, ink)) {
            out += "\"ink\":{";
            appendRect(out, ink, ratio);
            engine::JsonWriter::closeMember(out, '}');
        }
    }
    engine::JsonWriter::closeMember(out, '}');
}

// The root canvas an object is drawn on: that of the nearest UI element at or above it.
const engine::Canvas* canvasOf(const engine::SceneObject& object) {
    // Unlike enclosingButton, this starts at the object itself. It stops at the first
    // RectTransform, even when that one has no canvas and the answer is null.
    for (const engine::Transform* t = &object.transform(); t != nullptr; t = t->parent()) {
        if (const auto* rt = t->sceneObject().component<engine::RectTransform>()) {
            return rt->canvas();
        }
    }
    return nullptr;
}

// The tween system is asked about a label or an image by its concrete type; a graphic of another
// kind counts as at rest.
bool beingWritten(const engine::Graphic& graphic) {
    const engine::TweenSystem& tweens = engine::TweenSystem::main();
    if (const auto* label = dynamic_cast<const engine::Label*>(&graphic)) {
        return tweens.isWriting(*label);
    }
    if (const auto* image = dynamic_cast<const engine::Image*>(&graphic)) {
        return tweens.isWriting(*image);
    }
    return false;
}

// Null and repeats are dropped, so an object on no canvas adds nothing and a canvas with several
// moving parts is named once.
void addCanvas(std::vector<const engine::Canvas*>& canvases, const engine::Canvas* canvas) {
    if (canvas != nullptr &&
        std::find(canvases.begin(), canvases.end(), canvas) == canvases.end()) {
        canvases.push_back(canvas);
    }
}

// A world point where the main camera draws it, in CSS pixels from the top-left corner; false
// behind the camera or off the screen, where nobody sees it.
bool seenAt(const engine::Camera& camera, const engine::Vector3& world, float ratio,
            engine::Vector2& css) {
    const engine::Vector3 v = camera.worldToViewportPoint(world);
    // Viewport x and y run from 0 to 1 across the screen and z is the depth. Depth needs its own
    // test because a point behind the camera can still project between 0 and 1. On false, css is
    // left as it was.
    if (v.z <= 0.0f || v.x < 0.0f || v.x > 1.0f || v.y < 0.0f || v.y > 1.0f) {
        return false;
    }
    // On an 800 by 1600 screen at ratio 2, viewport (0.25, 0.75) becomes x 0.25 * 800 / 2 = 100
    // and y 0.25 * 1600 / 2 = 200.
    css = {v.x * static_cast<float>(engine::Screen::width()) / ratio,
           (1.0f - v.y) * static_cast<float>(engine::Screen::height()) / ratio};
    return true;
}

void appendPoint(std::string& out, std::string_view name, engine::Vector2 p) {
    engine::JsonWriter::key(out, name);
    out += '{';
    appendNumber(out, "x", p.x);
    appendNumber(out, "y", p.y);
    engine::JsonWriter::closeMember(out, '}');
}

}  // namespace

void appendSight(std::string& out, const engine::Scene& scene, float ratio) {
    const engine::Camera* camera = engine::Camera::main();
    const scene::NightGuide* guide = scene::NightGuide::Instance.get();
    const engine::SceneObject* player = scene.findWithTag("Player");
    // The ratio divides every position below, so it must be above zero. A missing player does not
    // stop the summary; only "self" is left out.
    if (camera == nullptr || guide == nullptr || ratio <= 0.0f) {
        return;
    }
    out += "\"sight\":{";
    engine::Vector2 p;
    if (player != nullptr && player->activeInHierarchy() &&
        seenAt(*camera, player->transform().position(), ratio, p)) {
        appendPoint(out, "self", p);
    }
    // The guide's word alone is not enough: seenAt must also find the point in view, and it is
    // what fills p.
    if (guide->targetOnScreen() && seenAt(*camera, guide->targetPosition(), ratio, p)) {
        appendPoint(out, "mark", p);
    }
    engine::JsonWriter::key(out, "trail");
    out += '[';
    // Dots out of view are skipped one by one, keeping the guide's order, and the "trail" member
    // is written even when none is in view.
    for (const engine::Vector3& dot : guide->trail()) {
        if (seenAt(*camera, dot, ratio, p)) {
            // Whole CSS pixels: finer than a finger aims.
            out += '[';
            out += std::to_string(std::lround(p.x));
            out += ',';
            out += std::to_string(std::lround(p.y));
            out += "],";
        }
    }
    engine::JsonWriter::closeMember(out, ']');
    engine::JsonWriter::closeMember(out, '}');
}

void appendSlots(std::string& out, float ratio) {
    const engine::Camera* camera = engine::Camera::main();
    const UnlockManager* station = UnlockManager::Instance.get();
    if (camera == nullptr || station == nullptr || ratio <= 0.0f) {
        return;
    }
    const auto width = static_cast<float>(engine::Screen::width());
    const auto height = static_cast<float>(engine::Screen::height());
    // The box starts inside out so that the first corner sets both bounds. If no slot is live,
    // lo.x stays above hi.x, which the test after the loop takes as nothing to write.
    engine::Vector2 lo{1e9f, 1e9f};
    engine::Vector2 hi{-1e9f, -1e9f};
    for (const engine::Ref<Unlocker>& slot : station->AvilableSlots) {
        if (!slot) {
            continue;
        }
        const engine::Vector3 c = slot->transform().position();
        for (int corner = 0; corner < 8; ++corner) {
            // Each bit of the corner number picks a side: 1 for x, 2 for height, 4 for z. Corner 5
            // is (1.8, 0, 1.8), on the ground; corner 6 is (-1.8, 4, 1.8), at the panel's top.
            const engine::Vector3 offset{(corner & 1) != 0 ? kSlotHalf : -kSlotHalf,
                                         (corner & 2) != 0 ? kPanelHeight : 0.0f,
                                         (corner & 4) != 0 ? kSlotHalf : -kSlotHalf};
            const engine::Vector3 v = camera->worldToViewportPoint(c + offset);
            // Corners count as projected, without seenAt's bounds test, so the box can reach past
            // the screen's edges. y stays measured from the bottom here, as appendRect expects.
            lo = engine::Vector2::min(lo, {v.x * width, v.y * height});
            hi = engine::Vector2::max(hi, {v.x * width, v.y * height});
        }
    }
    if (lo.x > hi.x) {
        return;
    }
    engine::JsonWriter::key(out, "slots");
    out += '{';
    appendRect(out, {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y}, ratio);
    engine::JsonWriter::closeMember(out, '}');
}

void appendSettling(std::string& out, const engine::Scene& scene) {
    static std::vector<engine::Animation*> animations;
    static std::vector<engine::Graphic*> graphics;
    static std::vector<const engine::Canvas*> moving;
    animations.clear();
    graphics.clear();
    moving.clear();
    scene.allComponents(animations);
    for (const engine::Animation* animation : animations) {
        // A clip that never ends by itself must not count, or its canvas would stay on the list
        // for good.
        if (animation->isActiveAndEnabled() && animation->isPlayingToAnEnd()) {
            addCanvas(moving, canvasOf(animation->sceneObject()));
        }
    }
    scene.allComponents(graphics);
    for (const engine::Graphic* graphic : graphics) {
        if (graphic->isActiveAndEnabled() && beingWritten(*graphic)) {
            addCanvas(moving, canvasOf(graphic->sceneObject()));
        }
    }
    engine::JsonWriter::key(out, "settling");
    out += '[';
    for (const engine::Canvas* canvas : moving) {
        engine::JsonWriter::quoted(out, canvas->sceneObject().name());
        out += ',';
    }
    engine::JsonWriter::closeMember(out, ']');
}

void appendLayout(std::string& out, const engine::Scene& scene, float ratio) {
    static std::vector<engine::Graphic*> graphics;
    graphics.clear();
    scene.allComponents(graphics);
    out += "\"ui\":[";
    for (const engine::Graphic* graphic : graphics) {
        // Only activity is checked here; appendGraphic decides whether an active graphic belongs
        // in the layout, so the array can hold fewer entries than there are active graphics.
        if (graphic->isActiveAndEnabled()) {
            appendGraphic(out, *graphic, ratio);
        }
    }
    engine::JsonWriter::closeMember(out, ']');
}

}  // namespace webstate
