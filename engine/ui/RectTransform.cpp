/*
 * Derives a UI element's rectangle, anchored offset and screen place on demand from its Transform,
 * anchors and pivot, caching nothing. Sizes resolve upwards: rect() asks parentRect(), which asks
 * the parent's rect(), until a canvas or a parent with neither component ends the chain. Screen
 * conversions pass through the local space of the outermost canvas; without one, world x and y
 * count directly as pixels.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"

namespace engine {

// With a parent from x = -200 to 200, anchors 0 and 1 and pivot 0.25, the box spans the parent and
// the reference is -200 + 400 * 0.25 = -100.
Vector2 RectTransform::anchorReference(const Rect& parent) const {
    const Vector2 boxMin = parent.min() + Vector2::scale(parent.size(), anchorMin);
    const Vector2 boxMax = parent.min() + Vector2::scale(parent.size(), anchorMax);
    return boxMin + Vector2::scale(boxMax - boxMin, pivot);
}

Vector2 RectTransform::anchoredPosition() const {
    const Vector3 local = transform().localPosition();
    return Vector2{local.x, local.y} - anchorReference(parentRect());
}

// Uses the anchors, pivot and parent size of this moment. Changing them later leaves the local
// position alone, so anchoredPosition() then reads differently.
void RectTransform::setAnchoredPosition(Vector2 position) {
    const Vector2 p = anchorReference(parentRect()) + position;
    const float z = transform().localPosition().z;
    transform().setLocalPosition({p.x, p.y, z});
}

Vector2 RectTransform::scale() const {
    const Vector3 s = transform().localScale();
    return {s.x, s.y};
}

void RectTransform::setScale(Vector2 scale) {
    transform().setLocalScale({scale.x, scale.y, transform().localScale().z});
}

Rect RectTransform::parentRect() const {
    const Transform* parent = transform().parent();
    if (parent == nullptr) {
        return {};
    }
    // Asked before Canvas, so a nested canvas with its own RectTransform answers with its anchored
    // rectangle, while a root canvas still gives the canvas rectangle through rect().
    if (const auto* rt = parent->sceneObject().component<RectTransform>()) {
        return rt->rect();
    }
    if (const auto* c = parent->sceneObject().component<Canvas>()) {
        return c->rect();
    }
    return {};
}

Rect RectTransform::rect() const {
    if (const auto* c = sceneObject().component<Canvas>(); c != nullptr && c->isRootCanvas()) {
        return c->rect();
    }
    const Rect parent = parentRect();
    // A 400 wide parent with anchors 0.25 and 0.75 gives a box of 200; a sizeDelta of -20 makes
    // the element 180 wide, and pivot 0.5 starts it at x = -90.
    const Vector2 box = Vector2::scale(parent.size(), anchorMax - anchorMin);
    const Vector2 size = box + sizeDelta;
    return {-size.x * pivot.x, -size.y * pivot.y, size.x, size.y};
}

void RectTransform::setSize(Vector2 size) {
    const Vector2 box = Vector2::scale(parentRect().size(), anchorMax - anchorMin);
    sizeDelta = size - box;
}

void RectTransform::stretchToParent() {
    anchorMin = Vector2::zero();
    anchorMax = Vector2::one();
    sizeDelta = Vector2::zero();
    // Must come after the anchors, which it reads. Offset zero fills the parent with the pivot
    // left as it was.
    setAnchoredPosition(Vector2::zero());
}

Canvas* RectTransform::canvas() const {
    Canvas* found = nullptr;
    // Does not stop at the first canvas: the last one met on the way up is the outermost.
    for (const Transform* t = &transform(); t != nullptr; t = t->parent()) {
        if (auto* c = t->sceneObject().component<Canvas>()) {
            found = c;
        }
    }
    return found;
}

Vector2 RectTransform::worldToScreen(const Canvas* root, const Vector3& world) const {
    if (root == nullptr) {
        return {world.x, world.y};
    }
    const Vector3 local = root->transform().inverseTransformPoint(world);
    return root->canvasToScreen({local.x, local.y});
}

Rect RectTransform::screenRect() const {
    const Canvas* root = canvas();
    const Rect r = rect();
    const Vector2 corners[4] = {r.min(), {r.xMax(), r.yMin()}, {r.xMin(), r.yMax()}, r.max()};
    Vector2 low{kInfinity, kInfinity};
    Vector2 high{-kInfinity, -kInfinity};
    // Under rotation, different corners can supply the lowest and highest x and y, so all four are
    // measured.
    for (const Vector2& c : corners) {
        const Vector2 s = worldToScreen(root, transform().transformPoint({c.x, c.y, 0.0f}));
        low = Vector2::min(low, s);
        high = Vector2::max(high, s);
    }
    return Rect::fromMinMax(low, high);
}

Vector2 RectTransform::screenPosition() const {
    return worldToScreen(canvas(), transform().position());
}

void RectTransform::setScreenPosition(Vector2 screen) {
    const Canvas* root = canvas();
    if (root == nullptr) {
        transform().setPosition({screen.x, screen.y, transform().position().z});
        return;
    }
    const Vector2 local = root->screenToCanvas(screen);
    // The pivot's depth in canvas space is kept, so the element moves only parallel to the canvas
    // plane.
    const float depth = root->transform().inverseTransformPoint(transform().position()).z;
    transform().setPosition(root->transform().transformPoint({local.x, local.y, depth}));
}

Vector2 RectTransform::screenToLocal(Vector2 screen) const {
    const Canvas* root = canvas();
    Vector3 world{screen.x, screen.y, 0.0f};
    if (root != nullptr) {
        const Vector2 local = root->screenToCanvas(screen);
        world = root->transform().transformPoint({local.x, local.y, 0.0f});
    }
    const Vector3 p = transform().inverseTransformPoint(world);
    return {p.x, p.y};
}

}  // namespace engine
