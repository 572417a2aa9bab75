/*
 * Builds the town's meshes and checks their geometry directly: winding, triangle counts, vertex
 * colours, material slots and which calls share a mesh. The kit tests give each table entry a
 * fresh ModelKit, let a small function add a part, and read the mesh that finish() returns. The
 * model tests ask the model factories for whole meshes instead. inwardFaces serves both sides, for
 * solid parts and for the flat ground. The house tests compare mesh pointers as well as contents,
 * because a pointer shows whether a mesh was reused and the contents show whether it should have
 * been.
 */
#include <gtest/gtest.h>

#include "engine/math/Vector3.h"
#include "scene/models/CharacterModels.h"
#include "scene/models/HouseModels.h"
#include "scene/models/ModelKit.h"
#include "scene/models/Models.h"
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
        // Writing the bound as t + 2 < size keeps an empty index list from wrapping the unsigned
        // size, and skips an incomplete last triple.
        for (size_t t = 0; t + 2 < sub.indices.size(); t += 3) {
            const Vector3 a = mesh.positions[sub.indices[t]];
            const Vector3 b = mesh.positions[sub.indices[t + 1]];
            const Vector3 c = mesh.positions[sub.indices[t + 2]];
            // The cross product is not normalised, since only the sign of the dot product below
            // counts. For a box from y 0 to 3 with its centre at 1.5, the top triangle (0,3,0),
            // (0,3,1), (1,3,0) gives n = (0,1,0) and a dot of 1.5, so it faces outward. With two
            // corners swapped the dot is -1.5 and it is counted.
            const Vector3 n = Vector3::cross(b - a, c - a);
            // The face is judged from its centroid, so the centre passed in must lie inside the
            // part, on the inner side of every face's plane. A triangle without area gives 0 and
            // is not counted.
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
        // A plain function pointer is enough because the lambdas in the table capture nothing; all
        // they need comes in through the kit.
        void (*build)(scene::ModelKit&);
        Vector3 center;
    };
    // Each centre only has to be inside its part, not at its exact middle: the cone's sits at a
    // quarter of its height, and the gable's at 2.5, just above its base at 2.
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
        // A new kit for each case keeps one part's triangles out of the next part's mesh.
        scene::ModelKit kit(c.name);
        c.build(kit);
        const auto mesh = kit.finish();
        // An empty mesh has no inward faces either, so without this check a part that built
        // nothing would pass.
        ASSERT_GT(mesh->triangleCount(), 0u) << c.name;
        EXPECT_EQ(inwardFaces(*mesh, c.center), 0) << c.name;
        // Colours are stored per vertex, so the two arrays must stay the same length.
        EXPECT_EQ(mesh->colors.size(), mesh->positions.size()) << c.name;
    }
}

// What each part costs, and the faces nobody sees left out: a face looking straight down
// (every camera looks down on the town) unless the model turns over, a face against a wall,
// a wheel's inner end; the coarse kit's parts without bevels, with about half the sides.
TEST(ModelKitTest, PartsCostTheirTrianglesWithoutTheFacesNobodySees) {
    struct Case {
        const char* name;
        void (*build)(scene::ModelKit&);
        size_t triangles;
    };
    // The counts follow from the faces kept. A box has six faces of two triangles, 12 in all, or
    // 10 without its bottom. The capped cylinder with 8 sides costs 16 for its wall and 8 for its
    // top cap, its bottom being left out; the coarse one's 15 is the same sum for 5 sides, 10 and
    // 5.
    const Case cases[] = {
        {"box, its bottom left out",
         [](scene::ModelKit& k) {
             k.box({-1, 0, -1}, {1, 1, 1});
         },
         10},
        {"box seen from below",
         [](scene::ModelKit& k) {
             k.setSeenFromBelow(true);
             k.box({-1, 0, -1}, {1, 1, 1});
         },
         12},
        {"bevelled box",
         [](scene::ModelKit& k) {
             k.box({-1, 0, -1}, {1, 1, 1}, 0.2f);
         },
         42},
        {"coarse bevelled box",
         [](scene::ModelKit& k) {
             k.setCoarse(true);
             k.box({-1, 0, -1}, {1, 1, 1}, 0.2f);
         },
         10},
        {"box against two walls",
         [](scene::ModelKit& k) {
             // Two directions take away one face each: 10 - 2 * 2 = 6 triangles.
             k.setAgainst({Vector3{0, 0, 1}, Vector3{1, 0, 0}});
             k.box({-1, 0, -1}, {1, 1, 1});
         },
         6},
        {"capped cylinder",
         [](scene::ModelKit& k) {
             k.cylinder({0, 0, 0}, 1, 2, 8, true, true);
         },
         24},
        {"coarse capped cylinder",
         [](scene::ModelKit& k) {
             k.setCoarse(true);
             k.cylinder({0, 0, 0}, 1, 2, 8, true, true);
         },
         15},
        {"wheel",
         [](scene::ModelKit& k) {
             k.wheel({0, 1, 0}, 1, 0.5f, 10);
         },
         38},
        {"wheel closed on one end",
         [](scene::ModelKit& k) {
             // Leaving out one end saves 10 triangles, one for each of the wheel's 10 sides: 38
             // becomes 28.
             k.wheel({0, 1, 0}, 1, 0.5f, 10, 1);
         },
         28},
        {"ball",
         [](scene::ModelKit& k) {
             k.ball({0, 2, 0}, {1, 1, 1});
         },
         32},
        {"dome",
         [](scene::ModelKit& k) {
             k.dome({0, 2, 0}, {1, 1, 1});
         },
         16},
        {"coarse ball",
         [](scene::ModelKit& k) {
             k.setCoarse(true);
             k.ball({0, 2, 0}, {1, 1, 1});
         },
         8},
    };
    for (const Case& c : cases) {
        // Settings such as coarse or seen from below belong to the kit, so a fresh one also keeps
        // them from leaking into later cases.
        scene::ModelKit kit(c.name);
        c.build(kit);
        EXPECT_EQ(kit.finish()->triangleCount(), c.triangles) << c.name;
    }
}

// The triangles of every model, near and, where the camera also sees it from afar, far: a
// model that grows shows here first. A far model keeps the near one's material slots.
TEST(ModelsTest, EveryModelHasItsTriangles) {
    using scene::Models;
    using scene::StationModels;
    const engine::Color red{0.9f, 0.2f, 0.2f, 1};
    // The near and the far house are asked for with this same style yet must differ, 468 triangles
    // against 182, so the detail level has to tell them apart as well as the style.
    const scene::HouseStyle style = scene::HouseModels::houseStyle(0);
    struct Case {
        const char* name;
        // The table holds finished meshes, not builders: all of them are built while the array is
        // initialised, before the first check runs.
        std::shared_ptr<engine::Mesh> near;
        std::shared_ptr<engine::Mesh> far;
        size_t nearTriangles;
        size_t farTriangles;
    };
    const Case cases[] = {
        {"house", scene::HouseModels::house(style), scene::HouseModels::house(style, true), 468,
         182},
        {"car", Models::car(red), Models::car(red, true), 456, 180},
        {"street lamp", Models::streetLamp(), Models::streetLamp(true), 106, 70},
        {"hedge", Models::hedge(10.0f), Models::hedge(10.0f, true), 298, 58},
        {"pump station", Models::pumpStation(), Models::pumpStation(true), 280, 120},
        {"transformer", StationModels::transformer(), StationModels::transformer(true), 639, 270},
        {"round tree", Models::tree(0, 0), nullptr, 76, 0},
        {"pine", Models::tree(1, 0), nullptr, 33, 0},
        {"poplar", Models::tree(2, 0), nullptr, 44, 0},
        {"fence", Models::fence(4.0f), nullptr, 108, 0},
        {"road", Models::road(20.0f, 6.0f), nullptr, 106, 0},
        {"ground part", Models::groundPart(240.0f, red, 0), nullptr, 50, 0},
        {"park", Models::park(), Models::park(true), 386, 178},
        {"fountain", Models::fountain(), nullptr, 214, 0},
        {"cable drum", Models::cableDrum(), nullptr, 154, 0},
        {"bead", Models::bead(0.25f), nullptr, 32, 0},
        {"panel", StationModels::panel(0), StationModels::panel(0, true), 436, 96},
        {"top panel", StationModels::panel(4), StationModels::panel(4, true), 1640, 340},
        {"panel stand", StationModels::panelStand(2.0f), StationModels::panelStand(2.0f, true), 108,
         35},
        {"locked pad", StationModels::lockedPad(), StationModels::lockedPad(true), 124, 92},
        {"battery", StationModels::batteryCase(0, red), StationModels::batteryCase(0, red, true),
         256, 160},
        {"character body", scene::CharacterModels::characterBody(), nullptr, 114, 0},
        {"character head", scene::CharacterModels::characterHead(), nullptr, 162, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.near->triangleCount(), c.nearTriangles);
        // A null far mesh marks a model with no far version; its farTriangles of 0 is then not
        // read.
        if (c.far != nullptr) {
            EXPECT_EQ(c.far->triangleCount(), c.farTriangles);
            // Only the number of slots is compared, not their order or what each one holds.
            EXPECT_EQ(c.far->subMeshes.size(), c.near->subMeshes.size());
        }
    }
}

// The ground's tiles face up, toward every camera (wound the other way they were culled and
// the grass showed none of its patches), and its parts tile the whole of it.
TEST(ModelsTest, TheGroundFacesUpInPartsThatMakeTheWhole) {
    const engine::Color green{0.5f, 0.8f, 0.4f, 1};
    const auto whole = scene::Models::ground(240.0f, green);
    // The centre is a point below the ground. A flat triangle's normal has no x or z, so only the
    // height above that point matters: upward faces give a positive dot however far to the side
    // they lie. That is why the same centre also serves every part below.
    EXPECT_EQ(inwardFaces(*whole, {0, -1, 0}), 0);
    size_t parts = 0;
    // One running index covers the whole square grid of parts, kGroundParts along each side.
    for (int p = 0; p < scene::Models::kGroundParts * scene::Models::kGroundParts; ++p) {
        const auto part = scene::Models::groundPart(240.0f, green, p);
        EXPECT_EQ(inwardFaces(*part, {0, -1, 0}), 0) << p;
        parts += part->triangleCount();
    }
    // Equal totals show that no tile was dropped or built twice on a seam; where the parts lie is
    // not checked here.
    EXPECT_EQ(parts, whole->triangleCount());
}

TEST(ModelKitTest, ContactEdgesAreShadedAndTheFrameMovesParts) {
    scene::ModelKit kit("shade");
    // With white as the base colour, a vertex's red channel is the shade itself: 1 * 0.6 = 0.6 at
    // the foot.
    kit.setColor({1, 1, 1, 1});
    kit.setFootShade(0.6f);
    // The part has to be turned first and then moved. Moved first, the quarter turn would swing
    // the offset of 10 from the x axis to the z axis, and the x check below would fail.
    kit.setFrame({10, 0, 0}, engine::Quaternion::euler(0, 90, 0));
    kit.box({-1, 0, -1}, {1, 2, 1});
    const auto mesh = kit.finish(1.0f, 0.0f);
    // Both start at the value that fails, so if no vertex is found at the foot or at the top, the
    // checks at the end fail instead of passing unnoticed.
    float lowest = 1.0f;
    float highest = 0.0f;
    for (size_t i = 0; i < mesh->positions.size(); ++i) {
        // The box reaches 1 to each side and its square footprint is unchanged by a quarter turn,
        // so x must stay between 9 and 11, with 0.01 to spare for rounding.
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
        // The comparisons bind before the conditional, so each house adds 1 if its width or its
        // wall's red differs from house 3.
        differing += s.width != a.width || s.wall.r != a.wall.r ? 1 : 0;
    }
    // House 3 is among the eight and never differs from itself, so 7 is the most possible; 6
    // allows one other house to match it in both values.
    EXPECT_GE(differing, 6);
    const auto mesh = scene::HouseModels::house(a);
    // The windows take the last slots, one each, after the house's other materials. This is an
    // ASSERT because the slot checks below mean little with the wrong number of slots.
    ASSERT_EQ(mesh->subMeshes.size(),
              static_cast<size_t>(scene::HouseModels::kHouseFirstWindowSlot +
                                  scene::HouseModels::kHouseWindows));
    for (const auto& sub : mesh->subMeshes) {
        EXPECT_FALSE(sub.indices.empty());
    }
    // The same style is built once and shared, so a reload reuses it.
    EXPECT_EQ(mesh.get(), scene::HouseModels::house(b).get());
    // The first mesh is still held here, so its address cannot be reused and different pointers
    // really mean different meshes.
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
        // Each case changes its own copy, so exactly one field differs from the base.
        HouseStyle changed = base;
        c.change(changed);
        const auto mesh = scene::HouseModels::house(changed);
        // Fails if the cache key lacks the field: the changed house would then be handed the base
        // mesh.
        EXPECT_NE(mesh.get(), baseMesh.get());
        const bool sameShape = mesh->positions == baseMesh->positions;
        const bool sameColours = mesh->colors == baseMesh->colors;
        // One difference is enough: a new width moves positions, while a new wall colour may touch
        // only the colours. Together with the pointer check this covers both mistakes, a field
        // missing from the key and a field that is set but never used.
        EXPECT_FALSE(sameShape && sameColours) << "the field changes nothing in the mesh";
        EXPECT_EQ(scene::HouseModels::house(changed).get(), mesh.get()) << "and it is kept";
    }
}

TEST(ModelsTest, PanelsGrowRicherWithEveryLevel) {
    // Starting from zero makes level 0 prove that it has triangles and a width; after that, each
    // level must strictly beat the one before, so the levels have to run in ascending order.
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
