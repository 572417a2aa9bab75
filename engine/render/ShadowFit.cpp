#include "engine/render/ShadowFit.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// The box's side changes in steps of this many world units, so a camera blend does not
// change the texel size (and so the snapping) every frame.
constexpr float kSideStep = 4.0f;

Vector3 clipToWorld(const Matrix4x4& inverse, float x, float y, float z) {
    return inverse.multiplyPoint({x, y, z});
}
}  // namespace

void ShadowFit::lightAxes(Vector3 towardLight, Vector3& right, Vector3& up, Vector3& forward) {
    forward = (-towardLight).normalized();
    // Straight down lights have no horizontal direction to lean on: take world z instead.
    const Vector3 helper = std::fabs(forward.y) > 0.99f ? Vector3::forward() : Vector3::up();
    right = Vector3::cross(helper, forward).normalized();
    up = Vector3::cross(forward, right).normalized();
}

ShadowFit::Result ShadowFit::fit(const Matrix4x4& inverseViewProjection, Vector3 cameraPosition,
                                 const Params& params) {
    Result result;
    if (params.towardLight.sqrMagnitude() < 1e-6f || params.mapSize <= 0 ||
        params.maxDistance <= 0.0f) {
        return result;
    }
    Vector3 right;
    Vector3 up;
    Vector3 forward;
    lightAxes(params.towardLight, right, up, forward);

    // The four edges of the frustum from the near plane outward, each stopped at the ground
    // or at maxDistance from the camera, whichever comes first. An edge that stops in the
    // air (it looks over the horizon) also adds the ground below its end: the ground up to
    // there is in view too.
    Vector3 points[16];
    int count = 0;
    const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (const auto& c : corners) {
        const Vector3 nearPoint = clipToWorld(inverseViewProjection, c[0], c[1], -1.0f);
        const Vector3 farPoint = clipToWorld(inverseViewProjection, c[0], c[1], 1.0f);
        const Vector3 edge = farPoint - nearPoint;
        const float length = edge.magnitude();
        if (!std::isfinite(length) || length < 1e-6f) {
            return result;
        }
        const Vector3 dir = edge / length;
        float t = length;
        if (dir.y < -1e-4f && nearPoint.y > params.groundY) {
            t = std::min(t, (params.groundY - nearPoint.y) / dir.y);
        }
        const float fromCamera = (nearPoint - cameraPosition).magnitude();
        t = std::min(t, std::max(0.0f, params.maxDistance - fromCamera));
        const Vector3 end = nearPoint + dir * t;
        points[count++] = nearPoint;
        points[count++] = end;
        points[count++] = {nearPoint.x, std::min(nearPoint.y, params.groundY), nearPoint.z};
        points[count++] = {end.x, std::min(end.y, params.groundY), end.z};
    }

    float lo[3] = {1e30f, 1e30f, 1e30f};
    float hi[3] = {-1e30f, -1e30f, -1e30f};
    for (int i = 0; i < count; ++i) {
        const float v[3] = {Vector3::dot(points[i], right), Vector3::dot(points[i], up),
                            Vector3::dot(points[i], forward)};
        for (int a = 0; a < 3; ++a) {
            lo[a] = std::min(lo[a], v[a]);
            hi[a] = std::max(hi[a], v[a]);
        }
    }
    const float extent = std::max(hi[0] - lo[0], hi[1] - lo[1]);
    const float side = std::ceil((extent + 1.0f) / kSideStep) * kSideStep;
    const float texel = side / static_cast<float>(params.mapSize);
    // Centre the box on the view, then move its corner to a whole texel.
    const float x0 = std::floor(((lo[0] + hi[0]) * 0.5f - side * 0.5f) / texel) * texel;
    const float y0 = std::floor(((lo[1] + hi[1]) * 0.5f - side * 0.5f) / texel) * texel;
    const float z0 = lo[2] - params.casterReach;
    const float z1 = hi[2] + 1.0f;

    Matrix4x4& m = result.viewProjection;
    const float sx = 2.0f / side;
    const float sz = 2.0f / (z1 - z0);
    const Vector3 axes[3] = {right, up, forward};
    const float scales[3] = {sx, sx, sz};
    const float offsets[3] = {-x0 * sx - 1.0f, -y0 * sx - 1.0f, -z0 * sz - 1.0f};
    for (int row = 0; row < 3; ++row) {
        m.at(row, 0) = axes[row].x * scales[row];
        m.at(row, 1) = axes[row].y * scales[row];
        m.at(row, 2) = axes[row].z * scales[row];
        m.at(row, 3) = offsets[row];
    }
    m.at(3, 0) = 0.0f;
    m.at(3, 1) = 0.0f;
    m.at(3, 2) = 0.0f;
    m.at(3, 3) = 1.0f;
    result.texelSize = texel;
    result.valid = true;
    return result;
}

}  // namespace engine
