#pragma once

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class Camera;
class RectTransform;

// Conversions between the screen, the 3D world and UI elements, for UI that follows the world
// (a marker over a house, a cursor on a camera canvas). Screen points are pixels, origin
// bottom-left.
class ScreenSpace {
  public:
    // The world point `camera` sees at this screen point, `distance` world units in front of
    // it.
    static Vector3 worldAt(const Camera& camera, Vector2 screen, float distance);
    // The world point under the pointer (Input's pointer position), `distance` in front.
    static Vector3 worldAtPointer(const Camera& camera, float distance);
    // x and y in pixels; z the distance in front of the camera (negative behind it).
    static Vector3 worldToScreen(const Camera& camera, const Vector3& world);
    // The world point on the plane `distance` in front of `camera` that lies, on screen, where
    // the element's pivot is.
    static Vector3 elementOnPlane(const RectTransform& element, const Camera& camera,
                                  float distance);
    // Moves the element so its pivot is on screen where `camera` sees `world`. A point behind
    // the camera has no place on screen: the element stays and the result is false.
    static bool placeOverWorldPoint(RectTransform& element, const Camera& camera,
                                    const Vector3& world);
    // A screen point in the element's local space (the space of its rect()).
    static Vector2 screenToLocal(const RectTransform& element, Vector2 screen);
};

}  // namespace engine
