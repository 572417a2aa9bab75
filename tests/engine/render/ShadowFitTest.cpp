#include "engine/render/ShadowFit.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/Quaternion.h"

namespace {

using engine::Matrix4x4;
using engine::Quaternion;
using engine::ShadowFit;
using engine::Vector3;

// A camera like the game's: portrait, looking down on the ground at `pitch` degrees.
Matrix4x4 viewProjection(Vector3 position, float pitch, float fieldOfView) {
    const Matrix4x4 projection = Matrix4x4::perspective(fieldOfView, 540.0f / 960.0f, 0.3f, 400.0f);
    const Matrix4x4 view =
        Matrix4x4::scale({1, 1, -1}) *
        Matrix4x4::trs(position, Quaternion::euler(pitch, 0, 0), Vector3::one()).inverse();
    return projection * view;
}

bool inView(const Matrix4x4& vp, Vector3 p) {
    const Vector3 c = vp.multiplyPoint(p);
    return std::fabs(c.x) <= 1.0f && std::fabs(c.y) <= 1.0f && c.z >= -1.0f && c.z <= 1.0f;
}

// Every ground point the camera sees within the shadow distance lands inside the map, for a
// steep overview that also sees the sky, a follow view that sees only ground, and lights
// from overhead to low.
TEST(ShadowFitTest, CoversTheGroundTheCameraSees) {
    struct Case {
        const char* what;
        Vector3 camera;
        float pitch;
        float fov;
        Vector3 towardLight;
    };
    const Case cases[] = {
        {"overview, noon sun", {0, 41, 0}, 29.5f, 65.0f, {0.255f, 0.964f, -0.07f}},
        {"overview, morning sun", {0, 41, 0}, 29.5f, 65.0f, {-0.7f, 0.5f, 0.5f}},
        {"follow view, moon", {10, 21, 40}, 50.0f, 55.0f, {0.3f, 0.8f, -0.5f}},
        {"straight down light", {0, 21, 0}, 50.0f, 55.0f, {0.0f, 1.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Matrix4x4 vp = viewProjection(c.camera, c.pitch, c.fov);
        ShadowFit::Params params;
        params.towardLight = c.towardLight.normalized();
        params.maxDistance = 200.0f;
        const ShadowFit::Result fit = ShadowFit::fit(vp.inverse(), c.camera, params);
        ASSERT_TRUE(fit.valid);
        int seen = 0;
        for (float x = -150; x <= 150; x += 5) {
            for (float z = -150; z <= 250; z += 5) {
                const Vector3 p = c.camera + Vector3{x, -c.camera.y, z};
                if (!inView(vp, p) || (p - c.camera).magnitude() > params.maxDistance - 1.0f) {
                    continue;
                }
                ++seen;
                const Vector3 m = fit.viewProjection.multiplyPoint(p);
                ASSERT_LE(std::fabs(m.x), 1.0f) << x << ", " << z;
                ASSERT_LE(std::fabs(m.y), 1.0f) << x << ", " << z;
                ASSERT_GT(m.z, -1.0f) << x << ", " << z;
                ASSERT_LT(m.z, 1.0f) << x << ", " << z;
            }
        }
        EXPECT_GT(seen, 20);
    }
}

// A sliding camera moves the map by whole texels only: a fixed world point keeps its place
// within its texel, so shadow edges do not crawl.
TEST(ShadowFitTest, SlidingCameraMovesTheMapByWholeTexels) {
    ShadowFit::Params params;
    params.towardLight = Vector3{0.3f, 0.8f, -0.5f}.normalized();
    params.mapSize = 1024;
    const Vector3 point{3.3f, 0.0f, 47.1f};
    const auto texelPosition = [&](Vector3 camera) {
        const ShadowFit::Result fit =
            ShadowFit::fit(viewProjection(camera, 50.0f, 55.0f).inverse(), camera, params);
        EXPECT_TRUE(fit.valid);
        const Vector3 m = fit.viewProjection.multiplyPoint(point);
        const float half = static_cast<float>(params.mapSize) * 0.5f;
        return std::pair{(m.x + 1.0f) * half, (m.y + 1.0f) * half};
    };
    const auto [x0, y0] = texelPosition({0, 21, 30});
    for (float step : {0.013f, 0.37f, 1.9f, 6.05f}) {
        SCOPED_TRACE(step);
        const auto [x, y] = texelPosition({step, 21, 30 + step * 0.7f});
        const float fx = x - x0;
        const float fy = y - y0;
        EXPECT_NEAR(fx, std::round(fx), 0.02f);
        EXPECT_NEAR(fy, std::round(fy), 0.02f);
    }
}

TEST(ShadowFitTest, NoLightGivesNoFit) {
    ShadowFit::Params params;
    params.towardLight = Vector3::zero();
    const Matrix4x4 vp = viewProjection({0, 21, 0}, 50.0f, 55.0f);
    EXPECT_FALSE(ShadowFit::fit(vp.inverse(), {0, 21, 0}, params).valid);
}

}  // namespace
