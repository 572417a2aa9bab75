#pragma once

#include "engine/math/Vector3.h"

namespace engine {

// An axis-aligned box given by its center and half-size (extents); size() == 2 * extents.
//
// A default Bounds{} is the single point at the origin, so encapsulating points into it always
// includes the origin. To accumulate a box from points start from Bounds::empty() instead: it
// contains nothing, and the first encapsulate() makes it exactly that point (or that box).
struct Bounds {
    Vector3 center;
    Vector3 extents;

    static Bounds empty();
    static Bounds fromMinMax(Vector3 min, Vector3 max);

    // True only for a Bounds that holds nothing yet (any negative extent).
    bool isEmpty() const { return extents.x < 0.0f || extents.y < 0.0f || extents.z < 0.0f; }
    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }
    Vector3 size() const { return extents * 2.0f; }
    void setMinMax(Vector3 min, Vector3 max);

    // Grows the box just enough to hold point.
    void encapsulate(Vector3 point);
    // Grows the box just enough to hold other; an empty other changes nothing.
    void encapsulate(const Bounds& other);
    // Grows the size (not extents) by amount on every axis.
    void expand(float amount);

    // Faces count as inside.
    bool contains(Vector3 point) const;
    // Touching faces count as intersecting.
    bool intersects(const Bounds& other) const;
    // The point of the box nearest to point (point itself when inside).
    Vector3 closestPoint(Vector3 point) const;

    friend bool operator==(const Bounds& a, const Bounds& b) = default;
};

}  // namespace engine
