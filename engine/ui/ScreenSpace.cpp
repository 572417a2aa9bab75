/*
 * Joins camera projection with the screen conversions of RectTransform, with screen pixels as the
 * common ground between the two. It holds no state; each call uses the camera, pointer and element
 * as they are at that moment, so a placed element must be placed again after the camera moves.
 */
#include "engine/ui/ScreenSpace.h"

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

namespace engine {

Vector3 ScreenSpace::worldAt(const Camera& camera, Vector2 screen, float distance) {
    return camera.screenToWorldPoint({screen.x, screen.y, distance});
}

Vector3 ScreenSpace::worldAtPointer(const Camera& camera, float distance) {
    return worldAt(camera, Input::pointerPosition(), distance);
}

Vector3 ScreenSpace::worldToScreen(const Camera& camera, const Vector3& world) {
    return camera.worldToScreenPoint(world);
}

Vector3 ScreenSpace::elementOnPlane(const RectTransform& element, const Camera& camera,
                                    float distance) {
    return worldAt(camera, element.screenPosition(), distance);
}

bool ScreenSpace::placeOverWorldPoint(RectTransform& element, const Camera& camera,
                                      const Vector3& world) {
    const Vector3 screen = camera.worldToScreenPoint(world);
    // Must be tested before x and y are used; a depth of exactly 0 still places the element.
    if (screen.z < 0.0f) {
        return false;
    }
    element.setScreenPosition({screen.x, screen.y});
    return true;
}

Vector2 ScreenSpace::screenToLocal(const RectTransform& element, Vector2 screen) {
    return element.screenToLocal(screen);
}

}  // namespace engine
