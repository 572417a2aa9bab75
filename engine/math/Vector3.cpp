/*
 * Implements the 3D vector operations for length, angle, projection and motion towards a target.
 * Divisions are preceded by a length test, so zero vectors yield a defined result. The clamped
 * lerp delegates to lerpUnclamped, projectOnPlane subtracts what project finds, and smoothDamp
 * limits its distance through clampMagnitude. smoothDamp reads and rewrites the caller's velocity,
 * which must persist from one call to the next.
 */
#include "engine/math/Vector3.h"

#include <algorithm>
#include <cmath>

namespace engine {

float Vector3::magnitude() const {
    return std::sqrt(sqrMagnitude());
}

Vector3 Vector3::normalized() const {
    const float length = magnitude();
    if (length < kEpsilon) {
        return zero();
    }
    return *this / length;
}

float Vector3::distance(Vector3 a, Vector3 b) {
    return (a - b).magnitude();
}

float Vector3::flatDistance(Vector3 a, Vector3 b) {
    // Height is ignored: (0, 9, 0) and (3, 0, 4) are 5 apart.
    const float dx = a.x - b.x;
    const float dz = a.z - b.z;
    return std::sqrt(dx * dx + dz * dz);
}

Vector3 Vector3::lerp(Vector3 a, Vector3 b, float t) {
    return lerpUnclamped(a, b, clamp01(t));
}

Vector3 Vector3::moveTowards(Vector3 current, Vector3 target, float maxDelta) {
    const Vector3 delta = target - current;
    const float length = delta.magnitude();
    if (length <= maxDelta || length == 0.0f) {
        return target;
    }
    // From the origin towards (3, 4, 0) with maxDelta 2, the step is (0.6, 0.8, 0) * 2 = (1.2,
    // 1.6, 0).
    return current + delta / length * maxDelta;
}

float Vector3::angle(Vector3 from, Vector3 to) {
    const float denominator = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
    if (denominator < 1e-15f) {
        return 0.0f;
    }
    return std::acos(clamp(dot(from, to) / denominator, -1.0f, 1.0f)) * kRad2Deg;
}

float Vector3::signedAngle(Vector3 from, Vector3 to, Vector3 axis) {
    // The axis contributes only a sign, so its length does not affect the angle.
    const float side = dot(axis, cross(from, to));
    return angle(from, to) * (side < 0.0f ? -1.0f : 1.0f);
}

Vector3 Vector3::project(Vector3 v, Vector3 onNormal) {
    const float sqr = onNormal.sqrMagnitude();
    if (sqr < kEpsilon * kEpsilon) {
        return zero();
    }
    // Dividing by the squared length means onNormal need not be unit: (3, 4, 0) onto (2, 0, 0)
    // gives a factor of 6 / 4 = 1.5 and the result (3, 0, 0).
    return onNormal * (dot(v, onNormal) / sqr);
}

Vector3 Vector3::projectOnPlane(Vector3 v, Vector3 planeNormal) {
    // A zero normal projects to zero, so v comes back unchanged.
    return v - project(v, planeNormal);
}

Vector3 Vector3::clampMagnitude(Vector3 v, float maxLength) {
    const float sqr = v.sqrMagnitude();
    if (sqr <= maxLength * maxLength) {
        return v;
    }
    return v / std::sqrt(sqr) * maxLength;
}

Vector3 Vector3::smoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime,
                            float maxSpeed, float deltaTime) {
    // The floor keeps omega finite and must come before smoothTime is used in the distance limit
    // below.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // Cheap approximation of exp(-x), accurate enough for the spring over one frame.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);

    const Vector3 change = clampMagnitude(current - target, maxSpeed * smoothTime);
    // When the distance is limited, the spring aims at this nearer point rather than at target.
    const Vector3 clampedTarget = current - change;

    const Vector3 temp = (velocity + omega * change) * deltaTime;
    // temp must be computed from the old velocity before this line replaces it. Along one axis
    // from 0 to 10, at rest, with smoothTime 1 and deltaTime 0.5, change and temp are both -10,
    // velocity becomes about 7.4 and the result is 10 - 20 * 0.368, about 2.6.
    velocity = (velocity - omega * temp) * decay;
    Vector3 result = clampedTarget + (change + temp) * decay;

    // Past the real target (moving away from where we started): snap onto it and stop.
    if (dot(target - current, result - target) > 0.0f) {
        result = target;
        velocity = zero();
    }
    return result;
}

Vector3 Vector3::smoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime,
                            float deltaTime) {
    return smoothDamp(current, target, velocity, smoothTime, kInfinity, deltaTime);
}

}  // namespace engine
