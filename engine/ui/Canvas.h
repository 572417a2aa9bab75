#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace engine {

class Camera;
class RectTransform;

// The root of a UI layer. Its elements (RectTransforms below it) are laid out in canvas units:
// the canvas rectangle is the screen's size divided by the scale factor, centred on the
// canvas's own Transform. The canvas places that Transform itself so that world positions of
// its elements mean something:
//  - ScreenOverlay: drawn over everything; canvas units are scaled so that an element's world
//    x and y are its screen pixels (z 0).
//  - ScreenCamera: a plane facing `worldCamera` at `planeDistance` world units in front of
//    it, sized to fill the camera's view, so elements sit in the 3D world where the camera
//    sees them. Without a live camera it behaves as an overlay.
// Canvases draw (and take pointer events) in rising sortingOrder, equal orders in creation
// order; inside a canvas later siblings draw over earlier ones and children over parents.
// A canvas under another canvas is part of that one's drawing order and layout.
class Canvas : public Component {
  public:
    enum class RenderMode { ScreenOverlay, ScreenCamera };
    // ConstantPixelSize: scaleFactor as set. ScaleWithScreenSize: the factor that fits
    // referenceResolution to the screen, blending width fit (0) and height fit (1)
    // geometrically by matchWidthOrHeight. FitReference: the smaller of the two fits, so the
    // whole reference layout stays on screen on a tall phone and in a wide window alike.
    // FitTurned: FitReference with the reference turned to the screen's orientation (its
    // shorter side against the screen's shorter side), so a phone held sideways scales the UI
    // by its short side as it does upright rather than shrinking it to fit the tall side.
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize, FitReference, FitTurned };

    RenderMode renderMode = RenderMode::ScreenOverlay;
    Ref<Camera> worldCamera;
    float planeDistance = 100.0f;  // world units in front of worldCamera
    int sortingOrder = 0;
    ScaleMode scaleMode = ScaleMode::ConstantPixelSize;
    float scaleFactor = 1.0f;  // pixels per canvas unit with ConstantPixelSize
    Vector2 referenceResolution{720.0f, 1280.0f};
    float matchWidthOrHeight = 0.0f;

    Canvas();

    // Pixels per canvas unit as currently laid out.
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    // Canvas size in canvas units as currently laid out.
    Vector2 size() const { return laidOutSize_; }
    // The canvas rectangle in the canvas's local space (centred on its Transform); for a
    // nested canvas the rectangle of its own RectTransform.
    Rect rect() const;
    // Canvas-local points to screen pixels and back (root canvases).
    Vector2 canvasToScreen(Vector2 local) const;
    Vector2 screenToCanvas(Vector2 screen) const;

    bool isRootCanvas() const;
    Canvas& rootCanvas();

    // Follows the screen size, the scale settings and the camera: when the size in canvas
    // units changes, every element keeps its anchored position against the new rectangle.
    // Runs each frame (late step, and the event system before it picks); cheap when nothing
    // changed. Nested canvases leave this to their root.
    void refresh();

    void onEnable() override { refresh(); }
    void onLateFrame() override { refresh(); }

  private:
    float targetPixelsPerUnit() const;
    void relayout(Vector2 newSize, float newPixelsPerUnit);
    void place();

    Vector2 laidOutSize_;
    float pixelsPerUnit_ = 1.0f;
    std::vector<RectTransform*> elements_;  // scratch for relayout
    std::vector<Vector2> anchored_;         // scratch for relayout
};

}  // namespace engine
