/*
 * Answers distance, contact and ray queries on world-space collider shapes. Spheres and capsules
 * are treated as a segment grown by a radius, so shapeContact needs just three solvers: box with
 * box, round with round, and round with box. In each contact the normal points from the second
 * shape toward the first, and distance is negative while they overlap. Rays report only entry from
 * outside, so one that starts inside a shape misses it. The ray tests take distances straight from
 * the direction vector, which must therefore have unit length.
 */
#include "engine/physics/ContactGeometry.h"

#include <cmath>
#include <utility>

namespace engine::contact_geometry {

namespace {

// Compared with squared lengths, so it treats vectors shorter than about 1e-6 as having no
// direction.
constexpr float kTiny = 1e-12f;

Vector3 unitOr(Vector3 v, Vector3 fallback) {
    const float lengthSquared = v.sqrMagnitude();
    if (lengthSquared < kTiny) {
        return fallback;
    }
    return v / std::sqrt(lengthSquared);
}

// Signed distance from p to an oriented box, with the outward normal and the surface point.
ShapeContact boxPointContact(const ColliderShape& box, Vector3 p) {
    const Vector3 d = p - box.center;
    // Projecting onto the unit axes puts the point in the box's own frame, where each axis can be
    // clamped separately.
    const float local[3] = {Vector3::dot(d, box.axes[0]), Vector3::dot(d, box.axes[1]),
                            Vector3::dot(d, box.axes[2])};
    const float half[3] = {box.halfExtents.x, box.halfExtents.y, box.halfExtents.z};
    float clamped[3];
    bool outside = false;
    for (int i = 0; i < 3; ++i) {
        clamped[i] = std::fmax(-half[i], std::fmin(local[i], half[i]));
        // Clamping changes a coordinate only when it lies beyond a face, so exact comparison is
        // enough; a point on the surface counts as inside.
        outside = outside || clamped[i] != local[i];
    }
    ShapeContact result;
    if (outside) {
        result.point = box.center + box.axes[0] * clamped[0] + box.axes[1] * clamped[1] +
                       box.axes[2] * clamped[2];
        const Vector3 offset = p - result.point;
        result.distance = offset.magnitude();
        result.normal = unitOr(offset, box.axes[1]);
        return result;
    }
    // Inside: the nearest face is the one whose plane is closest.
    int best = 0;
    // With half sizes 2, 1, 3 and local point (1.5, 0.2, 0) the gaps are 0.5, 0.8 and 3, so the
    // first axis wins, the distance is -0.5 and the normal is that axis.
    float bestGap = half[0] - std::fabs(local[0]);
    for (int i = 1; i < 3; ++i) {
        const float gap = half[i] - std::fabs(local[i]);
        if (gap < bestGap) {
            bestGap = gap;
            best = i;
        }
    }
    const float side = local[best] >= 0.0f ? 1.0f : -1.0f;
    result.distance = -bestGap;
    result.normal = box.axes[best] * side;
    result.point = p + result.normal * bestGap;
    return result;
}

// A rounded core (point or segment grown by a radius) against a box. The box's signed distance
// is convex along the segment, so a golden-section search finds the deepest (or nearest) point.
ShapeContact roundBoxContact(const ColliderShape& round, const ColliderShape& box) {
    const Vector3 a = round.segmentA;
    const Vector3 ab = round.segmentB - round.segmentA;
    // This result stands for a sphere, whose segment has no length to search.
    ShapeContact best = boxPointContact(box, a);
    if (ab.sqrMagnitude() > kTiny) {
        constexpr float kRatio = 0.618034f;
        float lo = 0.0f;
        float hi = 1.0f;
        // The two probes start at 0.382 and 0.618. The ratio lets one of them be reused after
        // every cut: keeping the left part makes 0.618 the new end and 0.382 the new right probe,
        // so only 0.236 needs evaluating.
        float t1 = hi - (hi - lo) * kRatio;
        float t2 = lo + (hi - lo) * kRatio;
        float f1 = boxPointContact(box, a + ab * t1).distance;
        float f2 = boxPointContact(box, a + ab * t2).distance;
        // Each pass keeps 0.618 of the interval, so 24 passes narrow it to about 0.00001 of the
        // segment.
        for (int i = 0; i < 24; ++i) {
            if (f1 <= f2) {
                hi = t2;
                t2 = t1;
                f2 = f1;
                t1 = hi - (hi - lo) * kRatio;
                f1 = boxPointContact(box, a + ab * t1).distance;
            } else {
                lo = t1;
                t1 = t2;
                f1 = f2;
                t2 = lo + (hi - lo) * kRatio;
                f2 = boxPointContact(box, a + ab * t2).distance;
            }
        }
        // The midpoint of the final interval only approaches the ends, so both ends are tested
        // exactly as well.
        const float candidates[3] = {0.5f * (lo + hi), 0.0f, 1.0f};
        best = boxPointContact(box, a + ab * candidates[0]);
        for (int i = 1; i < 3; ++i) {
            const ShapeContact c = boxPointContact(box, a + ab * candidates[i]);
            if (c.distance < best.distance) {
                best = c;
            }
        }
    }
    // Only the distance accounts for the radius; the point stays on the box's surface, which
    // shapeContact relies on when it turns a result over.
    best.distance -= round.radius;
    return best;
}

ShapeContact roundRoundContact(const ColliderShape& a, const ColliderShape& b) {
    Vector3 ca;
    Vector3 cb;
    closestPointsOfSegments(a.segmentA, a.segmentB, b.segmentA, b.segmentB, ca, cb);
    ShapeContact result;
    const Vector3 offset = ca - cb;
    // When the cores meet there is no direction between them, so up is used and the distance
    // becomes minus the sum of the radii.
    result.normal = unitOr(offset, Vector3::up());
    result.distance = offset.magnitude() - a.radius - b.radius;
    result.point = cb + result.normal * b.radius;
    return result;
}

// Half the length of the box's shadow on the axis, which must be a unit vector. Half sizes 2, 1, 1
// on a box aligned with the world and axis (0.6, 0.8, 0) give 1.2 + 0.8 = 2.
float projectedRadius(const ColliderShape& box, Vector3 axis) {
    return std::fabs(Vector3::dot(box.axes[0], axis)) * box.halfExtents.x +
           std::fabs(Vector3::dot(box.axes[1], axis)) * box.halfExtents.y +
           std::fabs(Vector3::dot(box.axes[2], axis)) * box.halfExtents.z;
}

// Separating axes: the largest separation over the 15 candidate axes is the distance (or,
// when all are negative, the smallest penetration and its axis).
ShapeContact boxBoxContact(const ColliderShape& a, const ColliderShape& b) {
    const Vector3 between = a.center - b.center;
    ShapeContact result;
    result.distance = -kInfinity;
    auto tryAxis = [&](Vector3 axis) {
        const float lengthSquared = axis.sqrMagnitude();
        // Parallel edges have a cross product near zero, which cannot be normalised and gives no
        // new direction to test.
        if (lengthSquared < 1e-8f) {
            return;
        }
        axis = axis / std::sqrt(lengthSquared);
        const float along = Vector3::dot(between, axis);
        const float separation =
            std::fabs(along) - projectedRadius(a, axis) - projectedRadius(b, axis);
        // Two aligned unit cubes with centres 0.8 apart along x score 0.8 - 0.5 - 0.5 = -0.2 on x
        // and -1 on the others, so x is kept. The strict comparison leaves ties with the earlier
        // axis, and face axes are tried before edge pairs.
        if (separation > result.distance) {
            result.distance = separation;
            // The sign of the centre offset turns the axis so that it points from b toward a.
            result.normal = along >= 0.0f ? axis : -axis;
        }
    };
    for (int i = 0; i < 3; ++i) {
        tryAxis(a.axes[i]);
        tryAxis(b.axes[i]);
    }
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            tryAxis(Vector3::cross(a.axes[i], b.axes[j]));
        }
    }
    // Near enough for contact reports: where a's centre meets b's surface along the normal.
    result.point =
        boxPointContact(b, a.center - result.normal * projectedRadius(a, result.normal)).point;
    return result;
}

// Solves t*t + 2*b*t + c = 0 for the nearer root, t being the distance along the ray. From 5 in
// front of a sphere of radius 1, b is -5 and c is 24, so t = 5 - 1 = 4.
bool raySphere(Vector3 center, float radius, const Ray& ray, float& t) {
    const Vector3 m = ray.origin - center;
    const float b = Vector3::dot(m, ray.direction);
    const float c = m.sqrMagnitude() - radius * radius;
    if (c <= 0.0f) {
        return false;  // starts inside
    }
    const float discriminant = b * b - c;
    // With the origin outside, a positive b means the ray is heading away from the centre.
    if (b > 0.0f || discriminant < 0.0f) {
        return false;
    }
    t = -b - std::sqrt(discriminant);
    return true;
}

// Clips the ray against the three pairs of faces; it hits if the latest entry comes no later than
// the earliest exit. The axis of that latest entry gives the face and its normal.
bool rayBox(const ColliderShape& box, const Ray& ray, float& t, Vector3& normal) {
    const Vector3 d = ray.origin - box.center;
    const float half[3] = {box.halfExtents.x, box.halfExtents.y, box.halfExtents.z};
    float enter = -kInfinity;
    float exit = kInfinity;
    int enterAxis = -1;
    float enterSign = 1.0f;
    bool inside = true;
    for (int i = 0; i < 3; ++i) {
        const float origin = Vector3::dot(d, box.axes[i]);
        const float direction = Vector3::dot(ray.direction, box.axes[i]);
        inside = inside && std::fabs(origin) <= half[i];
        // A ray parallel to this pair of faces never crosses them, so it either misses outright or
        // is left unrestricted by this axis, and the division is avoided.
        if (std::fabs(direction) < 1e-9f) {
            if (std::fabs(origin) > half[i]) {
                return false;
            }
            continue;
        }
        float t0 = (-half[i] - origin) / direction;
        float t1 = (half[i] - origin) / direction;
        // Assumes entry through the negative face. From -5 heading +1 at half size 1, t0 is 4 and
        // t1 is 6; from +5 heading -1 they come out as 6 and 4, so the swap also switches to the
        // positive face.
        float faceSign = -1.0f;
        if (t0 > t1) {
            std::swap(t0, t1);
            faceSign = 1.0f;
        }
        if (t0 > enter) {
            enter = t0;
            enterAxis = i;
            enterSign = faceSign;
        }
        exit = std::fmin(exit, t1);
        if (enter > exit) {
            return false;
        }
    }
    // A negative entry with the origin outside means the box lies behind the ray. enterAxis stays
    // -1 when the direction is almost zero on all three axes.
    if (inside || enterAxis < 0 || enter < 0.0f) {
        return false;
    }
    t = enter;
    normal = box.axes[enterAxis] * enterSign;
    return true;
}

// Sphere tracing against the capsule's distance field; converges quickly for a convex shape.
bool rayCapsule(const ColliderShape& capsule, const Ray& ray, float maxDistance, float& t,
                Vector3& normal) {
    float travelled = 0.0f;
    // Running out of steps or passing maxDistance counts as a miss.
    for (int i = 0; i < 96 && travelled <= maxDistance; ++i) {
        const Vector3 p = ray.point(travelled);
        const Vector3 core = closestPointOnSegment(capsule.segmentA, capsule.segmentB, p);
        const float d = Vector3::distance(p, core) - capsule.radius;
        if (i == 0 && d < 0.0f) {
            return false;
        }
        if (d < 1e-5f) {
            t = travelled;
            normal = unitOr(p - core, Vector3::up());
            return true;
        }
        // The surface is nowhere nearer than d, so a step of d cannot jump past it. Head on from 5
        // away with radius 1, the first step is 4 and the next check reports the hit.
        travelled += d;
    }
    return false;
}

}  // namespace

Vector3 closestPointOnSegment(Vector3 a, Vector3 b, Vector3 p) {
    const Vector3 ab = b - a;
    const float lengthSquared = ab.sqrMagnitude();
    if (lengthSquared < kTiny) {
        return a;
    }
    const float t = clamp01(Vector3::dot(p - a, ab) / lengthSquared);
    return a + ab * t;
}

// Minimises the distance between the two infinite lines, then clamps to the segments. A
// zero-length segment is handled as a point, which is how spheres come through here.
void closestPointsOfSegments(Vector3 p1, Vector3 q1, Vector3 p2, Vector3 q2, Vector3& c1,
                             Vector3& c2) {
    const Vector3 d1 = q1 - p1;
    const Vector3 d2 = q2 - p2;
    const Vector3 r = p1 - p2;
    const float a = d1.sqrMagnitude();
    const float e = d2.sqrMagnitude();
    const float f = Vector3::dot(d2, r);
    float s = 0.0f;
    float t = 0.0f;
    if (a < kTiny && e < kTiny) {
        c1 = p1;
        c2 = p2;
        return;
    }
    if (a < kTiny) {
        t = clamp01(f / e);
    } else {
        const float c = Vector3::dot(d1, r);
        if (e < kTiny) {
            s = clamp01(-c / a);
        } else {
            const float b = Vector3::dot(d1, d2);
            const float denominator = a * e - b * b;
            // Parallel lines have no unique nearest pair, so s starts at 0 and t follows from it.
            s = denominator > kTiny ? clamp01((b * f - c * e) / denominator) : 0.0f;
            t = (b * s + f) / e;
            // Clamping t moves the second point, so s must be solved again for that end. For
            // (0,0,0)-(2,0,0) and (5,0,1)-(5,0,3), s clamps from 2.5 to 1, t from -0.5 to 0, and s
            // is again 1.
            if (t < 0.0f) {
                t = 0.0f;
                s = clamp01(-c / a);
            } else if (t > 1.0f) {
                t = 1.0f;
                s = clamp01((b - c) / a);
            }
        }
    }
    c1 = p1 + d1 * s;
    c2 = p2 + d2 * t;
}

ShapeContact pointContact(const ColliderShape& shape, Vector3 p) {
    if (shape.kind == ShapeKind::Box) {
        return boxPointContact(shape, p);
    }
    const Vector3 core = closestPointOnSegment(shape.segmentA, shape.segmentB, p);
    ShapeContact result;
    const Vector3 offset = p - core;
    result.normal = unitOr(offset, Vector3::up());
    result.distance = offset.magnitude() - shape.radius;
    result.point = core + result.normal * shape.radius;
    return result;
}

ShapeContact shapeContact(const ColliderShape& a, const ColliderShape& b) {
    const bool boxA = a.kind == ShapeKind::Box;
    const bool boxB = b.kind == ShapeKind::Box;
    if (boxA && boxB) {
        return boxBoxContact(a, b);
    }
    if (!boxA && !boxB) {
        return roundRoundContact(a, b);
    }
    if (boxB) {
        return roundBoxContact(a, b);
    }
    // Box against a rounded shape: solve it the other way round and turn the result over.
    ShapeContact flipped = roundBoxContact(b, a);
    ShapeContact result;
    result.distance = flipped.distance;
    // The solver's normal points from the box toward the rounded shape; here the box comes first,
    // so it has to be reversed.
    result.normal = -flipped.normal;
    // flipped.point lies on the box; move it onto the rounded shape's surface.
    result.point = flipped.point + flipped.normal * flipped.distance;
    return result;
}

// distance is written only on a hit, but normal may already have been overwritten when this
// returns false, so callers should read it only after true.
bool raycast(const ColliderShape& shape, const Ray& ray, float maxDistance, float& distance,
             Vector3& normal) {
    float t = 0.0f;
    switch (shape.kind) {
        case ShapeKind::Box:
            if (!rayBox(shape, ray, t, normal)) {
                return false;
            }
            break;
        case ShapeKind::Sphere:
            if (!raySphere(shape.center, shape.radius, ray, t)) {
                return false;
            }
            normal = unitOr(ray.point(t) - shape.center, Vector3::up());
            break;
        case ShapeKind::Capsule:
            if (!rayCapsule(shape, ray, maxDistance, t, normal)) {
                return false;
            }
            break;
    }
    // The box and sphere tests know nothing of maxDistance, so their hits are limited here.
    if (t > maxDistance) {
        return false;
    }
    distance = t;
    return true;
}

}  // namespace engine::contact_geometry
