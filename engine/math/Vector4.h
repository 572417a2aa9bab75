/*
 * Provides four-float value arithmetic, constexpr wherever no square root or clamp01() is
 * involved. All four components are treated alike, so w counts in lengths, dot products and
 * distances just as x, y and z do. The static functions and free operators return new values,
 * while the compound operators and normalize() change the object itself.
 */
#pragma once

#include "engine/math/MathUtil.h"
#include "engine/math/Vector3.h"

namespace engine {

// A 4D vector of floats: homogeneous points, shader parameters.
struct Vector4 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    static constexpr Vector4 zero() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
    static constexpr Vector4 one() { return {1.0f, 1.0f, 1.0f, 1.0f}; }

    float magnitude() const;
    // Skips the square root, so compare it with a squared limit: for (1, 2, 2, 4) it gives 25,
    // where magnitude() gives 5.
    constexpr float sqrMagnitude() const { return x * x + y * y + z * z + w * w; }
    // Unit vector in the same direction; the zero vector if magnitude() < kEpsilon.
    Vector4 normalized() const;
    void normalize() { *this = normalized(); }
    // Drops w (no perspective divide).
    constexpr Vector3 xyz() const { return {x, y, z}; }

    static constexpr float dot(Vector4 a, Vector4 b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    static constexpr Vector4 scale(Vector4 a, Vector4 b) {
        return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w};
    }
    static float distance(Vector4 a, Vector4 b);
    // t clamped to [0, 1].
    static Vector4 lerp(Vector4 a, Vector4 b, float t);
    // A t outside [0, 1] extrapolates: from 2 to 6, t = 1.5 gives 2 + 4 * 1.5 = 8.
    static constexpr Vector4 lerpUnclamped(Vector4 a, Vector4 b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                a.w + (b.w - a.w) * t};
    }
    // Steps at most maxDelta along the straight line to target; a negative maxDelta moves away
    // from it.
    static Vector4 moveTowards(Vector4 current, Vector4 target, float maxDelta);
    // Picks per component, so the result can mix both inputs: (1, 5, 0, 0) and (3, 2, 0, 0) give
    // (1, 2, 0, 0).
    static constexpr Vector4 min(Vector4 a, Vector4 b) {
        return {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y, a.z < b.z ? a.z : b.z,
                a.w < b.w ? a.w : b.w};
    }
    static constexpr Vector4 max(Vector4 a, Vector4 b) {
        return {a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y, a.z > b.z ? a.z : b.z,
                a.w > b.w ? a.w : b.w};
    }

    constexpr Vector4& operator+=(Vector4 o) {
        x += o.x;
        y += o.y;
        z += o.z;
        w += o.w;
        return *this;
    }
    constexpr Vector4& operator-=(Vector4 o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        w -= o.w;
        return *this;
    }
    constexpr Vector4& operator*=(float s) {
        x *= s;
        y *= s;
        z *= s;
        w *= s;
        return *this;
    }
    // The divisor is not tested, so callers must rule out zero first, as normalized() does with
    // kEpsilon.
    constexpr Vector4& operator/=(float s) {
        x /= s;
        y /= s;
        z /= s;
        w /= s;
        return *this;
    }
    // Compares components exactly; rounded results are better compared through distance().
    friend constexpr bool operator==(Vector4 a, Vector4 b) = default;
};

constexpr Vector4 operator+(Vector4 a, Vector4 b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w};
}
constexpr Vector4 operator-(Vector4 a, Vector4 b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w};
}
constexpr Vector4 operator-(Vector4 v) {
    return {-v.x, -v.y, -v.z, -v.w};
}
constexpr Vector4 operator*(Vector4 v, float s) {
    return {v.x * s, v.y * s, v.z * s, v.w * s};
}
constexpr Vector4 operator*(float s, Vector4 v) {
    return {v.x * s, v.y * s, v.z * s, v.w * s};
}
constexpr Vector4 operator/(Vector4 v, float s) {
    return {v.x / s, v.y / s, v.z / s, v.w / s};
}

// The caller chooses w, and x, y and z are not multiplied by it; xyz() gives v back unchanged.
constexpr Vector4 toVector4(Vector3 v, float w) {
    return {v.x, v.y, v.z, w};
}

}  // namespace engine
