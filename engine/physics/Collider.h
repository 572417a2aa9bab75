#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Bounds.h"
#include "engine/math/Ray.h"
#include "engine/physics/ColliderShape.h"

namespace engine {

class Rigidbody;

// The part of a scene object that takes up space for physics: solid (bodies bump into it) or
// a trigger (reports overlaps only). The shape is given by the concrete collider in its
// object's local space; the physics world reads it in world space once per step.
//
// A collider moves with the nearest Rigidbody on its own object or above it; without one it
// is static. It takes part in physics while it is active and enabled (setEnabled(false)
// takes it out at the next step, which then ends its contacts).
class Collider : public Component {
  public:
    bool isTrigger = false;

    Collider() = default;
    Collider(const Collider& other);
    ~Collider() override;

    // The body on this object or the nearest parent, looked up now; nullptr when static.
    Rigidbody* attachedRigidbody() const;
    // World bounds and shape as of the last physics step (or of when it was enabled, or the
    // last refreshShape()).
    const Bounds& bounds() const { return shape_.bounds; }
    const ColliderShape& worldShape() const { return shape_; }
    // Reads the transform now; for code that moved the object and queries before the next step.
    void refreshShape();
    // The point of the (cached) shape nearest to `point`; `point` itself when inside.
    Vector3 closestPoint(Vector3 point) const;
    // Signed distance from `point` to the surface (negative inside) and the outward normal.
    float signedDistance(Vector3 point, Vector3& normal) const;

    // Register with and leave the physics world; a subclass that overrides them calls these.
    void onEnable() override;
    void onDisable() override;

    // Every active and enabled collider, in creation order.
    static const std::vector<Collider*>& enabledColliders();
    // Goes up whenever a collider is enabled, disabled or destroyed while enabled, or its
    // cached shape changes: lets the physics world know when its query grid went stale.
    static uint64_t changes();

  protected:
    // Fills the world shape from the transform (kind, core, radius, bounds).
    virtual void buildShape(ColliderShape& shape) const = 0;

  private:
    friend class PhysicsWorld;
    // The world moves the cached shape with a body it pushes out of an obstacle.
    void translateShape(Vector3 offset) {
        shape_.translate(offset);
        noteChange();
    }
    static void noteChange();

    ColliderShape shape_;
    bool registered_ = false;
};

}  // namespace engine
