/*
 * Builds low-poly meshes from a few numbers and keeps them for reuse. The public methods only ask
 * a cache for a shape name plus the numbers that define it, passing a builder that can make the
 * mesh. Builders append quads and triangles, then compute normals and bounds. Box, cylinder, cone,
 * roof and house also get baked darkening where steep faces meet the ground; it reads the normals
 * and bounds, so it has to come after them. The pipe and the fill bar carry a blend shape instead.
 */
#include "scene/models/MeshFactory.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/GeneratedCache.h"

namespace scene {

namespace {

using engine::Mesh;
using engine::Vector3;

// One quad with its own four vertices, wound so that `normal` faces the viewer.
void addQuad(Mesh& mesh, size_t subMesh, Vector3 a, Vector3 b, Vector3 c, Vector3 d) {
    // Taken before the insert, so it is the index of this quad's first vertex; the indices below
    // count from it.
    const auto base = static_cast<uint32_t>(mesh.positions.size());
    mesh.positions.insert(mesh.positions.end(), {a, b, c, d});
    mesh.uv0.insert(mesh.uv0.end(), {{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    // Slots may be filled in any order: the list grows to reach the one asked for, and slots
    // skipped on the way stay empty until used.
    if (mesh.subMeshes.size() <= subMesh) {
        mesh.subMeshes.resize(subMesh + 1);
    }
    // The corners go round the rim, and the triangles are a-c-b and a-d-c. For a box's -z face, (c
    // - a) x (b - a) is (1, 1, 0) x (1, 0, 0) = (0, 0, -1), pointing out of the box. Listing the
    // corners the other way round flips the face.
    auto& indices = mesh.subMeshes[subMesh].indices;
    indices.insert(indices.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
}

// Follows addQuad's corner order, so a, b, c here face the same way as a quad's first three
// corners.
void addTriangle(Mesh& mesh, size_t subMesh, Vector3 a, Vector3 b, Vector3 c) {
    const auto base = static_cast<uint32_t>(mesh.positions.size());
    mesh.positions.insert(mesh.positions.end(), {a, b, c});
    mesh.uv0.insert(mesh.uv0.end(), {{0, 0}, {1, 0}, {0.5f, 1}});
    if (mesh.subMeshes.size() <= subMesh) {
        mesh.subMeshes.resize(subMesh + 1);
    }
    auto& indices = mesh.subMeshes[subMesh].indices;
    indices.insert(indices.end(), {base, base + 2, base + 1});
}

// The six faces of the box between `lo` and `hi`.
void addBox(Mesh& mesh, size_t subMesh, Vector3 lo, Vector3 hi) {
    // Corners 0 to 3 go round the low-z face and 4 to 7 repeat them at high z, so p[i + 4] lies
    // straight across from p[i]. `lo` must be the smaller corner: swapping the two on one axis
    // would turn the box inside out.
    const Vector3 p[8] = {{lo.x, lo.y, lo.z}, {hi.x, lo.y, lo.z}, {hi.x, hi.y, lo.z},
                          {lo.x, hi.y, lo.z}, {lo.x, lo.y, hi.z}, {hi.x, lo.y, hi.z},
                          {hi.x, hi.y, hi.z}, {lo.x, hi.y, hi.z}};
    addQuad(mesh, subMesh, p[0], p[1], p[2], p[3]);  // -z
    addQuad(mesh, subMesh, p[5], p[4], p[7], p[6]);  // +z
    addQuad(mesh, subMesh, p[4], p[0], p[3], p[7]);  // -x
    addQuad(mesh, subMesh, p[1], p[5], p[6], p[2]);  // +x
    addQuad(mesh, subMesh, p[3], p[2], p[6], p[7]);  // +y
    addQuad(mesh, subMesh, p[4], p[5], p[1], p[0]);  // -y
}

// Baked contact shadow: how open a wall's corner is where it meets the ground (or the roof).
constexpr float kGroundContact = 0.62f;
// Applied to a house's walls at eave height, and milder than the darkening at the ground.
constexpr float kRoofContact = 0.78f;

// Darkens the side faces' vertices at height y: a face meeting a floor or ceiling there.
// Needs the normals; top and bottom faces stay open.
void occludeAt(Mesh& mesh, float y, float factor) {
    // New entries start fully open at 1. On a second call the size already matches, so darkening
    // from the first is kept.
    mesh.occlusion.resize(mesh.positions.size(), 1.0f);
    for (size_t i = 0; i < mesh.positions.size(); ++i) {
        // Counts a face as a side when it is steeper than about 60 degrees. A many-sided cone as
        // tall as its radius has side normals with y near 0.7, so its foot is not darkened. A
        // vertex without a normal is skipped.
        const bool side = i < mesh.normals.size() && std::fabs(mesh.normals[i].y) < 0.5f;
        if (side && std::fabs(mesh.positions[i].y - y) < 1e-4f) {
            // Taking the minimum lets passes at different heights overlap without lightening a
            // vertex or darkening it twice.
            mesh.occlusion[i] = std::min(mesh.occlusion[i], factor);
        }
    }
}

// Works in place on the mesh it is given, so a caller may ignore the result. The order matters:
// occludeAt needs the normals to find side faces, and the bounds give the height of the ground.
std::shared_ptr<Mesh> finish(std::shared_ptr<Mesh> mesh) {
    mesh->recalculateNormals();
    mesh->recalculateBounds();
    // Every shape stands on something at its lowest point.
    occludeAt(*mesh, mesh->bounds().min().y, kGroundContact);
    return mesh;
}

// Angle 0 lies on +x and a quarter turn on +z.
Vector3 ring(float radius, float angle, float y) {
    return {radius * std::cos(angle), y, radius * std::sin(angle)};
}

std::shared_ptr<Mesh> makeBox(Vector3 size, Vector3 center) {
    auto mesh = std::make_shared<Mesh>();
    mesh->name = "Box";
    const Vector3 half = size * 0.5f;
    addBox(*mesh, 0, center - half, center + half);
    mesh->solidBox = true;
    return finish(mesh);
}

std::shared_ptr<Mesh> makeCylinder(float radius, float height, int sides) {
    auto mesh = std::make_shared<Mesh>();
    mesh->name = "Cylinder";
    // Each pass of the loop adds one sector: a side quad and a triangle in each cap. With 8 sides
    // a sector is 45 degrees and the mesh has 8 x (4 + 3 + 3) = 80 vertices. Fewer than 3 sides
    // enclose no volume.
    const float step = 2.0f * std::numbers::pi_v<float> / static_cast<float>(sides);
    for (int i = 0; i < sides; ++i) {
        const float a0 = step * static_cast<float>(i);
        const float a1 = a0 + step;
        addQuad(*mesh, 0, ring(radius, a1, 0), ring(radius, a0, 0), ring(radius, a0, height),
                ring(radius, a1, height));
        addTriangle(*mesh, 0, {0, height, 0}, ring(radius, a1, height), ring(radius, a0, height));
        addTriangle(*mesh, 0, {0, 0, 0}, ring(radius, a0, 0), ring(radius, a1, 0));
    }
    return finish(mesh);
}

std::shared_ptr<Mesh> makeCone(float radius, float height, int sides) {
    auto mesh = std::make_shared<Mesh>();
    mesh->name = "Cone";
    const float step = 2.0f * std::numbers::pi_v<float> / static_cast<float>(sides);
    for (int i = 0; i < sides; ++i) {
        const float a0 = step * static_cast<float>(i);
        const float a1 = a0 + step;
        // The tip is repeated for each facet, so facets do not share a normal there.
        addTriangle(*mesh, 0, ring(radius, a1, 0), ring(radius, a0, 0), {0, height, 0});
        addTriangle(*mesh, 0, {0, 0, 0}, ring(radius, a0, 0), ring(radius, a1, 0));
    }
    return finish(mesh);
}

std::shared_ptr<Mesh> makeRoof(float width, float depth, float height) {
    auto mesh = std::make_shared<Mesh>();
    mesh->name = "Roof";
    const float w = width * 0.5f;
    const float d = depth * 0.5f;
    // The ridge runs along x: despite the names, ridgeBack is its -x end and ridgeFront its +x
    // end. The prism has no underside.
    const Vector3 ridgeBack{-w, height, 0};
    const Vector3 ridgeFront{w, height, 0};
    addQuad(*mesh, 0, {-w, 0, -d}, {w, 0, -d}, ridgeFront, ridgeBack);
    addQuad(*mesh, 0, {w, 0, d}, {-w, 0, d}, ridgeBack, ridgeFront);
    addTriangle(*mesh, 0, {-w, 0, d}, {-w, 0, -d}, ridgeBack);
    addTriangle(*mesh, 0, {w, 0, -d}, {w, 0, d}, ridgeFront);
    return finish(mesh);
}

std::shared_ptr<Mesh> makeGrowingPipe(float width, float stub, float reach) {
    auto mesh = std::make_shared<Mesh>();
    mesh->name = "Pipe";
    const float h = width * 0.5f;
    addBox(*mesh, 0, {-h, 0, 0}, {h, width, stub});
    mesh->recalculateNormals();
    engine::BlendShape grow;
    grow.name = "Grow";
    grow.deltaPositions.resize(mesh->positions.size());
    for (size_t i = 0; i < mesh->positions.size(); ++i) {
        // Picks the vertices at z = stub over those at z = 0; halfway leaves room for rounding.
        // That includes the far edges of the four long faces, so they stretch with the end. With
        // stub 0.5 and reach 2 the end travels from 0.5 to 2.5. `stub` must be above 0, or no
        // vertex passes the test.
        if (mesh->positions[i].z > stub * 0.5f) {
            grow.deltaPositions[i] = {0, 0, reach};
        }
    }
    mesh->blendShapes.push_back(std::move(grow));
    mesh->recalculateBounds();
    return mesh;
}

std::shared_ptr<Mesh> makeFillBar(Vector3 size) {
    auto mesh = std::make_shared<Mesh>();
    mesh->name = "BatteryFill";
    // The bar rests at 5 % rather than 0 so that its top and bottom vertices can be told apart by
    // height below.
    const float low = size.y * 0.05f;
    addBox(*mesh, 0, {-size.x * 0.5f, 0, -size.z * 0.5f}, {size.x * 0.5f, low, size.z * 0.5f});
    mesh->recalculateNormals();
    engine::BlendShape charge;
    charge.name = "Charge";
    charge.deltaPositions.resize(mesh->positions.size());
    for (size_t i = 0; i < mesh->positions.size(); ++i) {
        if (mesh->positions[i].y > low * 0.5f) {
            // Lifts the top by what is missing from the full height: for size.y = 2 it rests at
            // 0.1 and moves 1.9.
            charge.deltaPositions[i] = {0, size.y - low, 0};
        }
    }
    mesh->blendShapes.push_back(std::move(charge));
    mesh->recalculateBounds();
    return mesh;
}

std::shared_ptr<Mesh> makeHouse(Vector3 size, int windows) {
    auto mesh = std::make_shared<Mesh>();
    mesh->name = "House";
    const Vector3 half = size * 0.5f;
    addBox(*mesh, MeshFactory::kHouseWallSlot, {-half.x, 0, -half.z}, {half.x, size.y, half.z});
    // The roof overhangs the walls a little.
    const float rw = half.x + 0.3f;
    // The ridge stands 0.6 wall heights above the walls, so walls 3 high put it at 4.8.
    const float rd = half.z + 0.3f;
    const float top = size.y + size.y * 0.6f;
    addQuad(*mesh, MeshFactory::kHouseRoofSlot, {-rw, size.y, -rd}, {rw, size.y, -rd}, {rw, top, 0},
            {-rw, top, 0});
    addQuad(*mesh, MeshFactory::kHouseRoofSlot, {rw, size.y, rd}, {-rw, size.y, rd}, {-rw, top, 0},
            {rw, top, 0});
    // Windows sit just in front of the front (-z) and back walls, in a row.
    const float pane = size.x / static_cast<float>(windows * 2 + 1);
    // Panes and gaps are equally wide, with a gap at both ends: a wall 7 wide with 3 windows has
    // panes 1 wide starting at x = -2.5, -0.5 and 1.5. Window i uses one slot for its front and
    // back panes, so a single material drives both.
    for (int i = 0; i < windows; ++i) {
        const float x0 = -half.x + pane * static_cast<float>(i * 2 + 1);
        const float y0 = size.y * 0.4f;
        const float y1 = size.y * 0.75f;
        const size_t slot = static_cast<size_t>(MeshFactory::kHouseFirstWindowSlot + i);
        // The small offset keeps the pane from lying in the wall's own plane, where the two would
        // flicker.
        const float zf = -half.z - 0.02f;
        addQuad(*mesh, slot, {x0, y0, zf}, {x0 + pane, y0, zf}, {x0 + pane, y1, zf}, {x0, y1, zf});
        const float zb = half.z + 0.02f;
        addQuad(*mesh, slot, {x0 + pane, y0, zb}, {x0, y0, zb}, {x0, y1, zb}, {x0 + pane, y1, zb});
    }
    finish(mesh);
    // Must follow finish, which makes the normals this pass reads. It darkens the tops of the
    // walls; roof slopes share this height at the eaves but are touched only if steep enough to
    // count as sides.
    occludeAt(*mesh, size.y, kRoofContact);
    return mesh;
}

// A flat ring lying on the ground, facing up: the guide's mark around its target.
std::shared_ptr<Mesh> makeFlatRing(float outer, float inner, int sides) {
    auto mesh = std::make_shared<Mesh>();
    mesh->name = "GuideRing";
    mesh->subMeshes.resize(1);
    auto& indices = mesh->subMeshes[0].indices;
    const float step = 6.2831853f / static_cast<float>(sides);
    // Runs once more than `sides`, so the last pair of vertices repeats the first and the index
    // loop needs no wrap-around: 4 sides give 10 vertices, and the last segment uses 6 to 9.
    for (int i = 0; i <= sides; ++i) {
        const float a = step * static_cast<float>(i);
        mesh->positions.push_back({inner * std::cos(a), 0, inner * std::sin(a)});
        mesh->positions.push_back({outer * std::cos(a), 0, outer * std::sin(a)});
        mesh->uv0.push_back({0, 0});
        mesh->uv0.push_back({1, 0});
    }
    for (int i = 0; i < sides; ++i) {
        const auto in0 = static_cast<uint32_t>(i * 2);
        const uint32_t out0 = in0 + 1;
        const uint32_t in1 = in0 + 2;
        const uint32_t out1 = in0 + 3;
        // Wound so that both triangles face +y. Neighbouring segments share vertices, which blurs
        // nothing because the whole ring is flat.
        indices.insert(indices.end(), {in0, out1, out0, in0, in1, out1});
    }
    mesh->recalculateNormals();
    mesh->recalculateBounds();
    return mesh;
}

}  // namespace

// Levels are rebuilt from the same few shapes: each shape is made once, then shared.
namespace {
// Built on first use and shared by the shapes below, so each needs a name of its own: a cylinder
// and a cone can have the same three numbers.
engine::GeneratedCache<Mesh>& meshes() {
    static engine::GeneratedCache<Mesh> cache;
    return cache;
}
}  // namespace

// The key has to list every number the builder uses; one left out would let two different shapes
// share a mesh. The builder captures its arguments by reference, so it must not be kept beyond
// this call.
std::shared_ptr<Mesh> MeshFactory::box(Vector3 size, Vector3 center) {
    return meshes().get("box", {size.x, size.y, size.z, center.x, center.y, center.z},
                        [&] { return makeBox(size, center); });
}

std::shared_ptr<Mesh> MeshFactory::cylinder(float radius, float height, int sides) {
    return meshes().get("cylinder", {radius, height, static_cast<float>(sides)},
                        [&] { return makeCylinder(radius, height, sides); });
}

std::shared_ptr<Mesh> MeshFactory::cone(float radius, float height, int sides) {
    return meshes().get("cone", {radius, height, static_cast<float>(sides)},
                        [&] { return makeCone(radius, height, sides); });
}

std::shared_ptr<Mesh> MeshFactory::roof(float width, float depth, float height) {
    return meshes().get("roof", {width, depth, height},
                        [&] { return makeRoof(width, depth, height); });
}

std::shared_ptr<Mesh> MeshFactory::growingPipe(float width, float stub, float reach) {
    return meshes().get("growingPipe", {width, stub, reach},
                        [&] { return makeGrowingPipe(width, stub, reach); });
}

std::shared_ptr<Mesh> MeshFactory::fillBar(Vector3 size) {
    return meshes().get("fillBar", {size.x, size.y, size.z}, [&] { return makeFillBar(size); });
}

// The window count is part of the key because it changes both the panes and the number of material
// slots.
std::shared_ptr<Mesh> MeshFactory::house(Vector3 size, int windows) {
    return meshes().get("house", {size.x, size.y, size.z, static_cast<float>(windows)},
                        [&] { return makeHouse(size, windows); });
}

// Kept in a cache of its own, as the guide always kept it.
std::shared_ptr<Mesh> MeshFactory::flatRing(float outer, float inner, int sides) {
    static engine::GeneratedCache<Mesh> rings;
    return rings.get("GuideRing", {outer, inner, static_cast<float>(sides)},
                     [&] { return makeFlatRing(outer, inner, sides); });
}

}  // namespace scene
