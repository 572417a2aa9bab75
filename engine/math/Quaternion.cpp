/*
 * Creates, blends and decomposes rotations held as quaternions. Directions become rotations
 * through an orthonormal basis or a half-angle construction, and degrees become half-angle sines
 * and cosines. Degenerate input such as a zero axis or zero quaternion falls back to the identity
 * instead of dividing by zero. The blends first negate b when the dot product is negative, because
 * q and -q are the same rotation and only one of them lies on the shorter arc. euler() and
 * eulerAngles() must keep the same axis order to be inverses of each other.
 */
#include "engine/math/Quaternion.h"

#include <cmath>

namespace engine {

namespace {

// Below this cos(x) the Euler split between y and z is numerically meaningless; the value
// balances float noise in the matrix terms (~1e-7 / cos x) against the error of treating the
// rotation as exactly locked (~cos x).
constexpr float kGimbalCos = 3e-4f;

float wrapDegrees360(float degrees) {
    // fmod keeps the sign of its input, so -30 stays -30 here and becomes 330 below.
    float r = std::fmod(degrees, 360.0f);
    if (r < 0.0f) {
        r += 360.0f;
    }
    // Adding 360 to a tiny negative such as -1e-8 rounds to exactly 360, which would break the
    // half-open range.
    return r >= 360.0f ? 0.0f : r;
}

// Rotation whose columns are the given orthonormal basis (images of x, y and z).
Quaternion fromBasis(Vector3 r, Vector3 u, Vector3 f) {
    // The trace equals 4w^2 - 1, so a positive one means w is large enough to divide by. The
    // identity has trace 3, giving s = 0.25 and w = 1.
    const float trace = r.x + u.y + f.z;
    if (trace > 0.0f) {
        const float s = 0.5f / std::sqrt(trace + 1.0f);
        return Quaternion{(u.z - f.y) * s, (f.x - r.z) * s, (r.y - u.x) * s, 0.25f / s}
            .normalized();
    }
    // With w small, the largest diagonal entry picks the largest of x, y and z, which is at least
    // 0.5 in size, so s is at least 2. A half turn about x has diagonal (1, -1, -1): s = 4 and x =
    // 1.
    if (r.x > u.y && r.x > f.z) {
        const float s = 2.0f * std::sqrt(1.0f + r.x - u.y - f.z);
        return Quaternion{0.25f * s, (u.x + r.y) / s, (f.x + r.z) / s, (u.z - f.y) / s}
            .normalized();
    }
    if (u.y > f.z) {
        const float s = 2.0f * std::sqrt(1.0f + u.y - r.x - f.z);
        return Quaternion{(u.x + r.y) / s, 0.25f * s, (f.y + u.z) / s, (f.x - r.z) / s}
            .normalized();
    }
    const float s = 2.0f * std::sqrt(1.0f + f.z - r.x - u.y);
    return Quaternion{(f.x + r.z) / s, (f.y + u.z) / s, 0.25f * s, (r.y - u.x) / s}.normalized();
}

}  // namespace

Quaternion Quaternion::euler(float xDeg, float yDeg, float zDeg) {
    const float hx = xDeg * kDeg2Rad * 0.5f;
    const float hy = yDeg * kDeg2Rad * 0.5f;
    const float hz = zDeg * kDeg2Rad * 0.5f;
    const Quaternion qx{std::sin(hx), 0.0f, 0.0f, std::cos(hx)};
    const Quaternion qy{0.0f, std::sin(hy), 0.0f, std::cos(hy)};
    const Quaternion qz{0.0f, 0.0f, std::sin(hz), std::cos(hz)};
    // The rightmost factor acts first. Changing this order also means changing the matrix terms in
    // eulerAngles().
    return qy * qx * qz;
}

Quaternion Quaternion::euler(Vector3 degrees) {
    return euler(degrees.x, degrees.y, degrees.z);
}

Quaternion Quaternion::angleAxis(float angleDeg, Vector3 axis) {
    const Vector3 n = axis.normalized();
    // An exact comparison is enough, as normalized() returns exactly zero() for vectors that are
    // too short.
    if (n == Vector3::zero()) {
        return identity();
    }
    const float half = angleDeg * kDeg2Rad * 0.5f;
    const Vector3 v = n * std::sin(half);
    return {v.x, v.y, v.z, std::cos(half)};
}

Quaternion Quaternion::lookRotation(Vector3 forward, Vector3 up) {
    const Vector3 f = forward.normalized();
    if (f == Vector3::zero()) {
        return identity();
    }
    const Vector3 r = Vector3::cross(up, f).normalized();
    // The cross product vanishes when up is parallel to f and also when up is zero.
    if (r == Vector3::zero()) {
        return fromToRotation(Vector3::forward(), f);
    }
    // The up axis is rebuilt from f and r, so the basis is orthonormal even when the given up is
    // tilted. f and r are perpendicular units, so their cross product needs no normalizing.
    return fromBasis(r, Vector3::cross(f, r), f);
}

Quaternion Quaternion::fromToRotation(Vector3 from, Vector3 to) {
    const Vector3 a = from.normalized();
    const Vector3 b = to.normalized();
    if (a == Vector3::zero() || b == Vector3::zero()) {
        return identity();
    }
    const float d = Vector3::dot(a, b);
    if (d < -0.999999f) {
        // Opposite directions: any axis perpendicular to a gives a shortest half turn.
        Vector3 axis = Vector3::cross(Vector3::right(), a);
        // When a itself lies along x, the cross product with right() is almost zero, so y serves
        // instead.
        if (axis.sqrMagnitude() < 1e-6f) {
            axis = Vector3::cross(Vector3::up(), a);
        }
        return angleAxis(180.0f, axis);
    }
    const Vector3 c = Vector3::cross(a, b);
    // The cross product has length sin(angle) and w is 1 + cos(angle), whose ratio is tan(angle /
    // 2), so normalizing yields the half-angle form without trigonometry. From x to y this is (0,
    // 0, 1, 1), or 90 degrees about z once normalized.
    return Quaternion{c.x, c.y, c.z, 1.0f + d}.normalized();
}

float Quaternion::angle(Quaternion a, Quaternion b) {
    // atan2 of the relative rotation stays accurate for tiny angles where acos(dot) does not.
    const Quaternion rel = a.inverse() * b;
    const float s = std::sqrt(rel.x * rel.x + rel.y * rel.y + rel.z * rel.z);
    // fabs treats rel and -rel alike and keeps the result within 180: a 350 degree turn has w =
    // cos(175), which is negative, and reports 10.
    return 2.0f * std::atan2(s, std::fabs(rel.w)) * kRad2Deg;
}

Quaternion Quaternion::slerp(Quaternion a, Quaternion b, float t) {
    return slerpUnclamped(a, b, clamp01(t));
}

Quaternion Quaternion::slerpUnclamped(Quaternion a, Quaternion b, float t) {
    float cosTheta = dot(a, b);
    if (cosTheta < 0.0f) {
        b = {-b.x, -b.y, -b.z, -b.w};
        cosTheta = -cosTheta;
    }
    if (cosTheta > 0.9995f) {
        // Nearly parallel: sin(theta) is too small to divide by, and lerp is exact enough.
        return lerpUnclamped(a, b, t);
    }
    // cosTheta is now between 0 and 0.9995, so sinTheta is at least about 0.03. The inputs are
    // expected to be unit.
    const float theta = std::acos(cosTheta);
    const float sinTheta = std::sin(theta);
    const float wa = std::sin((1.0f - t) * theta) / sinTheta;
    const float wb = std::sin(t * theta) / sinTheta;
    return Quaternion{wa * a.x + wb * b.x, wa * a.y + wb * b.y, wa * a.z + wb * b.z,
                      wa * a.w + wb * b.w}
        .normalized();
}

Quaternion Quaternion::lerp(Quaternion a, Quaternion b, float t) {
    return lerpUnclamped(a, b, clamp01(t));
}

Quaternion Quaternion::lerpUnclamped(Quaternion a, Quaternion b, float t) {
    // Repeated here for direct callers; after slerpUnclamped has flipped b, the test does not fire
    // again.
    if (dot(a, b) < 0.0f) {
        b = {-b.x, -b.y, -b.z, -b.w};
    }
    return Quaternion{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                      a.w + (b.w - a.w) * t}
        .normalized();
}

Quaternion Quaternion::rotateTowards(Quaternion from, Quaternion to, float maxDegrees) {
    const float total = angle(from, to);
    // Returning to itself avoids overshoot. The zero test protects the division when maxDegrees is
    // negative, a case that otherwise turns away from to.
    if (total <= maxDegrees || total == 0.0f) {
        return to;
    }
    // With 90 degrees to go and maxDegrees 30, t is 1/3.
    return slerpUnclamped(from, to, maxDegrees / total);
}

Vector3 Quaternion::eulerAngles() const {
    const Quaternion q = normalized();
    // Terms of the rotation matrix R = Ry * Rx * Rz (row, column).
    const float r00 = 1.0f - 2.0f * (q.y * q.y + q.z * q.z);
    const float r01 = 2.0f * (q.x * q.y - q.z * q.w);
    const float r02 = 2.0f * (q.x * q.z + q.y * q.w);
    const float r10 = 2.0f * (q.x * q.y + q.z * q.w);
    const float r11 = 1.0f - 2.0f * (q.x * q.x + q.z * q.z);
    const float r12 = 2.0f * (q.y * q.z - q.x * q.w);
    const float r22 = 1.0f - 2.0f * (q.x * q.x + q.y * q.y);

    const float sinX = -r12;
    // r02 and r22 are sin(y) and cos(y) times cos(x), so their length is |cos(x)|. Being
    // non-negative, it keeps x within -90 to 90 before wrapping.
    const float cosX = std::sqrt(r02 * r02 + r22 * r22);
    const float angleX = std::atan2(sinX, cosX);
    float angleY = 0.0f;
    float angleZ = 0.0f;
    // At x = 90 the terms r01 and r00 reduce to the sine and cosine of y - z, and at x = -90 to
    // -sin and cos of y + z, hence the sign change. euler(90, 50, 20) therefore reads back as
    // about (90, 30, 0).
    if (cosX < kGimbalCos) {
        // Locked: y and z turn about the same axis; report the whole turn as y.
        angleY = sinX > 0.0f ? std::atan2(r01, r00) : std::atan2(-r01, r00);
    } else {
        angleY = std::atan2(r02, r22);
        angleZ = std::atan2(r10, r11);
    }
    return {wrapDegrees360(angleX * kRad2Deg), wrapDegrees360(angleY * kRad2Deg),
            wrapDegrees360(angleZ * kRad2Deg)};
}

void Quaternion::toAngleAxis(float& angleDeg, Vector3& axis) const {
    const Quaternion q = normalized();
    const float s = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z);
    // w keeps its sign, unlike in angle(), so q and -q give different angles: the identity gives
    // 0, its negation 360.
    angleDeg = 2.0f * std::atan2(s, q.w) * kRad2Deg;
    if (s < 1e-6f) {
        axis = Vector3::right();
        return;
    }
    axis = Vector3{q.x, q.y, q.z} / s;
}

Quaternion Quaternion::inverse() const {
    const float sqr = dot(*this, *this);
    // sqr is a squared norm, so the threshold is squared too.
    if (sqr < kEpsilon * kEpsilon) {
        return identity();
    }
    return {-x / sqr, -y / sqr, -z / sqr, w / sqr};
}

float Quaternion::magnitude() const {
    return std::sqrt(dot(*this, *this));
}

Quaternion Quaternion::normalized() const {
    const float length = magnitude();
    if (length < kEpsilon) {
        return identity();
    }
    return {x / length, y / length, z / length, w / length};
}

}  // namespace engine
