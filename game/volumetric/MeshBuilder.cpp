#include "game/volumetric/MeshBuilder.h"

#include <cmath>
#include <cstddef>
#include <limits>
#include <string_view>

#include "engine/core/GeneratedCache.h"
#include "engine/math/MathUtil.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace Pellux::VolumetricLight::Helpers {

namespace {

// Degrees to radians, written out so every target rounds the same way.
constexpr float kDegToRad = 0.017453292f;
constexpr float kPi = 3.1415927f;
constexpr float kTwoPi = 6.2831855f;
// Shorter vectors normalise to zero: the apex ring of a cone and a sphere of radius 0 have no
// direction to point in.
constexpr float kNormaliseMinLength = 0.00001f;
// Indices are 32-bit signed in the mesh format the volumes were designed for.
constexpr int64_t kMaxVertices = std::numeric_limits<int32_t>::max();

engine::Vector3 normalise(engine::Vector3 v) {
    const float length = v.magnitude();
    if (length > kNormaliseMinLength) {
        return {v.x / length, v.y / length, v.z / length};
    }
    return engine::Vector3::zero();
}

std::shared_ptr<engine::Mesh> emptyMesh(std::string_view name) {
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->name = name;
    mesh->subMeshes.resize(1);
    mesh->markChanged();
    return mesh;
}

void addTriangle(std::vector<uint32_t>& indices, int32_t a, int32_t b, int32_t c) {
    indices.push_back(static_cast<uint32_t>(a));
    indices.push_back(static_cast<uint32_t>(b));
    indices.push_back(static_cast<uint32_t>(c));
}

// Each vertex gets the normalised sum of the cross products (b - a) x (c - a) of the triangles
// that use it, so larger triangles weigh more. Done here rather than by the mesh so the
// volume shapes stay fixed whatever weighting the engine's own recalculation uses.
void recalculateNormals(engine::Mesh& mesh) {
    mesh.normals.assign(mesh.positions.size(), engine::Vector3::zero());
    const std::vector<uint32_t>& indices = mesh.subMeshes[0].indices;
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        const uint32_t a = indices[i];
        const uint32_t b = indices[i + 1];
        const uint32_t c = indices[i + 2];
        const engine::Vector3 face = engine::Vector3::cross(mesh.positions[b] - mesh.positions[a],
                                                            mesh.positions[c] - mesh.positions[a]);
        mesh.normals[a] += face;
        mesh.normals[b] += face;
        mesh.normals[c] += face;
    }
    for (engine::Vector3& n : mesh.normals) {
        n = normalise(n);
    }
    mesh.markChanged();
}

}  // namespace

std::shared_ptr<engine::Mesh> MeshBuilder::Box(float depth, float width, float height) {
    const float hw = width * 0.5f;
    const float negHw = width * -0.5f;
    const float hh = height * 0.5f;
    const float negHh = height * -0.5f;

    auto mesh = std::make_shared<engine::Mesh>();
    mesh->name = "Box";
    mesh->positions = {
        {hw, hh, 0.0f},     {negHw, hh, 0.0f},     {negHw, negHh, 0.0f}, {hw, negHh, 0.0f},
        {hw, negHh, depth}, {negHw, negHh, depth}, {negHw, hh, depth},   {hw, hh, depth},
    };
    mesh->subMeshes.resize(1);
    mesh->subMeshes[0].indices = {
        0, 2, 1, 0, 3, 2,  // near end, z = 0
        2, 3, 4, 2, 4, 5,  // bottom
        1, 2, 5, 1, 5, 6,  // side at x = -hw
        0, 7, 4, 0, 4, 3,  // side at x = hw
        5, 4, 7, 5, 7, 6,  // far end, z = depth
        0, 6, 7, 0, 1, 6,  // top
    };
    // u tells the near end (0) from the far end (1); v walks the four corners of each end.
    mesh->uv0 = {
        {0.0f, 0.0f}, {0.0f, 0.25f}, {0.0f, 0.5f}, {0.0f, 0.75f},
        {1.0f, 0.0f}, {1.0f, 0.25f}, {1.0f, 0.5f}, {1.0f, 0.75f},
    };
    recalculateNormals(*mesh);
    mesh->recalculateBounds();
    return mesh;
}

std::shared_ptr<engine::Mesh> MeshBuilder::HollowCylinder(float length, float radius,
                                                          float baseRadius, int32_t circleVertices,
                                                          int32_t lengthVertices) {
    // `!(length > 0)` also turns away NaN.
    if (!(length > 0.0f) || circleVertices < 1 || lengthVertices < 2) {
        return emptyMesh("Hollow Cylinder");
    }
    const int64_t vertexCount = static_cast<int64_t>(circleVertices) * lengthVertices;
    if (vertexCount > kMaxVertices) {
        return emptyMesh("Hollow Cylinder");
    }

    auto mesh = std::make_shared<engine::Mesh>();
    mesh->name = "Hollow Cylinder";
    mesh->subMeshes.resize(1);
    std::vector<engine::Vector3>& positions = mesh->positions;
    std::vector<engine::Vector2>& uvs = mesh->uv0;
    std::vector<engine::Vector3>& normals = mesh->normals;
    std::vector<uint32_t>& indices = mesh->subMeshes[0].indices;
    const size_t vertexSlots = static_cast<size_t>(vertexCount);
    positions.reserve(vertexSlots);
    uvs.reserve(vertexSlots);
    normals.reserve(vertexSlots);
    indices.reserve(static_cast<size_t>(circleVertices) * static_cast<size_t>(lengthVertices - 1) *
                    6u);

    // Divide first, then convert: that order fixes the rounding of every angle.
    const float angleStep = (360.0f / static_cast<float>(circleVertices)) * kDegToRad;
    const float lengthStep = length / static_cast<float>(lengthVertices - 1);

    for (int32_t i = 0; i < lengthVertices; ++i) {
        const float z = lengthStep * static_cast<float>(i);
        const float t = z / length;
        const float r = radius + (baseRadius - radius) * engine::clamp(t, 0.0f, 1.0f);
        const int32_t previousRing = (i - 1) * circleVertices;
        const int32_t ring = i * circleVertices;
        for (int32_t j = 0; j < circleVertices; ++j) {
            const float a = angleStep * static_cast<float>(j);
            const float sinA = std::sin(a);
            const float cosA = std::cos(a);
            positions.push_back({r * sinA, r * cosA, z});
            uvs.push_back({t, static_cast<float>(j) / static_cast<float>(circleVertices)});
            normals.push_back(normalise({r * sinA, r * cosA, r * 0.0f}));
            if (i < 1) {
                continue;
            }
            const int32_t next = j + 1 == circleVertices ? 0 : j + 1;
            addTriangle(indices, previousRing + j, ring + next, ring + j);
            addTriangle(indices, previousRing + next, ring + next, previousRing + j);
        }
    }
    mesh->recalculateBounds();
    mesh->markChanged();
    return mesh;
}

namespace {
std::shared_ptr<engine::Mesh> makeSphere(float radius, int32_t resolution) {
    if (resolution < 1) {
        return emptyMesh("Sphere");
    }
    const int64_t n = resolution;
    if ((n - 1) * n + 2 > kMaxVertices) {
        return emptyMesh("Sphere");
    }

    auto mesh = std::make_shared<engine::Mesh>();
    mesh->name = "Sphere";
    mesh->subMeshes.resize(1);
    std::vector<engine::Vector3>& positions = mesh->positions;
    std::vector<engine::Vector3>& normals = mesh->normals;
    std::vector<uint32_t>& indices = mesh->subMeshes[0].indices;

    positions.push_back({0.0f, radius, 0.0f});
    normals.push_back(engine::Vector3::up());
    if (resolution > 1) {
        const float phiStep = kPi / static_cast<float>(resolution);
        const float thetaStep = kTwoPi / static_cast<float>(resolution);
        for (int32_t i = 1; i < resolution; ++i) {
            const float phi = phiStep * static_cast<float>(i);
            const float ringRadius = std::sin(phi) * radius;
            const float y = std::cos(phi) * radius;
            for (int32_t j = 0; j < resolution; ++j) {
                const float theta = thetaStep * static_cast<float>(j);
                const engine::Vector3 v{ringRadius * std::cos(theta), y,
                                        ringRadius * std::sin(theta)};
                positions.push_back(v);
                normals.push_back(normalise(v));
            }
        }
    }
    positions.push_back({0.0f, -radius, 0.0f});
    normals.push_back(engine::Vector3::down());

    const int32_t count = resolution;
    const int32_t south = static_cast<int32_t>(positions.size()) - 1;
    // Ring k starts here; k = -1 (resolution 1) lands on the north pole, which is what the
    // degenerate south fan of a two-vertex sphere refers to.
    auto ringStart = [count](int32_t k) { return 1 + k * count; };

    for (int32_t m = 1; m < count; ++m) {
        addTriangle(indices, 0, m + 1, m);
    }
    addTriangle(indices, 0, 1, count);

    for (int32_t k = 0; k + 2 < count; ++k) {
        for (int32_t m = 0; m + 1 < count; ++m) {
            const int32_t a = ringStart(k) + m;
            const int32_t b = a + 1;
            const int32_t d = ringStart(k + 1) + m;
            const int32_t c = d + 1;
            addTriangle(indices, a, b, c);
            addTriangle(indices, a, c, d);
        }
        const int32_t e = ringStart(k) + count - 1;
        const int32_t f = ringStart(k);
        const int32_t g = ringStart(k + 1);
        const int32_t h = ringStart(k + 1) + count - 1;
        addTriangle(indices, e, f, g);
        addTriangle(indices, e, g, h);
    }

    const int32_t last = ringStart(count - 2);
    for (int32_t m = 0; m + 1 < count; ++m) {
        addTriangle(indices, south, last + m, last + m + 1);
    }
    addTriangle(indices, south, last + count - 1, last);

    mesh->recalculateBounds();
    mesh->markChanged();
    return mesh;
}

}  // namespace

std::shared_ptr<engine::Mesh> MeshBuilder::Sphere(float radius, int32_t resolution) {
    return makeSphere(radius, resolution);
}

// Scenes dot the same few spheres over every level: each is made once and shared.
std::shared_ptr<const engine::Mesh> MeshBuilder::SharedSphere(float radius, int32_t resolution) {
    static engine::GeneratedCache<engine::Mesh> spheres;
    return spheres.get("sphere", {radius, static_cast<float>(resolution)},
                       [&] { return makeSphere(radius, resolution); });
}

std::shared_ptr<engine::Mesh> MeshBuilder::HollowCone(float length, float angle,
                                                      int32_t circleVertices,
                                                      int32_t lengthVertices) {
    // At a half-angle of exactly 90 degrees the far end lies at infinity (a division by zero);
    // a NaN angle has no shape either.
    const float sideSine = std::sin((90.0f - angle) * kDegToRad);
    if (sideSine == 0.0f || std::isnan(sideSine)) {
        return emptyMesh("Hollow Cone");
    }
    // length * tan(angle), through two sines: the rounding the volumes were tuned with.
    const float baseRadius = std::sin(angle * kDegToRad) * (length / sideSine);
    // The smallest positive radius rather than 0 keeps the apex ring a ring: its vertices sit
    // on the origin and its normals come out zero.
    std::shared_ptr<engine::Mesh> mesh =
        HollowCylinder(length, std::numeric_limits<float>::denorm_min(), baseRadius, circleVertices,
                       lengthVertices);
    mesh->name = "Hollow Cone";
    return mesh;
}

}  // namespace Pellux::VolumetricLight::Helpers
