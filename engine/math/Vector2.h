#pragma once

#include "engine/math/MathUtil.h"

namespace engine {

// A 2D vector of floats: screen and UI positions, joystick input, ground-plane offsets.
struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    static constexpr Vector2 zero() { return {0.0f, 0.0f}; }
    static constexpr Vector2 one() { return {1.0f, 1.0f}; }
    static constexpr Vector2 up() { return {0.0f, 1.0f}; }
    static constexpr Vector2 down() { return {0.0f, -1.0f}; }
    static constexpr Vector2 left() { return {-1.0f, 0.0f}; }
    static constexpr Vector2 right() { return {1.0f, 0.0f}; }

    float magnitude() const;
    constexpr float sqrMagnitude() const { return x * x + y * y; }
    // Unit vector in the same direction; the zero vector if magnitude() < kEpsilon.
    Vector2 normalized() const;
    void normalize() { *this = normalized(); }

    static constexpr float dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static constexpr Vector2 scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    static float distance(Vector2 a, Vector2 b);
    // t clamped to [0, 1].
    static Vector2 lerp(Vector2 a, Vector2 b, float t);
    static constexpr Vector2 lerpUnclamped(Vector2 a, Vector2 b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }
    static Vector2 moveTowards(Vector2 current, Vector2 target, float maxDelta);
    // Unsigned angle between the two directions in degrees [0, 180]; 0 if either is zero.
    static float angle(Vector2 from, Vector2 to);
    // Angle from -> to in degrees, positive counter-clockwise (x toward y).
    static float signedAngle(Vector2 from, Vector2 to);
    static Vector2 clampMagnitude(Vector2 v, float maxLength);
    static constexpr Vector2 min(Vector2 a, Vector2 b) {
        return {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y};
    }
    static constexpr Vector2 max(Vector2 a, Vector2 b) {
        return {a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y};
    }
    // See engine::smoothDamp(float ...); the step length is clamped to maxSpeed * smoothTime.
    static Vector2 smoothDamp(Vector2 current, Vector2 target, Vector2& velocity, float smoothTime,
                              float maxSpeed, float deltaTime);
    static Vector2 smoothDamp(Vector2 current, Vector2 target, Vector2& velocity, float smoothTime,
                              float deltaTime);

    constexpr Vector2& operator+=(Vector2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    constexpr Vector2& operator-=(Vector2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    constexpr Vector2& operator*=(float s) {
        x *= s;
        y *= s;
        return *this;
    }
    constexpr Vector2& operator/=(float s) {
        x /= s;
        y /= s;
        return *this;
    }
    // Exact comparison; use approximately() or distance() for computed values.
    friend constexpr bool operator==(Vector2 a, Vector2 b) = default;
};

constexpr Vector2 operator+(Vector2 a, Vector2 b) {
    return {a.x + b.x, a.y + b.y};
}
constexpr Vector2 operator-(Vector2 a, Vector2 b) {
    return {a.x - b.x, a.y - b.y};
}
constexpr Vector2 operator-(Vector2 v) {
    return {-v.x, -v.y};
}
constexpr Vector2 operator*(Vector2 v, float s) {
    return {v.x * s, v.y * s};
}
constexpr Vector2 operator*(float s, Vector2 v) {
    return {v.x * s, v.y * s};
}
constexpr Vector2 operator/(Vector2 v, float s) {
    return {v.x / s, v.y / s};
}

}  // namespace engine
