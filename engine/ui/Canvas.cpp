/*
 * Keeps a root canvas fitted to the screen: its size in canvas units is the screen's pixels
 * divided by a scale factor, and its Transform is placed to match. refresh() works out the factor,
 * calls relayout() only when size or factor changed, then place(). The coordinate conversions read
 * the stored size and factor, so those two must change together. A canvas below another skips this
 * work.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/SceneObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/math/MathUtil.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// Starts at the screen's size with a factor of 1, so a first refresh() that finds the same values
// skips relayout().
Canvas::Canvas()
    : laidOutSize_{static_cast<float>(Screen::width()), static_cast<float>(Screen::height())} {}

Rect Canvas::rect() const {
    if (!isRootCanvas()) {
        if (const auto* own = sceneObject().component<RectTransform>()) {
            return own->rect();
        }
    }
    return {-laidOutSize_.x * 0.5f, -laidOutSize_.y * 0.5f, laidOutSize_.x, laidOutSize_.y};
}

// Canvas points are measured from the centre, screen pixels from the corner, hence the half-size
// shift. With a 720 by 1280 canvas at 1.5 pixels per unit, (0, 0) becomes (540, 960).
Vector2 Canvas::canvasToScreen(Vector2 local) const {
    return local * pixelsPerUnit_ + laidOutSize_ * (pixelsPerUnit_ * 0.5f);
}

Vector2 Canvas::screenToCanvas(Vector2 screen) const {
    return (screen - laidOutSize_ * (pixelsPerUnit_ * 0.5f)) / pixelsPerUnit_;
}

bool Canvas::isRootCanvas() const {
    for (const Transform* t = transform().parent(); t != nullptr; t = t->parent()) {
        if (t->sceneObject().component<Canvas>() != nullptr) {
            return false;
        }
    }
    return true;
}

Canvas& Canvas::rootCanvas() {
    Canvas* root = this;
    // Does not stop at the first canvas found, so the outermost one wins.
    for (const Transform* t = transform().parent(); t != nullptr; t = t->parent()) {
        if (auto* c = t->sceneObject().component<Canvas>()) {
            root = c;
        }
    }
    return *root;
}

float Canvas::targetPixelsPerUnit() const {
    if (scaleMode == ScaleMode::ConstantPixelSize) {
        return scaleFactor > 0.0f ? scaleFactor : 1.0f;
    }
    if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f) {
        return 1.0f;
    }
    if (scaleMode == ScaleMode::FitTurned) {
        // On a 1280 by 720 screen with a 720 by 1280 reference both fits are 1, where FitReference
        // would give 0.5625.
        const auto width = static_cast<float>(Screen::width());
        const auto height = static_cast<float>(Screen::height());
        const float shortFit =
            std::min(width, height) / std::min(referenceResolution.x, referenceResolution.y);
        const float longFit =
            std::max(width, height) / std::max(referenceResolution.x, referenceResolution.y);
        return std::min(shortFit, longFit);
    }
    const float widthFit = static_cast<float>(Screen::width()) / referenceResolution.x;
    const float heightFit = static_cast<float>(Screen::height()) / referenceResolution.y;
    if (scaleMode == ScaleMode::FitReference) {
        return std::min(widthFit, heightFit);
    }
    // Blending the logarithms gives a geometric mean: fits of 1 and 4 at a match of 0.5 give 2,
    // not 2.5.
    return std::exp2(lerp(std::log2(widthFit), std::log2(heightFit), clamp01(matchWidthOrHeight)));
}

void Canvas::refresh() {
    if (!isRootCanvas()) {
        return;
    }
    const float ppu = targetPixelsPerUnit();
    const Vector2 pixels{static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
    const Vector2 newSize = pixels / ppu;
    if (newSize != laidOutSize_ || ppu != pixelsPerUnit_) {
        relayout(newSize, ppu);
    }
    // Needed even when the layout is unchanged, because the camera may have moved.
    place();
}

void Canvas::relayout(Vector2 newSize, float newPixelsPerUnit) {
    elements_.clear();
    anchored_.clear();
    sceneObject().componentsInChildren(elements_, true);
    // Read before the size changes below, so the old values can be put back; entry i belongs to
    // elements_[i].
    for (const RectTransform* e : elements_) {
        anchored_.push_back(e->anchoredPosition());
    }
    laidOutSize_ = newSize;
    pixelsPerUnit_ = newPixelsPerUnit;
    // Sizes depend only on anchors and parents' sizes, never on positions, so the order in
    // which the positions are put back does not matter.
    for (size_t i = 0; i < elements_.size(); ++i) {
        // The canvas's own RectTransform is left out, since place() sets that Transform.
        if (elements_[i]->sceneObject().component<Canvas>() != this) {
            elements_[i]->setAnchoredPosition(anchored_[i]);
        }
    }
}

void Canvas::place() {
    Transform& t = transform();
    const Camera* camera = worldCamera.get();
    if (renderMode == RenderMode::ScreenOverlay || camera == nullptr) {
        const Vector2 centre = laidOutSize_ * (pixelsPerUnit_ * 0.5f);
        t.setPositionAndRotation({centre.x, centre.y, 0.0f}, Quaternion::identity());
        t.setLocalScale({pixelsPerUnit_, pixelsPerUnit_, pixelsPerUnit_});
        return;
    }
    const Transform& eye = camera->transform();
    float viewHeight = 2.0f * camera->orthographicSize;
    if (camera->projection == Camera::Projection::Perspective) {
        const float halfAngle = camera->fieldOfView * 0.5f * std::numbers::pi_v<float> / 180.0f;
        viewHeight = 2.0f * planeDistance * std::tan(halfAngle);
    }
    const float pixelHeight = laidOutSize_.y * pixelsPerUnit_;
    // Equals the view height divided by the canvas height in units: an orthographicSize of 5 and
    // 1280 units give 10 / 1280 world units each.
    const float worldPerUnit = viewHeight / pixelHeight * pixelsPerUnit_;
    t.setPositionAndRotation(eye.position() + eye.forward() * planeDistance, eye.rotation());
    t.setLocalScale({worldPerUnit, worldPerUnit, worldPerUnit});
}

}  // namespace engine
