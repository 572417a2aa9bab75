/*
 * Supplies the 2D vector operations that need a square root, trigonometry or more than one step.
 * Lengths near zero are tested before dividing, so normalized() and angle() return zero for them.
 * smoothDamp is the one operation with state: the caller keeps velocity and passes it back on the
 * next call.
 */
#include "engine/math/Vector2.h"

#include <algorithm>
#include <cmath>

namespace engine {

float Vector2::magnitude() const {
    return std::sqrt(sqrMagnitude());
}

Vector2 Vector2::normalized() const {
    const float length = magnitude();
    if (length < kEpsilon) {
        return zero();
    }
    return *this / length;
}

float Vector2::distance(Vector2 a, Vector2 b) {
    return (a - b).magnitude();
}

Vector2 Vector2::lerp(Vector2 a, Vector2 b, float t) {
    return lerpUnclamped(a, b, clamp01(t));
}

Vector2 Vector2::moveTowards(Vector2 current, Vector2 target, float maxDelta) {
    const Vector2 delta = target - current;
    const float length = delta.magnitude();
    // The zero test matters for a negative maxDelta, which moves away from target and would
    // otherwise divide by zero.
    if (length <= maxDelta || length == 0.0f) {
        return target;
    }
    return current + delta / length * maxDelta;
}

float Vector2::angle(Vector2 from, Vector2 to) {
    const float denominator = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
    if (denominator < 1e-15f) {
        return 0.0f;
    }
    // Rounding can push the quotient slightly beyond 1, where acos returns NaN, so it is clamped.
    return std::acos(clamp(dot(from, to) / denominator, -1.0f, 1.0f)) * kRad2Deg;
}

float Vector2::signedAngle(Vector2 from, Vector2 to) {
    const float crossZ = from.x * to.y - from.y * to.x;
    // A zero cross product counts as positive, so opposite directions give +180. Up to right has
    // crossZ = -1 and gives -90.
    return angle(from, to) * (crossZ < 0.0f ? -1.0f : 1.0f);
}

Vector2 Vector2::clampMagnitude(Vector2 v, float maxLength) {
    const float sqr = v.sqrMagnitude();
    // Comparing squares avoids a square root for short vectors and also returns a zero vector
    // before the division.
    if (sqr <= maxLength * maxLength) {
        return v;
    }
    return v / std::sqrt(sqr) * maxLength;
}

Vector2 Vector2::smoothDamp(Vector2 current, Vector2 target, Vector2& velocity, float smoothTime,
                            float maxSpeed, float deltaTime) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // Approximates exp(-x): at x = 1 it gives 0.3683 against 0.3679.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);

    const Vector2 change = clampMagnitude(current - target, maxSpeed * smoothTime);
    const Vector2 clampedTarget = current - change;

    const Vector2 temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    Vector2 result = clampedTarget + (change + temp) * decay;

    // A positive dot product means result lies beyond target as seen from current, so it snaps
    // there and stops.
    if (dot(target - current, result - target) > 0.0f) {
        result = target;
        velocity = zero();
    }
    return result;
}

Vector2 Vector2::smoothDamp(Vector2 current, Vector2 target, Vector2& velocity, float smoothTime,
                            float deltaTime) {
    return smoothDamp(current, target, velocity, smoothTime, kInfinity, deltaTime);
}

}  // namespace engine
