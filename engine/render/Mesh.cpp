#include "engine/render/Mesh.h"

namespace engine {

size_t Mesh::triangleCount() const {
    size_t count = 0;
    for (const SubMesh& sub : subMeshes) {
        count += sub.indices.size() / 3;
    }
    return count;
}

// Front faces wind clockwise seen from the front (left-handed world), so the face normal of
// (a, b, c) is cross(b - a, c - a). Its length is twice the triangle's area, which gives the
// area weighting for free.
void Mesh::recalculateNormals() {
    normals.assign(positions.size(), Vector3::zero());
    const size_t vertexTotal = positions.size();
    for (const SubMesh& sub : subMeshes) {
        for (size_t i = 0; i + 2 < sub.indices.size(); i += 3) {
            const uint32_t a = sub.indices[i];
            const uint32_t b = sub.indices[i + 1];
            const uint32_t c = sub.indices[i + 2];
            if (a >= vertexTotal || b >= vertexTotal || c >= vertexTotal) {
                continue;
            }
            // Unit face normals: every triangle counts the same, whatever its size.
            const Vector3 face =
                Vector3::cross(positions[b] - positions[a], positions[c] - positions[a])
                    .normalized();
            normals[a] += face;
            normals[b] += face;
            normals[c] += face;
        }
    }
    for (Vector3& n : normals) {
        n.normalize();
    }
    markChanged();
}

void Mesh::recalculateBounds() {
    if (positions.empty()) {
        bounds_ = Bounds{};
        return;
    }
    // A plain min/max pass: this runs for every re-extruded cable every frame.
    Vector3 lo = positions.front();
    Vector3 hi = lo;
    for (const Vector3& p : positions) {
        lo = Vector3::min(lo, p);
        hi = Vector3::max(hi, p);
    }
    bounds_ = Bounds::fromMinMax(lo, hi);
}

int Mesh::blendShapeIndex(std::string_view shapeName) const {
    for (size_t i = 0; i < blendShapes.size(); ++i) {
        if (blendShapes[i].name == shapeName) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void Mesh::clear() {
    positions.clear();
    normals.clear();
    uv0.clear();
    colors.clear();
    occlusion.clear();
    subMeshes.clear();
    blendShapes.clear();
    bounds_ = Bounds{};
    markChanged();
}

}  // namespace engine
