/*
 * Holds the Vector4 operations that need a square root or a clamp, with lengths all taken from
 * magnitude().
 */
#include "engine/math/Vector4.h"

#include <cmath>

namespace engine {

float Vector4::magnitude() const {
    return std::sqrt(sqrMagnitude());
}

Vector4 Vector4::normalized() const {
    const float length = magnitude();
    if (length < kEpsilon) {
        return zero();
    }
    return *this / length;
}

float Vector4::distance(Vector4 a, Vector4 b) {
    return (a - b).magnitude();
}

Vector4 Vector4::lerp(Vector4 a, Vector4 b, float t) {
    return lerpUnclamped(a, b, clamp01(t));
}

Vector4 Vector4::moveTowards(Vector4 current, Vector4 target, float maxDelta) {
    const Vector4 delta = target - current;
    const float length = delta.magnitude();
    // Landing exactly on target prevents overshoot; the zero test matters when maxDelta is
    // negative, where it avoids 0 / 0.
    if (length <= maxDelta || length == 0.0f) {
        return target;
    }
    return current + delta / length * maxDelta;
}

}  // namespace engine
