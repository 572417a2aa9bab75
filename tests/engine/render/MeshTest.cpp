/*
 * Checks the geometry computed from mesh data: normals, bounds, version numbers and blend shapes.
 * The plain mesh tests fill in vertices and indices by hand and compare the results with values
 * worked out on paper. The blend shape fixture gives a skinned renderer one triangle with two
 * shapes, sets weights and reads the outcome through bakeMesh() or drawMesh(). Direct edits to a
 * mesh's arrays need markChanged() before the drawn mesh is expected to follow.
 */
#include "engine/render/Mesh.h"

#include <gtest/gtest.h>

#include "engine/render/SkinnedMeshRenderer.h"

namespace engine {
namespace {

void expectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-5f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(MeshTest, NormalsFollowTheWindingAndCountEveryTriangleAlike) {
    // Two triangles meeting at the x axis: a small one facing -z (wound clockwise seen from
    // -z) and a large one facing +y. Size does not weigh: only the number of triangles does.
    Mesh mesh;
    mesh.positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 4}, {1, 0, 4}};
    mesh.subMeshes = {SubMesh{{0, 2, 1, 0, 3, 1, 1, 3, 4}}};
    mesh.recalculateNormals();

    ASSERT_EQ(mesh.normals.size(), 5u);
    expectNear(mesh.normals[2], {0, 0, -1});
    expectNear(mesh.normals[3], {0, 1, 0});
    expectNear(mesh.normals[4], {0, 1, 0});
    // Vertex 0: one triangle facing -z, one facing +y; vertex 1 has both +y triangles.
    expectNear(mesh.normals[0], Vector3{0, 1, -1}.normalized());
    // Each triangle adds a unit normal. Weighted by the cross product's length, 4 for the large
    // triangles against 1, this sum would be {0, 8, -1} and not {0, 2, -1}.
    expectNear(mesh.normals[1], Vector3{0, 2, -1}.normalized());
    for (const Vector3& n : mesh.normals) {
        EXPECT_NEAR(n.magnitude(), 1.0f, 1e-5f);
    }
    EXPECT_EQ(mesh.triangleCount(), 3u);
}

TEST(MeshTest, ChangesBumpTheVersionAndBoundsHoldEveryVertex) {
    Mesh mesh;
    mesh.positions = {{-1, 2, 0}, {3, -1, 5}};
    const uint32_t before = mesh.version();
    mesh.recalculateNormals();
    EXPECT_NE(mesh.version(), before);
    mesh.recalculateBounds();
    // Each axis is taken on its own, so the lowest corner mixes x from the first vertex with y
    // from the second and is no vertex itself.
    expectNear(mesh.bounds().min(), {-1, -1, 0});
    expectNear(mesh.bounds().max(), {3, 2, 5});
}

class BlendShapeTest : public ::testing::Test {
  protected:
    void SetUp() override {
        auto mesh = std::make_shared<Mesh>();
        mesh->positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
        mesh->normals = {{0, 0, -1}, {0, 0, -1}, {0, 0, -1}};
        mesh->subMeshes = {SubMesh{{0, 2, 1}}};
        mesh->blendShapes.push_back({"grow", {{0, 0, 0}, {4, 0, 0}, {0, 2, 0}}, {}});
        mesh->blendShapes.push_back({"lift", {{0, 0, 1}, {0, 0, 1}, {0, 0, 1}}, {}});
        renderer.mesh = mesh;
    }

    SkinnedMeshRenderer renderer;
};

TEST_F(BlendShapeTest, WeightsScaleTheDeltasIntoTheBakedPositions) {
    struct Case {
        float weight;
        Vector3 vertex1;
        Vector3 vertex2;
    };
    // A weight is a percentage of the delta: at 50, vertex 1 moves from x = 1 to 1 + 4 * 0.5 = 3.
    const Case cases[] = {
        {0.0f, {1, 0, 0}, {0, 1, 0}},
        {50.0f, {3, 0, 0}, {0, 2, 0}},
        {100.0f, {5, 0, 0}, {0, 3, 0}},
        {250.0f, {5, 0, 0}, {0, 3, 0}},  // clamped to 100
    };
    // One target serves all cases, so a bake must overwrite the old positions and not add to them.
    Mesh baked;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.weight);
        renderer.setBlendShapeWeight(0, c.weight);
        renderer.bakeMesh(baked);
        ASSERT_EQ(baked.positions.size(), 3u);
        expectNear(baked.positions[0], {0, 0, 0});
        expectNear(baked.positions[1], c.vertex1);
        expectNear(baked.positions[2], c.vertex2);
        EXPECT_EQ(baked.subMeshes.size(), 1u);
        EXPECT_EQ(baked.normals.size(), 3u);
    }
    // The shared mesh itself never moves.
    expectNear(renderer.mesh->positions[1], {1, 0, 0});
}

TEST_F(BlendShapeTest, ShapesAddUpAndTheDrawnMeshFollowsTheWeights) {
    // With no weight set the shared mesh is drawn directly, without a baked copy.
    EXPECT_EQ(renderer.drawMesh(), renderer.mesh.get());
    renderer.setBlendShapeWeight(0, 50.0f);
    renderer.setBlendShapeWeight(1, 100.0f);
    EXPECT_FLOAT_EQ(renderer.blendShapeWeight(1), 100.0f);
    // Only shapes 0 and 1 exist; an index past them reads as zero.
    EXPECT_FLOAT_EQ(renderer.blendShapeWeight(7), 0.0f);

    const Mesh* drawn = renderer.drawMesh();
    ASSERT_NE(drawn, renderer.mesh.get());
    expectNear(drawn->positions[1], {3, 0, 1});
    // The bounds come from the deformed vertices: x = 3 from vertex 1, y = 2 from vertex 2 and z =
    // 1 from the lift.
    expectNear(drawn->bounds().max(), {3, 2, 1});

    renderer.setBlendShapeWeight(1, 0.0f);
    expectNear(renderer.drawMesh()->positions[1], {3, 0, 0});
    // Editing the shared mesh re-bakes too.
    renderer.mesh->positions[1] = {2, 0, 0};
    renderer.mesh->markChanged();
    // The new base x of 2 plus half of the delta 4 gives 4.
    expectNear(renderer.drawMesh()->positions[1], {4, 0, 0});
}

}  // namespace
}  // namespace engine
