#pragma once

#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"
#include "engine/physics/ColliderShape.h"

namespace engine {

// The result of a closest-point test between two shapes, or a shape and a point.
struct ShapeContact {
    // Distance between the surfaces; negative while they overlap (the penetration depth).
    float distance = 0.0f;
    // Unit direction from the second shape toward the first: the way to push the first out.
    Vector3 normal = Vector3::up();
    // A point on the second shape's surface near the contact.
    Vector3 point;
};

// Closest-point geometry on world shapes. Pure functions: no state, no allocation.
namespace contact_geometry {

Vector3 closestPointOnSegment(Vector3 a, Vector3 b, Vector3 p);
// Closest points between segments p1-q1 and p2-q2 (written to c1 and c2).
void closestPointsOfSegments(Vector3 p1, Vector3 q1, Vector3 p2, Vector3 q2, Vector3& c1,
                             Vector3& c2);
// Signed distance from p to the shape's surface (negative inside) with the outward normal and
// the nearest surface point.
ShapeContact pointContact(const ColliderShape& shape, Vector3 p);
// How shape a touches shape b; the normal points from b toward a.
ShapeContact shapeContact(const ColliderShape& a, const ColliderShape& b);
// The first hit of the ray with the shape's surface within maxDistance; a ray that starts
// inside the shape does not hit it.
bool raycast(const ColliderShape& shape, const Ray& ray, float maxDistance, float& distance,
             Vector3& normal);

}  // namespace contact_geometry

}  // namespace engine
