/*
 * Checks the 4x4 matrix against the vector and quaternion types: building from position, rotation
 * and scale, inverting, multiplying, and the projection and view matrices. Results are mostly
 * judged by what a matrix does to a point, so the tests do not depend on how its elements are laid
 * out. The world looks along +z while view space looks along -z, and the view tests pin down that
 * change of sign.
 */
#include "engine/math/Matrix4x4.h"

#include <gtest/gtest.h>

#include <cmath>

#include "MathExpect.h"

namespace engine {
namespace {

using test::near;

void expectIdentity(const Matrix4x4& m) {
    const Matrix4x4 id = Matrix4x4::identity();
    for (int i = 0; i < 16; ++i) {
        EXPECT_NEAR(m.m[i], id.m[i], 1e-5f) << "element " << i;
    }
}

struct Trs {
    Vector3 position;
    Quaternion rotation;
    Vector3 scale;
};

// The second and third entries mix rotation with uneven scale, where transposing the rotation part
// would not be enough to invert the matrix.
const Trs kTransforms[] = {
    {{0, 0, 0}, Quaternion::identity(), {1, 1, 1}},
    {{1, -2, 3}, Quaternion::euler(30, 45, 60), {2, 0.5f, 3}},
    {{-10, 4, 0.25f}, Quaternion::euler(-80, 190, 5), {0.1f, 1, 7}},
};

TEST(Matrix4x4, TrsTimesInverseIsIdentity) {
    for (const Trs& t : kTransforms) {
        const Matrix4x4 m = Matrix4x4::trs(t.position, t.rotation, t.scale);
        expectIdentity(m * m.inverse());
        expectIdentity(m.inverse() * m);
    }
}

TEST(Matrix4x4, MultiplyPointScalesRotatesThenTranslates) {
    const Vector3 p{0.5f, -1.5f, 2.0f};
    for (const Trs& t : kTransforms) {
        const Matrix4x4 m = Matrix4x4::trs(t.position, t.rotation, t.scale);
        const Vector3 expected = t.position + t.rotation * Vector3::scale(t.scale, p);
        EXPECT_TRUE(near(m.multiplyPoint(p), expected, 1e-4f));
        EXPECT_TRUE(near(m.multiplyPoint3x4(p), expected, 1e-4f));
        // A vector ignores translation, so it should equal the transformed point less the
        // position.
        EXPECT_TRUE(near(m.multiplyVector(p), expected - t.position, 1e-4f));
    }
}

TEST(Matrix4x4, ProductAppliesRightOperandFirst) {
    const Matrix4x4 a = Matrix4x4::trs({1, 2, 3}, Quaternion::euler(0, 90, 0), {1, 1, 1});
    const Matrix4x4 b = Matrix4x4::trs({0, 0, 5}, Quaternion::euler(90, 0, 0), {2, 2, 2});
    const Vector3 p{1, 1, 1};
    // Applying b first takes (1, 1, 1) to (2, -2, 7), and a then takes that to (8, 0, 1). The
    // opposite order would end at (4, -4, 11).
    EXPECT_TRUE(near((a * b).multiplyPoint(p), a.multiplyPoint(b.multiplyPoint(p)), 1e-4f));
    const Matrix4x4 r = Matrix4x4::rotate(Quaternion::euler(10, 20, 30));
    // The transpose of a pure rotation is its inverse.
    expectIdentity(r.transpose() * r);
}

TEST(Matrix4x4, ProjectionsUseOpenGlClipSpace) {
    const Matrix4x4 p = Matrix4x4::perspective(60.0f, 2.0f, 0.5f, 100.0f);
    // The near plane maps to -1 and the far plane to 1. This relies on multiplyPoint dividing by
    // w, which in a perspective matrix varies with depth.
    EXPECT_NEAR(p.multiplyPoint({0, 0, -0.5f}).z, -1.0f, 1e-5f);
    EXPECT_NEAR(p.multiplyPoint({0, 0, -100.0f}).z, 1.0f, 1e-4f);
    // Top edge of the 60 degree frustum at depth 1 lands on y = 1; aspect 2 halves x.
    const float top = std::tan(30.0f * kDeg2Rad);
    const Vector3 corner = p.multiplyPoint({top, top, -1.0f});
    EXPECT_NEAR(corner.x, 0.5f, 1e-5f);
    EXPECT_NEAR(corner.y, 1.0f, 1e-5f);

    const Matrix4x4 o = Matrix4x4::ortho(-4, 4, -2, 2, 1, 11);
    // Near and far are distances in front of the camera, so they lie at z = -1 and z = -11.
    EXPECT_TRUE(near(o.multiplyPoint({-4, -2, -1}), {-1, -1, -1}));
    EXPECT_TRUE(near(o.multiplyPoint({4, 2, -11}), {1, 1, 1}));
}

TEST(Matrix4x4, LookAtMapsWorldIntoViewSpace) {
    const Vector3 eye{3, 2, -5};
    const Vector3 target{3, 2, 5};  // looking along world forward
    const Matrix4x4 view = Matrix4x4::lookAt(eye, target);
    EXPECT_TRUE(near(view.multiplyPoint(eye), Vector3::zero()));
    // The target is 10 units ahead, and ahead is negative z in view space, while right and up keep
    // their signs.
    EXPECT_TRUE(near(view.multiplyPoint(target), {0, 0, -10}));
    EXPECT_TRUE(near(view.multiplyPoint(eye + Vector3::right()), {1, 0, 0}));
    EXPECT_TRUE(near(view.multiplyPoint(eye + Vector3::up()), {0, 1, 0}));

    const Matrix4x4 turned = Matrix4x4::lookAt(Vector3::zero(), {10, 0, 0});
    EXPECT_TRUE(near(turned.multiplyPoint({0, 0, -1}), {1, 0, 0}));  // world back is view right
}

}  // namespace
}  // namespace engine
