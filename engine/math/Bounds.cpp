/*
 * Builds, grows and queries axis-aligned boxes stored as center and extents. Growing goes through
 * min/max corners and back via setMinMax, and a negative extent on any axis marks the box as
 * empty, a state the encapsulate and intersects methods handle before doing corner arithmetic.
 */
#include "engine/math/Bounds.h"

#include <algorithm>

namespace engine {

Bounds Bounds::empty() {
    // Negative infinite extents: min() is +inf and max() -inf, so nothing is inside.
    return {Vector3::zero(), Vector3{-kInfinity, -kInfinity, -kInfinity}};
}

Bounds Bounds::fromMinMax(Vector3 min, Vector3 max) {
    Bounds b;
    b.setMinMax(min, max);
    return b;
}

// Corners (0, 0, 0) and (4, 2, 2) give center (2, 1, 1) and extents (2, 1, 1). A min above max on
// any axis gives a negative extent, so the box counts as empty.
void Bounds::setMinMax(Vector3 min, Vector3 max) {
    center = (min + max) * 0.5f;
    extents = (max - min) * 0.5f;
}

void Bounds::encapsulate(Vector3 point) {
    // An empty box can have finite corners: center 0 with extent -1 has min 1 and max -1, and
    // merging point 5 would give 1..5 instead of just 5.
    if (isEmpty()) {
        center = point;
        extents = Vector3::zero();
        return;
    }
    setMinMax(Vector3::min(min(), point), Vector3::max(max(), point));
}

void Bounds::encapsulate(const Bounds& other) {
    if (other.isEmpty()) {
        return;
    }
    if (isEmpty()) {
        *this = other;
        return;
    }
    setMinMax(Vector3::min(min(), other.min()), Vector3::max(max(), other.max()));
}

void Bounds::expand(float amount) {
    // Half goes to each side: amount 2 moves every face out by 1. A negative amount shrinks the
    // box and can make it empty.
    extents += Vector3::one() * (amount * 0.5f);
}

bool Bounds::contains(Vector3 point) const {
    const Vector3 lo = min();
    const Vector3 hi = max();
    return point.x >= lo.x && point.x <= hi.x && point.y >= lo.y && point.y <= hi.y &&
           point.z >= lo.z && point.z <= hi.z;
}

bool Bounds::intersects(const Bounds& other) const {
    // Inverted corners of an empty box could still pass the overlap test below, for example min 1,
    // max -1 against -5..5.
    if (isEmpty() || other.isEmpty()) {
        return false;
    }
    const Vector3 lo = min();
    const Vector3 hi = max();
    const Vector3 otherLo = other.min();
    const Vector3 otherHi = other.max();
    return lo.x <= otherHi.x && hi.x >= otherLo.x && lo.y <= otherHi.y && hi.y >= otherLo.y &&
           lo.z <= otherHi.z && hi.z >= otherLo.z;
}

Vector3 Bounds::closestPoint(Vector3 point) const {
    const Vector3 lo = min();
    const Vector3 hi = max();
    // std::clamp needs lo <= hi on each axis, so the box must not be empty.
    return {std::clamp(point.x, lo.x, hi.x), std::clamp(point.y, lo.y, hi.y),
            std::clamp(point.z, lo.z, hi.z)};
}

}  // namespace engine
