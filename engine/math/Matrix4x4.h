#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine {

// A 4x4 float matrix stored column-major (m[column * 4 + row]), so m can go to OpenGL as is.
// Matrices act on column vectors: (a * b) * v == a * (b * v).
struct Matrix4x4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static constexpr Matrix4x4 identity() { return {}; }
    static constexpr Matrix4x4 zero() {
        Matrix4x4 r;
        for (float& e : r.m) {
            e = 0.0f;
        }
        return r;
    }

    constexpr float& at(int row, int column) { return m[column * 4 + row]; }
    constexpr float at(int row, int column) const { return m[column * 4 + row]; }
    constexpr Vector4 column(int c) const {
        return {m[c * 4], m[c * 4 + 1], m[c * 4 + 2], m[c * 4 + 3]};
    }
    constexpr Vector4 row(int r) const { return {m[r], m[4 + r], m[8 + r], m[12 + r]}; }
    // The translation part.
    constexpr Vector3 position() const { return {m[12], m[13], m[14]}; }

    static Matrix4x4 translate(Vector3 offset);
    static Matrix4x4 rotate(Quaternion rotation);
    static Matrix4x4 scale(Vector3 scale);
    // Translation * rotation * scale: scales first, then rotates, then moves.
    static Matrix4x4 trs(Vector3 position, Quaternion rotation, Vector3 scale);

    // OpenGL clip conventions: camera looks down -z in view space, depth maps to [-1, 1].
    static Matrix4x4 perspective(float fovYDeg, float aspect, float near, float far);
    static Matrix4x4 ortho(float left, float right, float bottom, float top, float near, float far);
    // View matrix (world -> view space) for a camera at eye looking at target. World x/y/z
    // (right, up, forward) become view +x/+y/-z, so the result has determinant -1: the world is
    // left-handed, OpenGL view space right-handed. Equals scale(1, 1, -1) * inverse of the
    // camera's trs(eye, lookRotation(target - eye, up), one).
    static Matrix4x4 lookAt(Vector3 eye, Vector3 target, Vector3 up = Vector3::up());

    // Full inverse; the zero matrix if this one is singular.
    Matrix4x4 inverse() const;
    Matrix4x4 transpose() const;
    float determinant() const;

    // Transforms a point including the projective divide by w.
    Vector3 multiplyPoint(Vector3 p) const;
    // Transforms a point by an affine matrix (ignores the bottom row); cheaper.
    Vector3 multiplyPoint3x4(Vector3 p) const;
    // Transforms a direction: rotation and scale only, no translation.
    Vector3 multiplyVector(Vector3 v) const;

    friend bool operator==(const Matrix4x4& a, const Matrix4x4& b) = default;
};

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b);
Vector4 operator*(const Matrix4x4& a, Vector4 v);

}  // namespace engine
