#pragma once

#include "engine/core/Component.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class Canvas;

// The rectangle of a UI element, beside its object's Transform. The Transform stays the
// truth for where the element is (game code may move UI objects by world position); this
// component adds the size and the anchoring to the parent's rectangle:
//  - anchorMin/anchorMax: corners of the anchor box as fractions of the parent's rectangle;
//  - sizeDelta: the element's size minus the anchor box's size (its plain size when both
//    anchors are equal);
//  - pivot: the point of the element (fractions of its own size) that sits at the Transform's
//    local position and that rotation and scale turn about;
//  - anchoredPosition: the pivot's offset from the anchor reference point, which is the
//    anchor box's point at `pivot`. Derived from, and written to, the local position.
// Units are canvas units (screen pixels divided by the canvas's scale factor).
class RectTransform : public Component {
  public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 sizeDelta{100.0f, 100.0f};
    Vector2 pivot{0.5f, 0.5f};

    Vector2 anchoredPosition() const;
    void setAnchoredPosition(Vector2 position);
    // The Transform's local scale in x and y.
    Vector2 scale() const;
    void setScale(Vector2 scale);

    // The element's rectangle in its own local space: the pivot is at (0, 0).
    Rect rect() const;
    Vector2 size() const { return rect().size(); }
    // Sets sizeDelta so that the element gets this size with its current anchors.
    void setSize(Vector2 size);
    // Fills the parent's rectangle exactly.
    void stretchToParent();
    // The parent's rect(), or the canvas rectangle for a canvas's direct child; empty at the
    // origin when the element is not under a canvas.
    Rect parentRect() const;

    // The rectangle the element covers on the screen, in pixels, through every parent up to
    // its canvas (the bounds of the four corners if something is rotated).
    Rect screenRect() const;
    bool containsScreenPoint(Vector2 screen) const { return screenRect().contains(screen); }
    // Where the pivot is on the screen, in pixels.
    Vector2 screenPosition() const;
    // Moves the element (keeping its place in the hierarchy) so that its pivot is at this
    // screen point.
    void setScreenPosition(Vector2 screen);
    // A screen point in this element's local space (the space of rect()).
    Vector2 screenToLocal(Vector2 screen) const;

    // The outermost canvas above (or on) this object, which decides how it maps to the screen;
    // nullptr when there is none.
    Canvas* canvas() const;

  private:
    Vector2 anchorReference(const Rect& parent) const;
    Vector2 worldToScreen(const Canvas* root, const Vector3& world) const;
};

}  // namespace engine
