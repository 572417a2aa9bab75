/*
 * Maps points between world, camera, viewport and screen space for a camera, and builds its view
 * and projection matrices. World points go through camera space to viewport fractions and then to
 * pixels; the reverse path undoes each step, and picking rays are built on it. Both directions
 * share halfExtentAt(), so a change to the projection there affects them together. The point's z
 * stays the distance along the camera's forward axis throughout.
 */
#include "engine/render/Camera.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderRegistry.h"

namespace engine {

// Uses the camera's share of the screen: a half-width viewport on 1920x1080 gives 960 / 1080,
// about 0.89. A zero height yields 1 instead of a division by zero.
float Camera::aspect() const {
    const float w = static_cast<float>(Screen::width()) * viewport.width;
    const float h = static_cast<float>(Screen::height()) * viewport.height;
    if (h <= 0.0f) {
        return 1.0f;
    }
    return w / h;
}

// scale(1, 1, -1) * inverse(trs(position, rotation, one)): world +z (forward) becomes view -z.
Matrix4x4 Camera::viewMatrix() const {
    const Transform& t = transform();
    // Scale is fixed at one so that a scaled transform does not distort the view; worldToCamera()
    // ignores scale too.
    const Matrix4x4 worldToLocal =
        Matrix4x4::trs(t.position(), t.rotation(), Vector3::one()).inverse();
    return Matrix4x4::scale({1.0f, 1.0f, -1.0f}) * worldToLocal;
}

Matrix4x4 Camera::projectionMatrix() const {
    if (projection == Projection::Orthographic) {
        // orthographicSize is half the visible height: size 5 at aspect 2 spans -10 to 10 across
        // and -5 to 5 up.
        const float halfW = orthographicSize * aspect();
        return Matrix4x4::ortho(-halfW, halfW, -orthographicSize, orthographicSize, nearClip,
                                farClip);
    }
    return Matrix4x4::perspective(fieldOfView, aspect(), nearClip, farClip);
}

Vector3 Camera::cameraToWorld(const Vector3& local) const {
    const Transform& t = transform();
    return t.position() + t.rotation() * local;
}

Vector3 Camera::worldToCamera(const Vector3& world) const {
    const Transform& t = transform();
    return t.rotation().inverse() * (world - t.position());
}

Vector2 Camera::halfExtentAt(float distance) const {
    if (projection == Projection::Orthographic) {
        return {orthographicSize * aspect(), orthographicSize};
    }
    // The field of view is vertical, in degrees: 90 at distance 10 gives tan(45°) * 10 = 10. A
    // negative distance gives negative extents.
    const float halfH = distance * std::tan(fieldOfView * kDeg2Rad * 0.5f);
    return {halfH * aspect(), halfH};
}

Vector3 Camera::worldToViewportPoint(const Vector3& world) const {
    const Vector3 local = worldToCamera(world);
    const Vector2 half = halfExtentAt(local.z);
    // A point in the camera's plane has no projection; report it at the centre.
    if (std::fabs(half.x) < kEpsilon || std::fabs(half.y) < kEpsilon) {
        return {0.5f, 0.5f, local.z};
    }
    // Behind a perspective camera the negative extents mirror x and y, so callers need the sign of
    // z to tell such points apart.
    return {0.5f + 0.5f * local.x / half.x, 0.5f + 0.5f * local.y / half.y, local.z};
}

Vector3 Camera::viewportToWorldPoint(const Vector3& viewportPoint) const {
    const Vector2 half = halfExtentAt(viewportPoint.z);
    const Vector3 local{(viewportPoint.x * 2.0f - 1.0f) * half.x,
                        (viewportPoint.y * 2.0f - 1.0f) * half.y, viewportPoint.z};
    return cameraToWorld(local);
}

Vector3 Camera::worldToScreenPoint(const Vector3& world) const {
    const Vector3 v = worldToViewportPoint(world);
    const float sw = static_cast<float>(Screen::width());
    const float sh = static_cast<float>(Screen::height());
    return {(viewport.x + v.x * viewport.width) * sw, (viewport.y + v.y * viewport.height) * sh,
            v.z};
}

Vector3 Camera::screenToWorldPoint(const Vector3& screen) const {
    const float pixelW = static_cast<float>(Screen::width()) * viewport.width;
    const float pixelH = static_cast<float>(Screen::height()) * viewport.height;
    const float originX = viewport.x * static_cast<float>(Screen::width());
    const float originY = viewport.y * static_cast<float>(Screen::height());
    // A viewport without pixels maps to its centre, avoiding a division by zero.
    const Vector3 v{pixelW > 0.0f ? (screen.x - originX) / pixelW : 0.5f,
                    pixelH > 0.0f ? (screen.y - originY) / pixelH : 0.5f, screen.z};
    return viewportToWorldPoint(v);
}

// Starts on the near plane so that what the ray hits first is something the camera draws.
Ray Camera::screenPointToRay(const Vector2& screen) const {
    const Vector3 onNear = screenToWorldPoint({screen.x, screen.y, nearClip});
    if (projection == Projection::Orthographic) {
        return Ray{onNear, transform().forward()};
    }
    Vector3 direction = (onNear - transform().position()).normalized();
    // With nearClip at 0 the point coincides with the camera and gives no direction, so forward is
    // used.
    if (direction.sqrMagnitude() < kEpsilon) {
        direction = transform().forward();
    }
    return Ray{onNear, direction};
}

// Among registered cameras with the tag, the earliest created wins, whatever the registry order;
// null when there is none.
Camera* Camera::main() {
    Camera* best = nullptr;
    for (Camera* camera : RenderRegistry::cameras()) {
        if (!camera->sceneObject().compareTag("MainCamera")) {
            continue;
        }
        if (best == nullptr || camera->creationOrder() < best->creationOrder()) {
            best = camera;
        }
    }
    return best;
}

// main() can find the camera only while it is registered, between onEnable() and onDisable().
void Camera::onEnable() {
    RenderRegistry::add(*this);
}

void Camera::onDisable() {
    RenderRegistry::remove(*this);
}

}  // namespace engine
