#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Ray.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

// A view into the scene from its object's transform (looking along +z, up +y). Screen points
// are in pixels of engine::Screen with the origin at the bottom-left; their z is the distance
// in world units in front of the camera. Viewport points are the same in 0..1.
class Camera : public Component {
  public:
    enum class Projection { Perspective, Orthographic };

    Projection projection = Projection::Perspective;
    float fieldOfView = 60.0f;      // vertical, degrees
    float orthographicSize = 5.0f;  // half the view height in world units
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    Color background = Color::black();
    int depth = 0;               // cameras draw in rising depth order
    uint32_t cullingMask = ~0u;  // layers drawn
    Rect viewport{0.0f, 0.0f, 1.0f, 1.0f};

    float aspect() const;  // width over height of the camera's part of the screen
    Matrix4x4 viewMatrix() const;
    Matrix4x4 projectionMatrix() const;

    Vector3 worldToScreenPoint(const Vector3& world) const;
    Vector3 screenToWorldPoint(const Vector3& screen) const;
    Vector3 worldToViewportPoint(const Vector3& world) const;
    Vector3 viewportToWorldPoint(const Vector3& viewportPoint) const;
    Ray screenPointToRay(const Vector2& screen) const;

    // The first active, enabled camera whose object is tagged "MainCamera", or nullptr.
    // "First" is creation order, so re-enabling a camera does not change which one wins.
    static Camera* main();

    void onEnable() override;
    void onDisable() override;

  private:
    // Camera space: the object's world pose without scale, +z forward.
    Vector3 cameraToWorld(const Vector3& local) const;
    Vector3 worldToCamera(const Vector3& world) const;
    // Half the view size at one unit in front (perspective) or in total (orthographic).
    Vector2 halfExtentAt(float distance) const;
};

}  // namespace engine
