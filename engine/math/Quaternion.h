#pragma once

#include "engine/math/Vector3.h"

namespace engine {

// A rotation as a unit quaternion (x, y, z vector part, w scalar part).
//
// Euler angles (degrees) follow one convention everywhere: the rotation turns z first, then x,
// then y, each about the fixed world axes, i.e. euler(x, y, z) == qy * qx * qz. With x right,
// y up and z forward a positive turn about x tips forward down:
//   euler(90, 0, 0) * forward() == down()
//   euler(0, 90, 0) * forward() == right()
//   euler(0, 0, 90) * right()   == up()
struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    static constexpr Quaternion identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }

    static Quaternion euler(float xDeg, float yDeg, float zDeg);
    static Quaternion euler(Vector3 degrees);
    // Rotation of angleDeg about axis (need not be unit); identity for a zero axis.
    static Quaternion angleAxis(float angleDeg, Vector3 axis);
    // Rotation whose forward (z) is along forward and whose up is as close to up as possible.
    // Identity for a zero forward; if forward is parallel to up the shortest turn from z is used.
    static Quaternion lookRotation(Vector3 forward, Vector3 up = Vector3::up());
    // Shortest rotation turning direction from onto direction to; identity if either is zero.
    static Quaternion fromToRotation(Vector3 from, Vector3 to);

    static constexpr float dot(Quaternion a, Quaternion b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    // Angle in degrees [0, 180] of the rotation that takes a to b.
    static float angle(Quaternion a, Quaternion b);
    // Spherical interpolation along the shorter arc; t clamped to [0, 1]. Result is unit.
    static Quaternion slerp(Quaternion a, Quaternion b, float t);
    static Quaternion slerpUnclamped(Quaternion a, Quaternion b, float t);
    // Normalized linear interpolation along the shorter arc; t clamped. Cheaper than slerp,
    // not constant-speed.
    static Quaternion lerp(Quaternion a, Quaternion b, float t);
    static Quaternion lerpUnclamped(Quaternion a, Quaternion b, float t);
    // Turns from toward to by at most maxDegrees; returns to once within reach.
    static Quaternion rotateTowards(Quaternion from, Quaternion to, float maxDegrees);

    // Euler angles in degrees, each in [0, 360), such that euler(eulerAngles()) gives the same
    // rotation. At x = +-90 (gimbal lock) z is reported as 0 and y takes the whole turn.
    Vector3 eulerAngles() const;
    // angleDeg in [0, 360]; axis is unit ((1, 0, 0) for the identity).
    void toAngleAxis(float& angleDeg, Vector3& axis) const;
    // Conjugate divided by the squared norm; for unit quaternions the opposite rotation.
    Quaternion inverse() const;
    // Unit length; identity if the norm is below kEpsilon.
    Quaternion normalized() const;
    void normalize() { *this = normalized(); }
    float magnitude() const;

    // Exact comparison of components; q and -q are the same rotation but compare unequal.
    // Use angle(a, b) for computed rotations.
    friend constexpr bool operator==(Quaternion a, Quaternion b) = default;
};

// Composition: (a * b) rotates by b first, then by a.
constexpr Quaternion operator*(Quaternion a, Quaternion b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
            a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
            a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w,
            a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

// Rotates v by q (q is assumed unit).
constexpr Vector3 operator*(Quaternion q, Vector3 v) {
    const Vector3 u{q.x, q.y, q.z};
    const Vector3 t = 2.0f * Vector3::cross(u, v);
    return v + q.w * t + Vector3::cross(u, t);
}

}  // namespace engine
