#pragma once

#include "engine/math/MathUtil.h"
#include "engine/math/Vector2.h"

namespace engine {

// A 3D vector of floats in world units: x to the right, y up, z forward.
struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    static constexpr Vector3 zero() { return {0.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 one() { return {1.0f, 1.0f, 1.0f}; }
    static constexpr Vector3 up() { return {0.0f, 1.0f, 0.0f}; }
    static constexpr Vector3 down() { return {0.0f, -1.0f, 0.0f}; }
    static constexpr Vector3 left() { return {-1.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 right() { return {1.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 forward() { return {0.0f, 0.0f, 1.0f}; }
    static constexpr Vector3 back() { return {0.0f, 0.0f, -1.0f}; }

    float magnitude() const;
    constexpr float sqrMagnitude() const { return x * x + y * y + z * z; }
    // Unit vector in the same direction; the zero vector if magnitude() < kEpsilon.
    Vector3 normalized() const;
    void normalize() { *this = normalized(); }
    // Drops z.
    constexpr Vector2 xy() const { return {x, y}; }

    static constexpr float dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // Standard component formula, so cross(right, up) == forward (x, y -> z); with y up and
    // z forward that makes cross(up, forward) == right.
    static constexpr Vector3 cross(Vector3 a, Vector3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static constexpr Vector3 scale(Vector3 a, Vector3 b) {
        return {a.x * b.x, a.y * b.y, a.z * b.z};
    }
    static float distance(Vector3 a, Vector3 b);
    // Distance on the ground plane (y ignored): how far apart two things stand.
    static float flatDistance(Vector3 a, Vector3 b);
    // t clamped to [0, 1].
    static Vector3 lerp(Vector3 a, Vector3 b, float t);
    static constexpr Vector3 lerpUnclamped(Vector3 a, Vector3 b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
    }
    static Vector3 moveTowards(Vector3 current, Vector3 target, float maxDelta);
    // Unsigned angle between the two directions in degrees [0, 180]; 0 if either is zero.
    static float angle(Vector3 from, Vector3 to);
    // angle(from, to), negative when cross(from, to) points against axis.
    static float signedAngle(Vector3 from, Vector3 to, Vector3 axis);
    // Component of v along onNormal (need not be unit); zero if onNormal is zero.
    static Vector3 project(Vector3 v, Vector3 onNormal);
    // v with its component along planeNormal removed.
    static Vector3 projectOnPlane(Vector3 v, Vector3 planeNormal);
    static Vector3 clampMagnitude(Vector3 v, float maxLength);
    static constexpr Vector3 min(Vector3 a, Vector3 b) {
        return {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y, a.z < b.z ? a.z : b.z};
    }
    static constexpr Vector3 max(Vector3 a, Vector3 b) {
        return {a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y, a.z > b.z ? a.z : b.z};
    }
    // See engine::smoothDamp(float ...): critically damped, never overshoots target; the step
    // length is clamped to maxSpeed * smoothTime. velocity is the caller's carried state.
    static Vector3 smoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime,
                              float maxSpeed, float deltaTime);
    // No speed limit.
    static Vector3 smoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime,
                              float deltaTime);

    constexpr Vector3& operator+=(Vector3 o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    constexpr Vector3& operator-=(Vector3 o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
    constexpr Vector3& operator*=(float s) {
        x *= s;
        y *= s;
        z *= s;
        return *this;
    }
    constexpr Vector3& operator/=(float s) {
        x /= s;
        y /= s;
        z /= s;
        return *this;
    }
    // Exact comparison; use distance() for computed values.
    friend constexpr bool operator==(Vector3 a, Vector3 b) = default;
};

constexpr Vector3 operator+(Vector3 a, Vector3 b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
constexpr Vector3 operator-(Vector3 a, Vector3 b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
constexpr Vector3 operator-(Vector3 v) {
    return {-v.x, -v.y, -v.z};
}
constexpr Vector3 operator*(Vector3 v, float s) {
    return {v.x * s, v.y * s, v.z * s};
}
constexpr Vector3 operator*(float s, Vector3 v) {
    return {v.x * s, v.y * s, v.z * s};
}
constexpr Vector3 operator/(Vector3 v, float s) {
    return {v.x / s, v.y / s, v.z / s};
}

// Lifts a 2D vector into the xy plane (z = 0).
constexpr Vector3 toVector3(Vector2 v) {
    return {v.x, v.y, 0.0f};
}

}  // namespace engine
