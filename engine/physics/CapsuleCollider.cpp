/*
 * Builds a capsule's world shape as a core segment plus a radius, with scales picked by the axis
 * it lies along, then bounds both end spheres.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"

namespace engine {

void CapsuleCollider::buildShape(ColliderShape& shape) const {
    const Transform& t = transform();
    const Vector3 scale = t.lossyScale();
    const float sx = std::fabs(scale.x);
    const float sy = std::fabs(scale.y);
    const float sz = std::fabs(scale.z);
    Vector3 axis = Vector3::up();
    float alongScale = sy;
    // The cross-section has a single radius, so under uneven scale the larger of the two sideways
    // factors wins.
    float acrossScale = std::max(sx, sz);
    if (direction == Axis::X) {
        axis = Vector3::right();
        alongScale = sx;
        acrossScale = std::max(sy, sz);
    } else if (direction == Axis::Z) {
        axis = Vector3::forward();
        alongScale = sz;
        acrossScale = std::max(sx, sy);
    }
    shape.kind = ShapeKind::Capsule;
    shape.center = t.transformPoint(center);
    shape.radius = std::fabs(radius) * acrossScale;
    // Height includes both caps, so the core is what remains: height 2 and radius 0.5 leave 0.5
    // each way. At a sideways scale of 3 the radius becomes 1.5 and the clamp gives 0, a sphere.
    const float halfCore = std::max(std::fabs(height) * alongScale * 0.5f - shape.radius, 0.0f);
    const Vector3 worldAxis = t.rotation() * axis;
    shape.segmentA = shape.center - worldAxis * halfCore;
    shape.segmentB = shape.center + worldAxis * halfCore;
    shape.halfExtents = Vector3::zero();
    const Vector3 lo = Vector3::min(shape.segmentA, shape.segmentB) - Vector3::one() * shape.radius;
    const Vector3 hi = Vector3::max(shape.segmentA, shape.segmentB) + Vector3::one() * shape.radius;
    shape.bounds = Bounds::fromMinMax(lo, hi);
}

}  // namespace engine
