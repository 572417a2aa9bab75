#include <gtest/gtest.h>

#include "engine/math/Vector3.h"
#include "scene/models/HouseModels.h"
#include "scene/models/ModelKit.h"
#include "scene/models/StationModels.h"

namespace {

using engine::Mesh;
using engine::Vector3;

// The engine draws a triangle (i0, i1, i2) from the front when cross(p1 - p0, p2 - p0) faces
// the viewer. A solid part seen from outside must show every face: its normal points away
// from the part's centre.
int inwardFaces(const Mesh& mesh, Vector3 center) {
    int inward = 0;
    for (const auto& sub : mesh.subMeshes) {
        for (size_t t = 0; t + 2 < sub.indices.size(); t += 3) {
            const Vector3 a = mesh.positions[sub.indices[t]];
            const Vector3 b = mesh.positions[sub.indices[t + 1]];
            const Vector3 c = mesh.positions[sub.indices[t + 2]];
            const Vector3 n = Vector3::cross(b - a, c - a);
            if (Vector3::dot(n, (a + b + c) * (1.0f / 3.0f) - center) < 0.0f) {
                ++inward;
            }
        }
    }
    return inward;
}

TEST(ModelKitTest, EverySolidPartFacesOutward) {
    struct Case {
        const char* name;
        void (*build)(scene::ModelKit&);
        Vector3 center;
    };
    const Case cases[] = {
        {"box",
         [](scene::ModelKit& k) {
             k.box({-1, 0, -2}, {1, 3, 2});
         },
         {0, 1.5f, 0}},
        {"bevelled box",
         [](scene::ModelKit& k) {
             k.box({-1, 0, -2}, {1, 3, 2}, 0.3f);
         },
         {0, 1.5f, 0}},
        {"gable",
         [](scene::ModelKit& k) {
             k.gable({0, 2, 0}, 4, 3, 2);
         },
         {0, 2.5f, 0}},
        {"cylinder",
         [](scene::ModelKit& k) {
             k.cylinder({0, 0, 0}, 1, 2, 8, true, true);
         },
         {0, 1, 0}},
        {"cone",
         [](scene::ModelKit& k) {
             k.cone({0, 0, 0}, 1, 2, 7);
         },
         {0, 0.5f, 0}},
        {"wheel",
         [](scene::ModelKit& k) {
             k.wheel({0, 1, 0}, 1, 0.5f, 10);
         },
         {0, 1, 0}},
        {"ball",
         [](scene::ModelKit& k) {
             k.ball({0, 2, 0}, {1, 0.5f, 2});
         },
         {0, 2, 0}},
    };
    for (const Case& c : cases) {
        scene::ModelKit kit(c.name);
        c.build(kit);
        const auto mesh = kit.finish();
        ASSERT_GT(mesh->triangleCount(), 0u) << c.name;
        EXPECT_EQ(inwardFaces(*mesh, c.center), 0) << c.name;
        EXPECT_EQ(mesh->colors.size(), mesh->positions.size()) << c.name;
    }
}

TEST(ModelKitTest, ContactEdgesAreShadedAndTheFrameMovesParts) {
    scene::ModelKit kit("shade");
    kit.setColor({1, 1, 1, 1});
    kit.setFootShade(0.6f);
    kit.setFrame({10, 0, 0}, engine::Quaternion::euler(0, 90, 0));
    kit.box({-1, 0, -1}, {1, 2, 1});
    const auto mesh = kit.finish(1.0f, 0.0f);
    float lowest = 1.0f;
    float highest = 0.0f;
    for (size_t i = 0; i < mesh->positions.size(); ++i) {
        EXPECT_NEAR(mesh->positions[i].x, 10.0f, 1.01f);
        if (mesh->positions[i].y < 0.01f)
            lowest = std::min(lowest, mesh->colors[i].r);
        if (mesh->positions[i].y > 1.99f)
            highest = std::max(highest, mesh->colors[i].r);
    }
    EXPECT_NEAR(lowest, 0.6f, 1e-4f);
    EXPECT_NEAR(highest, 1.0f, 1e-4f);
}

TEST(ModelsTest, HousesVaryByIndexTheSameWayEveryTimeAndKeepTheirWindowSlots) {
    const scene::HouseStyle a = scene::HouseModels::houseStyle(3);
    const scene::HouseStyle b = scene::HouseModels::houseStyle(3);
    EXPECT_EQ(a.width, b.width);
    EXPECT_EQ(a.roof.r, b.roof.r);
    int differing = 0;
    for (int i = 0; i < 8; ++i) {
        const scene::HouseStyle s = scene::HouseModels::houseStyle(i);
        differing += s.width != a.width || s.wall.r != a.wall.r ? 1 : 0;
    }
    EXPECT_GE(differing, 6);
    const auto mesh = scene::HouseModels::house(a);
    ASSERT_EQ(mesh->subMeshes.size(),
              static_cast<size_t>(scene::HouseModels::kHouseFirstWindowSlot +
                                  scene::HouseModels::kHouseWindows));
    for (const auto& sub : mesh->subMeshes) {
        EXPECT_FALSE(sub.indices.empty());
    }
    // The same style is built once and shared, so a reload reuses it.
    EXPECT_EQ(mesh.get(), scene::HouseModels::house(b).get());
    EXPECT_NE(mesh.get(), scene::HouseModels::house(scene::HouseModels::houseStyle(4)).get());
}

// Two houses that differ in any one field of their style get meshes of their own: the cache
// keys every field that shapes the mesh, so none is handed another house's mesh.
TEST(ModelsTest, HousesDifferingInOneFieldGetTheirOwnMesh) {
    using scene::HouseStyle;
    struct Case {
        const char* field;
        void (*change)(HouseStyle&);
    };
    const Case cases[] = {
        {"width", [](HouseStyle& s) { s.width += 0.5f; }},
        {"depth", [](HouseStyle& s) { s.depth += 0.5f; }},
        {"wall height", [](HouseStyle& s) { s.wallHeight += 0.25f; }},
        {"roof height", [](HouseStyle& s) { s.roofHeight += 0.25f; }},
        {"wall colour", [](HouseStyle& s) { s.wall.b *= 0.5f; }},
        {"roof colour", [](HouseStyle& s) { s.roof.b *= 0.5f; }},
        {"trim colour", [](HouseStyle& s) { s.trim.r *= 0.5f; }},
        {"door colour (blue)", [](HouseStyle& s) { s.door.b *= 0.5f; }},
        {"chimney", [](HouseStyle& s) { s.chimney = !s.chimney; }},
        {"porch", [](HouseStyle& s) { s.porch = !s.porch; }},
    };
    const HouseStyle base;
    const auto baseMesh = scene::HouseModels::house(base);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        HouseStyle changed = base;
        c.change(changed);
        const auto mesh = scene::HouseModels::house(changed);
        EXPECT_NE(mesh.get(), baseMesh.get());
        const bool sameShape = mesh->positions == baseMesh->positions;
        const bool sameColours = mesh->colors == baseMesh->colors;
        EXPECT_FALSE(sameShape && sameColours) << "the field changes nothing in the mesh";
        EXPECT_EQ(scene::HouseModels::house(changed).get(), mesh.get()) << "and it is kept";
    }
}

TEST(ModelsTest, PanelsGrowRicherWithEveryLevel) {
    size_t previousTriangles = 0;
    float previousSize = 0.0f;
    for (int level = 0; level < 5; ++level) {
        const auto panel = scene::StationModels::panel(level);
        const float size = panel->bounds().size().x;
        EXPECT_GT(panel->triangleCount(), previousTriangles) << level;
        EXPECT_GT(size, previousSize) << level;
        previousTriangles = panel->triangleCount();
        previousSize = size;
    }
}

}  // namespace
