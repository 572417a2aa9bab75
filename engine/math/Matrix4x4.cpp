/*
 * Builds translation, rotation, scale, projection and view matrices, and inverts, multiplies and
 * applies them. The affine builders, ortho and lookAt begin with the default identity and
 * overwrite just the entries they need, while perspective begins with zero(). Results are returned
 * as new values, so m = m * n works without a temporary. inverse() and determinant() get their
 * terms from the same set of 2x2 minors, and lookAt takes its axes from Quaternion::lookRotation.
 */
#include "engine/math/Matrix4x4.h"

#include <cmath>

namespace engine {

Matrix4x4 Matrix4x4::translate(Vector3 offset) {
    // The identity default supplies the 1s on the diagonal, so writing the last column is enough.
    Matrix4x4 r;
    r.m[12] = offset.x;
    r.m[13] = offset.y;
    r.m[14] = offset.z;
    return r;
}

Matrix4x4 Matrix4x4::rotate(Quaternion rotation) {
    return trs(Vector3::zero(), rotation, Vector3::one());
}

Matrix4x4 Matrix4x4::scale(Vector3 scale) {
    Matrix4x4 r;
    r.m[0] = scale.x;
    r.m[5] = scale.y;
    r.m[10] = scale.z;
    return r;
}

// Each of the first three columns is a rotated axis multiplied by that axis's scale, which is what
// makes scaling happen before rotation. The rotation must be unit, since nothing here normalizes
// it. For 90 degrees about y, yy and wy are both 0.5, so at scale 1 the x column is (0, 0, -1) and
// the z column is (1, 0, 0).
Matrix4x4 Matrix4x4::trs(Vector3 position, Quaternion rotation, Vector3 scale) {
    const Quaternion q = rotation;
    const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;

    Matrix4x4 r;
    r.m[0] = (1.0f - 2.0f * (yy + zz)) * scale.x;
    r.m[1] = 2.0f * (xy + wz) * scale.x;
    r.m[2] = 2.0f * (xz - wy) * scale.x;
    r.m[4] = 2.0f * (xy - wz) * scale.y;
    r.m[5] = (1.0f - 2.0f * (xx + zz)) * scale.y;
    r.m[6] = 2.0f * (yz + wx) * scale.y;
    r.m[8] = 2.0f * (xz + wy) * scale.z;
    r.m[9] = 2.0f * (yz - wx) * scale.z;
    r.m[10] = (1.0f - 2.0f * (xx + yy)) * scale.z;
    r.m[12] = position.x;
    r.m[13] = position.y;
    r.m[14] = position.z;
    return r;
}

Matrix4x4 Matrix4x4::perspective(float fovYDeg, float aspect, float near, float far) {
    const float f = 1.0f / std::tan(fovYDeg * kDeg2Rad * 0.5f);
    // Starting from zero matters: an identity would leave m[15] at 1 and the clip w would be 1 - z
    // instead of -z.
    Matrix4x4 r = zero();
    r.m[0] = f / aspect;
    r.m[5] = f;
    // With near 1 and far 3 this is -2 and m[14] is -3. A point at z = -1 gets clip z -1 and w 1,
    // so depth -1; one at z = -3 gets 3 and 3, so depth 1. near and far must differ.
    r.m[10] = (far + near) / (near - far);
    r.m[11] = -1.0f;
    r.m[14] = 2.0f * far * near / (near - far);
    return r;
}

Matrix4x4 Matrix4x4::ortho(float left, float right, float bottom, float top, float near,
                           float far) {
    // The identity's bottom row stays, so w remains 1 and size does not depend on depth. Opposite
    // bounds must differ. With left 0 and right 800, m[0] is 0.0025 and m[12] is -1, which maps x
    // = 0 to -1 and x = 800 to 1.
    Matrix4x4 r;
    r.m[0] = 2.0f / (right - left);
    r.m[5] = 2.0f / (top - bottom);
    r.m[10] = -2.0f / (far - near);
    r.m[12] = -(right + left) / (right - left);
    r.m[13] = -(top + bottom) / (top - bottom);
    r.m[14] = -(far + near) / (far - near);
    return r;
}

Matrix4x4 Matrix4x4::lookAt(Vector3 eye, Vector3 target, Vector3 up) {
    // If target equals eye, lookRotation returns the identity and the view faces world +z.
    const Quaternion q = Quaternion::lookRotation(target - eye, up);
    const Vector3 r = q * Vector3::right();
    const Vector3 u = q * Vector3::up();
    const Vector3 f = q * Vector3::forward();

    // The camera axes go into the rows, because the inverse of an orthonormal rotation is its
    // transpose; the last column then moves eye to the origin. With eye (0, 0, -5) looking at the
    // origin, the third row is (0, 0, -1, -5), so the origin lands at view z = -5, in front of the
    // camera.
    Matrix4x4 v;
    v.at(0, 0) = r.x;
    v.at(0, 1) = r.y;
    v.at(0, 2) = r.z;
    v.at(0, 3) = -Vector3::dot(r, eye);
    v.at(1, 0) = u.x;
    v.at(1, 1) = u.y;
    v.at(1, 2) = u.z;
    v.at(1, 3) = -Vector3::dot(u, eye);
    v.at(2, 0) = -f.x;
    v.at(2, 1) = -f.y;
    v.at(2, 2) = -f.z;
    v.at(2, 3) = Vector3::dot(f, eye);
    return v;
}

namespace {

// 2x2 minors of the top two rows (s) and of the bottom two rows (c); the Laplace expansion of
// the determinant and of the adjugate both reuse them.
struct Minors {
    // Suffixes 0 to 5 stand for the column pairs 01, 02, 03, 12, 13 and 23 in both sets. inverse()
    // unpacks the fields by position, so their order must match its binding list.
    float s0, s1, s2, s3, s4, s5;
    float c0, c1, c2, c3, c4, c5;

    // Each top minor is paired with the bottom minor of the two remaining columns, so the suffixes
    // in a product add up to 5.
    float determinant() const { return s0 * c5 - s1 * c4 + s2 * c3 + s3 * c2 - s4 * c1 + s5 * c0; }
};

Minors minorsOf(const Matrix4x4& a) {
    Minors n{};
    n.s0 = a.at(0, 0) * a.at(1, 1) - a.at(1, 0) * a.at(0, 1);
    n.s1 = a.at(0, 0) * a.at(1, 2) - a.at(1, 0) * a.at(0, 2);
    n.s2 = a.at(0, 0) * a.at(1, 3) - a.at(1, 0) * a.at(0, 3);
    n.s3 = a.at(0, 1) * a.at(1, 2) - a.at(1, 1) * a.at(0, 2);
    n.s4 = a.at(0, 1) * a.at(1, 3) - a.at(1, 1) * a.at(0, 3);
    n.s5 = a.at(0, 2) * a.at(1, 3) - a.at(1, 2) * a.at(0, 3);
    n.c5 = a.at(2, 2) * a.at(3, 3) - a.at(3, 2) * a.at(2, 3);
    n.c4 = a.at(2, 1) * a.at(3, 3) - a.at(3, 1) * a.at(2, 3);
    n.c3 = a.at(2, 1) * a.at(3, 2) - a.at(3, 1) * a.at(2, 2);
    n.c2 = a.at(2, 0) * a.at(3, 3) - a.at(3, 0) * a.at(2, 3);
    n.c1 = a.at(2, 0) * a.at(3, 2) - a.at(3, 0) * a.at(2, 2);
    n.c0 = a.at(2, 0) * a.at(3, 1) - a.at(3, 0) * a.at(2, 1);
    return n;
}

}  // namespace

Matrix4x4 Matrix4x4::inverse() const {
    const Matrix4x4& a = *this;
    const Minors n = minorsOf(a);
    const float det = n.determinant();
    // Only an exact zero counts as singular; a tiny determinant is still inverted and gives very
    // large entries.
    if (det == 0.0f) {
        return zero();
    }
    const float k = 1.0f / det;
    const auto [s0, s1, s2, s3, s4, s5, c0, c1, c2, c3, c4, c5] = n;

    // This is the adjugate times 1 / det. Columns 0 and 1 use the bottom minors and columns 2 and
    // 3 the top ones. For a uniform scale of 2, c5 is 2 and det is 8, so b(0, 0) = 2 * 2 / 8 =
    // 0.5.
    Matrix4x4 b;
    b.at(0, 0) = (a.at(1, 1) * c5 - a.at(1, 2) * c4 + a.at(1, 3) * c3) * k;
    b.at(0, 1) = (-a.at(0, 1) * c5 + a.at(0, 2) * c4 - a.at(0, 3) * c3) * k;
    b.at(0, 2) = (a.at(3, 1) * s5 - a.at(3, 2) * s4 + a.at(3, 3) * s3) * k;
    b.at(0, 3) = (-a.at(2, 1) * s5 + a.at(2, 2) * s4 - a.at(2, 3) * s3) * k;
    b.at(1, 0) = (-a.at(1, 0) * c5 + a.at(1, 2) * c2 - a.at(1, 3) * c1) * k;
    b.at(1, 1) = (a.at(0, 0) * c5 - a.at(0, 2) * c2 + a.at(0, 3) * c1) * k;
    b.at(1, 2) = (-a.at(3, 0) * s5 + a.at(3, 2) * s2 - a.at(3, 3) * s1) * k;
    b.at(1, 3) = (a.at(2, 0) * s5 - a.at(2, 2) * s2 + a.at(2, 3) * s1) * k;
    b.at(2, 0) = (a.at(1, 0) * c4 - a.at(1, 1) * c2 + a.at(1, 3) * c0) * k;
    b.at(2, 1) = (-a.at(0, 0) * c4 + a.at(0, 1) * c2 - a.at(0, 3) * c0) * k;
    b.at(2, 2) = (a.at(3, 0) * s4 - a.at(3, 1) * s2 + a.at(3, 3) * s0) * k;
    b.at(2, 3) = (-a.at(2, 0) * s4 + a.at(2, 1) * s2 - a.at(2, 3) * s0) * k;
    b.at(3, 0) = (-a.at(1, 0) * c3 + a.at(1, 1) * c1 - a.at(1, 2) * c0) * k;
    b.at(3, 1) = (a.at(0, 0) * c3 - a.at(0, 1) * c1 + a.at(0, 2) * c0) * k;
    b.at(3, 2) = (-a.at(3, 0) * s3 + a.at(3, 1) * s1 - a.at(3, 2) * s0) * k;
    b.at(3, 3) = (a.at(2, 0) * s3 - a.at(2, 1) * s1 + a.at(2, 2) * s0) * k;
    return b;
}

float Matrix4x4::determinant() const {
    return minorsOf(*this).determinant();
}

Matrix4x4 Matrix4x4::transpose() const {
    Matrix4x4 r;
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col) {
            r.at(row, col) = at(col, row);
        }
    }
    return r;
}

Vector3 Matrix4x4::multiplyPoint(Vector3 p) const {
    const Vector4 v = *this * Vector4{p.x, p.y, p.z, 1.0f};
    // w must not be 0. For an affine matrix it is 1 and the result equals multiplyPoint3x4; for a
    // perspective matrix it is -z, so points in the camera plane have no image.
    return v.xyz() / v.w;
}

Vector3 Matrix4x4::multiplyPoint3x4(Vector3 p) const {
    return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12],
            m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
            m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
}

Vector3 Matrix4x4::multiplyVector(Vector3 v) const {
    // Lengths change with the scale, and under non-uniform scale a surface normal does not stay
    // perpendicular to its surface.
    return {m[0] * v.x + m[4] * v.y + m[8] * v.z, m[1] * v.x + m[5] * v.y + m[9] * v.z,
            m[2] * v.x + m[6] * v.y + m[10] * v.z};
}

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
    Matrix4x4 r;
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k) {
                sum += a.at(row, k) * b.at(k, col);
            }
            r.at(row, col) = sum;
        }
    }
    return r;
}

Vector4 operator*(const Matrix4x4& a, Vector4 v) {
    // The w input decides whether the translation column counts: 1 adds it in full, 0 drops it.
    return {a.m[0] * v.x + a.m[4] * v.y + a.m[8] * v.z + a.m[12] * v.w,
            a.m[1] * v.x + a.m[5] * v.y + a.m[9] * v.z + a.m[13] * v.w,
            a.m[2] * v.x + a.m[6] * v.y + a.m[10] * v.z + a.m[14] * v.w,
            a.m[3] * v.x + a.m[7] * v.y + a.m[11] * v.z + a.m[15] * v.w};
}

}  // namespace engine
