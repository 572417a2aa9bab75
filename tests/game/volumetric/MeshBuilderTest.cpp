/*
 * Pins down the meshes that MeshBuilder makes for boxes, tubes, cones and spheres: vertex order,
 * UVs, normals, triangle indices and names. Small shapes are compared with full tables written out
 * by hand, while larger ones are checked by rules that hold at any size, such as vertex counts and
 * the side a triangle faces. The helpers at the top compare lists within a tolerance and derive a
 * triangle's normal and centre from the index list, so winding is tested through the same data a
 * renderer would read. The last group feeds in arguments outside the limits and expects a named
 * mesh with nothing in it, not a null pointer.
 */
#include "game/volumetric/MeshBuilder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace {

using engine::Mesh;
using engine::Vector2;
using engine::Vector3;
using Pellux::VolumetricLight::Helpers::MeshBuilder;

// The builders fix their float arithmetic; a few ulps of libm difference is all we allow.
constexpr float kTight = 1e-6f;

// A tolerance of 0 demands equal values, which callers use where the arithmetic is exact. The
// index serves only the failure message.
void expectVec(const Vector3& actual, const Vector3& expected, float tolerance, size_t index) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << "vertex " << index;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << "vertex " << index;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << "vertex " << index;
}

// The size check is fatal so that the loop cannot read past the shorter list. A fatal failure
// inside a helper leaves only the helper, so the calling test still runs its remaining checks.
void expectVectors(const std::vector<Vector3>& actual, const std::vector<Vector3>& expected,
                   float tolerance = kTight) {
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        expectVec(actual[i], expected[i], tolerance, i);
    }
}

void expectUvs(const std::vector<Vector2>& actual, const std::vector<Vector2>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(actual[i].x, expected[i].x, kTight) << "uv " << i;
        EXPECT_NEAR(actual[i].y, expected[i].y, kTight) << "uv " << i;
    }
}

// Returns a reference into the mesh, valid only while that mesh lives and its submesh list is
// unchanged. A mesh without a submesh makes at(0) throw instead of reading out of bounds.
const std::vector<uint32_t>& indices(const Mesh& mesh) {
    return mesh.subMeshes.at(0).indices;
}

// The cross product is left unnormalised: its direction comes from the index order and its length
// is twice the triangle's area. For the first triangle of a 2 by 3 box face, the edges (-2, -3, 0)
// and (-2, 0, 0) give (0, 0, -6). Swapping two indices flips the sign, which is how the facing
// tests notice reversed winding. The triangle number must be below the mesh's triangle count,
// since nothing here checks it.
Vector3 faceNormal(const Mesh& mesh, size_t triangle) {
    const std::vector<uint32_t>& idx = indices(mesh);
    const Vector3 a = mesh.positions[idx[triangle * 3]];
    const Vector3 b = mesh.positions[idx[triangle * 3 + 1]];
    const Vector3 c = mesh.positions[idx[triangle * 3 + 2]];
    return Vector3::cross(b - a, c - a);
}

// The mean of the three corners lies on the triangle itself, so the line to it from a point inside
// a convex shape shows which way is outward there.
Vector3 centroid(const Mesh& mesh, size_t triangle) {
    const std::vector<uint32_t>& idx = indices(mesh);
    return (mesh.positions[idx[triangle * 3]] + mesh.positions[idx[triangle * 3 + 1]] +
            mesh.positions[idx[triangle * 3 + 2]]) /
           3.0f;
}

// ---- Box ----------------------------------------------------------------------------------

TEST(MeshBuilderBox, VerticesUvsAndTrianglesInTheirFixedOrder) {
    // The arguments run along z, x and y in that order: 4 deep, 2 wide and 3 high. The box starts
    // at z = 0 and is centred on x and y only.
    const std::shared_ptr<Mesh> box = MeshBuilder::Box(4.0f, 2.0f, 3.0f);
    EXPECT_EQ(box->name, "Box");
    // The near face is 0 to 3 and the far face walks back the other way, so 4 lies behind 3, 5
    // behind 2, 6 behind 1 and 7 behind 0. The index table below depends on this pairing. Halves
    // and whole numbers are exact in float, hence the zero tolerance.
    expectVectors(box->positions,
                  {{1, 1.5f, 0},
                   {-1, 1.5f, 0},
                   {-1, -1.5f, 0},
                   {1, -1.5f, 0},
                   {1, -1.5f, 4},
                   {-1, -1.5f, 4},
                   {-1, 1.5f, 4},
                   {1, 1.5f, 4}},
                  0.0f);
    expectUvs(
        box->uv0,
        {{0, 0}, {0, 0.25f}, {0, 0.5f}, {0, 0.75f}, {1, 0}, {1, 0.25f}, {1, 0.5f}, {1, 0.75f}});
    EXPECT_EQ(indices(*box),
              (std::vector<uint32_t>{0, 2, 1, 0, 3, 2, 2, 3, 4, 2, 4, 5, 1, 2, 5, 1, 5, 6,
                                     0, 7, 4, 0, 4, 3, 5, 4, 7, 5, 7, 6, 0, 6, 7, 0, 1, 6}));
}

TEST(MeshBuilderBox, FacesPointOutwardAndTheFirstFacesMinusZ) {
    const std::shared_ptr<Mesh> box = MeshBuilder::Box(4.0f, 2.0f, 3.0f);
    const Vector3 first = faceNormal(*box, 0);
    EXPECT_EQ(first.x, 0.0f);
    EXPECT_EQ(first.y, 0.0f);
    EXPECT_LT(first.z, 0.0f);
    // Half of the depth of 4, because the box extends from z = 0 and not around the origin.
    // Measured from here, a positive dot product means the triangle faces out.
    const Vector3 centre{0, 0, 2};
    for (size_t t = 0; t < 12; ++t) {
        EXPECT_GT(Vector3::dot(faceNormal(*box, t), centroid(*box, t) - centre), 0.0f)
            << "triangle " << t;
    }
}

// Each vertex normal is the normalised sum of the unnormalised face normals of the triangles
// using it, so the larger faces pull harder and a corner in one triangle of a face gets half.
TEST(MeshBuilderBox, NormalsAreTheSumOfTheTrianglesCrossProducts) {
    const std::shared_ptr<Mesh> box = MeshBuilder::Box(4.0f, 2.0f, 3.0f);
    ASSERT_EQ(box->normals.size(), 8u);
    // Vertex 0: two near triangles (-z, 6 each), two x = hw triangles (+x, 12 each), two top
    // triangles (+y, 8 each).
    const Vector3 sum0{24, 16, -12};
    // The expected vector is the sum divided by its length, here the square root of 976 or about
    // 31.24. Normalising each face first, or averaging one normal per face, would give a different
    // direction.
    expectVec(box->normals[0], sum0 / sum0.magnitude(), kTight, 0);
    // Vertex 1: one near triangle, two x = -hw triangles, one top triangle.
    const Vector3 sum1{-24, 8, -6};
    expectVec(box->normals[1], sum1 / sum1.magnitude(), kTight, 1);

    const std::shared_ptr<Mesh> cube = MeshBuilder::Box(1.0f, 1.0f, 1.0f);
    const float d = 1.0f / std::sqrt(3.0f);
    // Vertex 0 touches both triangles of each of its three faces, so the pulls balance at (2, 2,
    // -2) before normalising. Other corners touch just one triangle of some faces, as vertex 1
    // does with (-2, 1, -1), so the loop asks only that each normal points away from the cube's
    // centre.
    expectVec(cube->normals[0], {d, d, -d}, kTight, 0);
    for (size_t i = 0; i < 8; ++i) {
        const Vector3 corner = cube->positions[i] - Vector3{0, 0, 0.5f};
        EXPECT_GT(Vector3::dot(cube->normals[i], corner), 0.0f) << "vertex " << i;
    }
}

// A box accepts zero depth, unlike a tube, for which zero length is out of range. The far face
// then falls onto the near one, vertex 4 on 3 and 7 on 0, but no vertices are merged and no
// triangles dropped.
TEST(MeshBuilderBox, ZeroDepthStillHasEightVerticesAndTwelveTriangles) {
    const std::shared_ptr<Mesh> flat = MeshBuilder::Box(0.0f, 2.0f, 2.0f);
    EXPECT_EQ(flat->vertexCount(), 8u);
    EXPECT_EQ(flat->triangleCount(), 12u);
    expectVec(flat->positions[4], flat->positions[3], 0.0f, 4);
    expectVec(flat->positions[7], flat->positions[0], 0.0f, 7);
}

// ---- Tube and cone ------------------------------------------------------------------------

TEST(MeshBuilderTube, FourByTwoTubeMatchesTheExpectedTable) {
    // The length is 4, the ring at z = 0 has radius 1 and the far ring radius 2. Each ring starts
    // on +y and turns towards +x.
    const std::shared_ptr<Mesh> tube = MeshBuilder::HollowCylinder(4.0f, 1.0f, 2.0f, 4, 2);
    EXPECT_EQ(tube->name, "Hollow Cylinder");
    expectVectors(tube->positions, {{0, 1, 0},
                                    {1, 0, 0},
                                    {0, -1, 0},
                                    {-1, 0, 0},
                                    {0, 2, 4},
                                    {2, 0, 4},
                                    {0, -2, 4},
                                    {-2, 0, 4}});
    // The first coordinate runs along the length and the second around the circle. The second
    // stops at 0.75 because the seam has no duplicate vertex at 1.
    expectUvs(
        tube->uv0,
        {{0, 0}, {0, 0.25f}, {0, 0.5f}, {0, 0.75f}, {1, 0}, {1, 0.25f}, {1, 0.5f}, {1, 0.75f}});
    // The normals have no z part even though this tube widens from 1 to 2: they point straight
    // away from the axis and ignore the slope of the wall.
    expectVectors(tube->normals, {{0, 1, 0},
                                  {1, 0, 0},
                                  {0, -1, 0},
                                  {-1, 0, 0},
                                  {0, 1, 0},
                                  {1, 0, 0},
                                  {0, -1, 0},
                                  {-1, 0, 0}});
    // Each step around the circle gives two triangles. The last step wraps to the start of each
    // ring, so 3, 4, 7 and 0, 4, 3 join vertex 3 to vertex 0 and close the tube.
    EXPECT_EQ(indices(*tube), (std::vector<uint32_t>{0, 5, 4, 1, 5, 0, 1, 6, 5, 2, 6, 1,
                                                     2, 7, 6, 3, 7, 2, 3, 4, 7, 0, 4, 3}));
}

// Winding and vertex normals disagree on purpose of the expected result: triangles are wound
// towards the axis, normals point outward. Dropping z from the centroid or position leaves the
// outward direction at that place.
TEST(MeshBuilderTube, TrianglesFaceTheAxisWhileNormalsPointAway) {
    const std::shared_ptr<Mesh> tube = MeshBuilder::HollowCylinder(3.0f, 1.0f, 1.5f, 8, 4);
    for (size_t t = 0; t < tube->triangleCount(); ++t) {
        const Vector3 c = centroid(*tube, t);
        EXPECT_LT(Vector3::dot(faceNormal(*tube, t), Vector3{c.x, c.y, 0}), 0.0f) << t;
    }
    for (size_t i = 0; i < tube->vertexCount(); ++i) {
        const Vector3 p = tube->positions[i];
        EXPECT_GT(Vector3::dot(tube->normals[i], Vector3{p.x, p.y, 0}), 0.0f) << i;
        EXPECT_EQ(tube->normals[i].z, 0.0f) << i;
    }
}

struct TubeCountCase {
    int32_t circle;
    int32_t rings;
};

class MeshBuilderTubeCounts : public ::testing::TestWithParam<TubeCountCase> {};

// For 4 around and 3 rings this means 12 vertices and 16 triangles, two for each of the 4 steps in
// the 2 gaps between rings. One vertex per circle still follows the rule, with 2 vertices and 2
// triangles.
TEST_P(MeshBuilderTubeCounts, SizesFollowTheRingsAndEveryListIsReservedExactly) {
    const TubeCountCase c = GetParam();
    const std::shared_ptr<Mesh> tube =
        MeshBuilder::HollowCylinder(2.0f, 0.5f, 0.5f, c.circle, c.rings);
    const size_t vertices = static_cast<size_t>(c.circle) * static_cast<size_t>(c.rings);
    EXPECT_EQ(tube->vertexCount(), vertices);
    EXPECT_EQ(tube->uv0.size(), vertices);
    EXPECT_EQ(tube->normals.size(), vertices);
    EXPECT_EQ(tube->triangleCount(),
              2u * static_cast<size_t>(c.circle) * static_cast<size_t>(c.rings - 1));
    // Capacity equal to size shows that the list neither outgrew its reservation nor asked for
    // more than it filled, so a change to the counts must be matched in the reservations.
    EXPECT_EQ(tube->positions.capacity(), vertices);
    EXPECT_EQ(indices(*tube).capacity(), indices(*tube).size());
    // radius == baseRadius: a straight cylinder, rings evenly spaced from 0 to length.
    for (int32_t i = 0; i < c.rings; ++i) {
        // Index i * circle is the first vertex of ring i, which sits on +y, so its y is the
        // radius. With 3 rings over a length of 2 the z values are 0, 1 and 2.
        const Vector3 p = tube->positions[static_cast<size_t>(i * c.circle)];
        EXPECT_NEAR(p.y, 0.5f, kTight);
        EXPECT_NEAR(p.z, 2.0f * static_cast<float>(i) / static_cast<float>(c.rings - 1), kTight);
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, MeshBuilderTubeCounts,
                         ::testing::Values(TubeCountCase{1, 2}, TubeCountCase{3, 2},
                                           TubeCountCase{4, 3}, TubeCountCase{16, 5},
                                           TubeCountCase{7, 11}));

struct ConeCase {
    float angle;
    float farRadius;
};

class MeshBuilderConeRadius : public ::testing::TestWithParam<ConeCase> {};

// The angle is in degrees between the axis and the wall, so 30 degrees over a length of 10 gives
// 5.7735. That table value is rounded, hence the looser 1e-4. At 0 degrees the cone collapses onto
// its axis but keeps all 18 vertices.
TEST_P(MeshBuilderConeRadius, FarRingRadiusIsLengthTimesTanAngle) {
    const ConeCase c = GetParam();
    const std::shared_ptr<Mesh> cone = MeshBuilder::HollowCone(10.0f, c.angle, 6, 3);
    EXPECT_EQ(cone->name, "Hollow Cone");
    ASSERT_EQ(cone->vertexCount(), 18u);
    const Vector3 far = cone->positions[12];  // ring 2, vertex 0 on +y
    EXPECT_NEAR(far.y, c.farRadius, 1e-4f);
    EXPECT_NEAR(far.z, 10.0f, kTight);
    // Halfway ring at half the radius: the tube's linear radius.
    EXPECT_NEAR(cone->positions[6].y, c.farRadius * 0.5f, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Angles, MeshBuilderConeRadius,
                         ::testing::Values(ConeCase{45.0f, 10.0f}, ConeCase{30.0f, 5.7735f},
                                           ConeCase{0.0f, 0.0f}));

TEST(MeshBuilderCone, ApexRingSitsOnTheOriginWithZeroNormalsAndTubeUvs) {
    const std::shared_ptr<Mesh> cone = MeshBuilder::HollowCone(10.0f, 30.0f, 4, 2);
    // The far radius of 5 differs from the cone's 5.77, which does not matter: only UVs and
    // indices are compared, and those match for equal circle and ring counts.
    const std::shared_ptr<Mesh> tube = MeshBuilder::HollowCylinder(10.0f, 0.0f, 5.0f, 4, 2);
    for (size_t j = 0; j < 4; ++j) {
        // The bound of 1e-30 accepts a vanishingly small apex radius as well as zero, but the
        // normals there must come out as exactly zero.
        expectVec(cone->positions[j], Vector3::zero(), 1e-30f, j);
        EXPECT_EQ(cone->normals[j].x, 0.0f);
        EXPECT_EQ(cone->normals[j].y, 0.0f);
        EXPECT_EQ(cone->normals[j].z, 0.0f);
    }
    expectUvs(cone->uv0, tube->uv0);
    EXPECT_EQ(indices(*cone), indices(*tube));
    expectVec(cone->normals[5], {1, 0, 0}, kTight, 5);
}

// ---- Sphere -------------------------------------------------------------------------------

TEST(MeshBuilderSphere, ResolutionThreeMatchesTheExpectedTable) {
    const std::shared_ptr<Mesh> sphere = MeshBuilder::Sphere(1.0f, 3);
    EXPECT_EQ(sphere->name, "Sphere");
    const float s = 0.8660254f;
    // Between the poles lie two rings at 60 and 120 degrees from the top, so y is 0.5 and -0.5 and
    // the ring radius is sin 60. Each ring starts on +x and steps 120 degrees towards +z. With
    // radius 1 the normals equal the positions, so one table serves both.
    const std::vector<Vector3> expected{{0, 1, 0},
                                        {s, 0.5f, 0},
                                        {-0.5f * s, 0.5f, 0.75f},
                                        {-0.5f * s, 0.5f, -0.75f},
                                        {s, -0.5f, 0},
                                        {-0.5f * s, -0.5f, 0.75f},
                                        {-0.5f * s, -0.5f, -0.75f},
                                        {0, -1, 0}};
    expectVectors(sphere->positions, expected);
    expectVectors(sphere->normals, expected);
    EXPECT_TRUE(sphere->uv0.empty());
    EXPECT_EQ(indices(*sphere),
              (std::vector<uint32_t>{0, 2, 1, 0, 3, 2, 0, 1, 3, 1, 2, 5, 1, 5, 4, 2, 3, 6,
                                     2, 6, 5, 3, 1, 4, 3, 4, 6, 7, 4, 5, 7, 5, 6, 7, 6, 4}));
}

// Sphere hands each caller a mesh of its own; SharedSphere hands every caller the one mesh,
// which nobody can change.
TEST(MeshBuilderSphere, FreshForEachCallerSharedOnlyConst) {
    // Checked at compile time, so returning a mutable pointer would stop the build before a caller
    // could alter the mesh others hold.
    static_assert(
        std::is_same_v<decltype(MeshBuilder::SharedSphere(1.0f, 3)), std::shared_ptr<const Mesh>>);
    struct Case {
        const char* name;
        bool shared;
    };
    for (const Case c : {Case{"fresh", false}, Case{"shared", true}}) {
        SCOPED_TRACE(c.name);
        std::shared_ptr<const Mesh> first;
        std::shared_ptr<const Mesh> second;
        if (c.shared) {
            first = MeshBuilder::SharedSphere(0.75f, 6);
            second = MeshBuilder::SharedSphere(0.75f, 6);
        } else {
            // The second mesh is built before the first is altered, so storage shared between them
            // would show up in the name and position checks below.
            const std::shared_ptr<Mesh> owned = MeshBuilder::Sphere(0.75f, 6);
            first = owned;
            second = MeshBuilder::Sphere(0.75f, 6);
            // A change through one owner's mesh must not show in the other's.
            owned->positions[0] = {9, 9, 9};
            owned->name = "changed";
        }
        EXPECT_EQ(first == second, c.shared);
        EXPECT_EQ(second->name, "Sphere");
        expectVec(second->positions[0], {0, 0.75f, 0}, kTight, 0);
    }
    // The resolution takes part in choosing the shared mesh. Both results stay alive during the
    // comparison, so the addresses cannot match through reuse of freed memory.
    EXPECT_NE(MeshBuilder::SharedSphere(0.75f, 6), MeshBuilder::SharedSphere(0.75f, 7));
}

struct SphereTrianglesCase {
    int32_t resolution;
    size_t vertices;
    std::vector<uint32_t> indices;
};

class MeshBuilderSphereSmall : public ::testing::TestWithParam<SphereTrianglesCase> {};

// Resolution 1 has only the two poles, yet gives two triangles with repeated corners instead of
// none. Resolution 2 has two vertices between the poles, all four in one plane, so its triangles
// lie back to back.
TEST_P(MeshBuilderSphereSmall, DegenerateResolutionsGiveTheirFixedTriangles) {
    const SphereTrianglesCase& c = GetParam();
    const std::shared_ptr<Mesh> sphere = MeshBuilder::Sphere(1.0f, c.resolution);
    EXPECT_EQ(sphere->vertexCount(), c.vertices);
    EXPECT_EQ(indices(*sphere), c.indices);
}

INSTANTIATE_TEST_SUITE_P(Resolutions, MeshBuilderSphereSmall,
                         ::testing::Values(SphereTrianglesCase{1, 2, {0, 1, 1, 1, 0, 0}},
                                           SphereTrianglesCase{
                                               2, 4, {0, 2, 1, 0, 1, 2, 3, 1, 2, 3, 2, 1}}));

// Starts at 3 because flatter results have no outward side to test. There are n - 1 rings of n
// vertices plus two poles: resolution 12 gives 134 vertices and 264 triangles. The sphere is
// centred on the origin, so a centroid is itself the outward direction.
TEST(MeshBuilderSphere, CountsAndOutwardFacesAtHigherResolutions) {
    for (int32_t n : {3, 4, 7, 12}) {
        const std::shared_ptr<Mesh> sphere = MeshBuilder::Sphere(2.0f, n);
        const size_t un = static_cast<size_t>(n);
        ASSERT_EQ(sphere->vertexCount(), (un - 1) * un + 2) << n;
        ASSERT_EQ(sphere->triangleCount(), 2 * un * (un - 1)) << n;
        for (size_t t = 0; t < sphere->triangleCount(); ++t) {
            EXPECT_GT(Vector3::dot(faceNormal(*sphere, t), centroid(*sphere, t)), 0.0f)
                << "resolution " << n << " triangle " << t;
        }
    }
}

// A radius of zero is within the limits and still yields a full set of vertices. The pole normals
// are up and down whatever the radius, while the others have no direction left and must be zero,
// not NaN from dividing by a zero length.
TEST(MeshBuilderZeroSize, NormalsAreZeroExceptTheSpherePoles) {
    const std::shared_ptr<Mesh> sphere = MeshBuilder::Sphere(0.0f, 5);
    const size_t last = sphere->vertexCount() - 1;
    expectVec(sphere->normals.front(), {0, 1, 0}, 0.0f, 0);
    expectVec(sphere->normals.back(), {0, -1, 0}, 0.0f, last);
    for (size_t i = 1; i < last; ++i) {
        expectVec(sphere->normals[i], Vector3::zero(), 0.0f, i);
    }
    const std::shared_ptr<Mesh> tube = MeshBuilder::HollowCylinder(1.0f, 0.0f, 0.0f, 5, 3);
    for (size_t i = 0; i < tube->vertexCount(); ++i) {
        expectVec(tube->normals[i], Vector3::zero(), 0.0f, i);
    }
}

// ---- Arguments outside the limits ---------------------------------------------------------

struct OutOfRangeCase {
    std::string label;
    // A plain function pointer, so the lambdas in the table cannot capture; kNaN works inside them
    // because it is a namespace-scope constant.
    std::shared_ptr<Mesh> (*build)();
    std::string name;
};

class MeshBuilderOutOfRange : public ::testing::TestWithParam<OutOfRangeCase> {};

TEST_P(MeshBuilderOutOfRange, GivesANamedEmptyMesh) {
    const OutOfRangeCase& c = GetParam();
    const std::shared_ptr<Mesh> mesh = c.build();
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->name, c.name);
    EXPECT_EQ(mesh->vertexCount(), 0u);
    EXPECT_EQ(mesh->triangleCount(), 0u);
    EXPECT_TRUE(mesh->uv0.empty());
    EXPECT_TRUE(mesh->normals.empty());
}

// Ordered comparisons with NaN are false, so a limit written as "length <= 0" would let it
// through. The NaN cases require a check that rejects it too.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// The 100000 by 100000 tube would need 10^10 vertices, more than a 32-bit index can reach, and
// that product wraps to 1410065408 in 32 bits, so the limit has to be tested in wider arithmetic.
// At 90 degrees the tangent has no finite value, though float rounding can yield a huge finite
// one. The labels become test names, so they must be unique and use only letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Limits, MeshBuilderOutOfRange,
    ::testing::Values(
        OutOfRangeCase{"TubeOneRing", [] { return MeshBuilder::HollowCylinder(1, 1, 1, 8, 1); },
                       "Hollow Cylinder"},
        OutOfRangeCase{"TubeNoRings", [] { return MeshBuilder::HollowCylinder(1, 1, 1, 8, 0); },
                       "Hollow Cylinder"},
        OutOfRangeCase{"TubeNegativeRings",
                       [] { return MeshBuilder::HollowCylinder(1, 1, 1, 8, -4); },
                       "Hollow Cylinder"},
        OutOfRangeCase{"TubeNoCircle", [] { return MeshBuilder::HollowCylinder(1, 1, 1, 0, 3); },
                       "Hollow Cylinder"},
        OutOfRangeCase{"TubeNegativeCircle",
                       [] { return MeshBuilder::HollowCylinder(1, 1, 1, -6, 3); },
                       "Hollow Cylinder"},
        OutOfRangeCase{"TubeZeroLength", [] { return MeshBuilder::HollowCylinder(0, 1, 1, 8, 3); },
                       "Hollow Cylinder"},
        OutOfRangeCase{"TubeNegativeLength",
                       [] { return MeshBuilder::HollowCylinder(-2, 1, 1, 8, 3); },
                       "Hollow Cylinder"},
        OutOfRangeCase{"TubeNaNLength",
                       [] { return MeshBuilder::HollowCylinder(kNaN, 1, 1, 8, 3); },
                       "Hollow Cylinder"},
        OutOfRangeCase{"TubeBeyondIndexRange",
                       [] { return MeshBuilder::HollowCylinder(1, 1, 1, 100000, 100000); },
                       "Hollow Cylinder"},
        OutOfRangeCase{"ConeOneRing", [] { return MeshBuilder::HollowCone(5, 30, 8, 1); },
                       "Hollow Cone"},
        OutOfRangeCase{"ConeZeroLength", [] { return MeshBuilder::HollowCone(0, 30, 8, 3); },
                       "Hollow Cone"},
        OutOfRangeCase{"ConeRightAngle", [] { return MeshBuilder::HollowCone(5, 90, 8, 3); },
                       "Hollow Cone"},
        OutOfRangeCase{"ConeNaNAngle", [] { return MeshBuilder::HollowCone(5, kNaN, 8, 3); },
                       "Hollow Cone"},
        OutOfRangeCase{"SphereZero", [] { return MeshBuilder::Sphere(1, 0); }, "Sphere"},
        OutOfRangeCase{"SphereNegative", [] { return MeshBuilder::Sphere(1, -3); }, "Sphere"},
        OutOfRangeCase{"SphereBeyondIndexRange", [] { return MeshBuilder::Sphere(1, 100000); },
                       "Sphere"}),
    [](const ::testing::TestParamInfo<OutOfRangeCase>& param) { return param.param.label; });

}  // namespace
