/*
 * Turns a sphere's local centre and radius into the world-space shape and bounds, with both
 * segment ends at the centre.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"

namespace engine {

void SphereCollider::buildShape(ColliderShape& shape) const {
    const Transform& t = transform();
    const Vector3 scale = t.lossyScale();
    // Absolute values keep mirrored scales positive: scale (1, -3, 2) with radius 0.5 gives 1.5.
    const float largest = std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
    shape.kind = ShapeKind::Sphere;
    shape.center = t.transformPoint(center);
    shape.segmentA = shape.center;
    shape.segmentB = shape.center;
    shape.radius = std::fabs(radius) * largest;
    shape.halfExtents = Vector3::zero();
    shape.bounds = {shape.center, Vector3::one() * shape.radius};
}

}  // namespace engine
