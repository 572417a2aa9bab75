#pragma once

#include "engine/math/Bounds.h"
#include "engine/math/Vector3.h"

namespace engine {

enum class ShapeKind { Box, Sphere, Capsule };

// A collider's shape in world space, refreshed from its transform once per physics step.
// Every shape is a core (a point, a segment or an oriented box) grown by a radius, which keeps
// the contact tests to a few closest-point cases.
struct ColliderShape {
    ShapeKind kind = ShapeKind::Sphere;
    Vector3 center;
    // Box only: the box's unit axes in world space and its half size along each.
    Vector3 axes[3] = {Vector3::right(), Vector3::up(), Vector3::forward()};
    Vector3 halfExtents;
    // Sphere and capsule: the core segment (both ends equal for a sphere) and the radius.
    Vector3 segmentA;
    Vector3 segmentB;
    float radius = 0.0f;
    Bounds bounds;

    void translate(Vector3 offset) {
        center += offset;
        segmentA += offset;
        segmentB += offset;
        bounds.center += offset;
    }
};

}  // namespace engine
