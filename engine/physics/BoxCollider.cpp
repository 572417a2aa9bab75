/*
 * Derives a box's world shape from its transform: centre, turned axes, scaled half sizes and the
 * axis-aligned bounds around them.
 */
#include "engine/physics/BoxCollider.h"

#include <cmath>

#include "engine/core/Transform.h"

namespace engine {

void BoxCollider::buildShape(ColliderShape& shape) const {
    const Transform& t = transform();
    const Quaternion rotation = t.rotation();
    const Vector3 scale = t.lossyScale();
    shape.kind = ShapeKind::Box;
    shape.center = t.transformPoint(center);
    shape.axes[0] = rotation * Vector3::right();
    shape.axes[1] = rotation * Vector3::up();
    shape.axes[2] = rotation * Vector3::forward();
    // Absolute values keep the half sizes non-negative under a mirroring scale: size 2 at scale -3
    // gives 3.
    shape.halfExtents = {std::fabs(size.x * scale.x) * 0.5f, std::fabs(size.y * scale.y) * 0.5f,
                         std::fabs(size.z * scale.z) * 0.5f};
    shape.segmentA = shape.center;
    shape.segmentB = shape.center;
    shape.radius = 0.0f;
    // The box's reach along each world axis.
    Vector3 reach;
    for (int i = 0; i < 3; ++i) {
        const float h =
            i == 0 ? shape.halfExtents.x : (i == 1 ? shape.halfExtents.y : shape.halfExtents.z);
        // Each box axis adds its share of reach: half sizes of 1 turned 45 degrees about y give
        // 0.707 + 0.707 = 1.414 along x.
        reach.x += std::fabs(shape.axes[i].x) * h;
        reach.y += std::fabs(shape.axes[i].y) * h;
        reach.z += std::fabs(shape.axes[i].z) * h;
    }
    shape.bounds = {shape.center, reach};
}

}  // namespace engine
