/*
 * Applies blend shapes on the CPU: weighted deltas are added to a copy of the mesh, and that copy
 * is handed out for drawing. Setting a weight only marks the cached copy stale; the bake waits
 * until drawMesh() is next asked for a mesh with some weight set. The cache fields are mutable
 * because drawing goes through a const method.
 */
#include "engine/render/SkinnedMeshRenderer.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/math/MathUtil.h"

namespace engine {

// The cache fields and the warning flag keep their defaults, so bakeDirty_ starts true and the
// copy bakes for itself on its first draw with a weight set.
SkinnedMeshRenderer::SkinnedMeshRenderer(const SkinnedMeshRenderer& other)
    : Renderer(other), mesh(other.mesh), weights_(other.weights_) {}

void SkinnedMeshRenderer::setBlendShapeWeight(int index, float weight) {
    if (mesh == nullptr || index < 0 || static_cast<size_t>(index) >= mesh->blendShapes.size()) {
        // Once per renderer: a scene that sets a missing shape does it every frame.
        if (!warnedMissingShape_) {
            warnedMissingShape_ = true;
            Log::warning("setBlendShapeWeight: no blend shape " + std::to_string(index));
        }
        return;
    }
    const size_t at = static_cast<size_t>(index);
    // Weights are allocated on the first valid set, or grown when mesh now has more shapes. The
    // index was checked against the same count, so it fits after the resize, and weights already
    // set are kept.
    if (at >= weights_.size()) {
        weights_.resize(mesh->blendShapes.size(), 0.0f);
    }
    const float clamped = clamp(weight, 0.0f, kMaxWeight);
    // Storing an equal value leaves the bake valid, so setting the same weight every frame costs
    // no rebake. The comparison uses the clamped value: 150 after 100 is no change.
    if (weights_[at] != clamped) {
        weights_[at] = clamped;
        bakeDirty_ = true;
    }
}

float SkinnedMeshRenderer::blendShapeWeight(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= weights_.size()) {
        return 0.0f;
    }
    return weights_[static_cast<size_t>(index)];
}

void SkinnedMeshRenderer::bakeMesh(Mesh& out) const {
    if (mesh == nullptr) {
        out.clear();
        return;
    }
    const Mesh& source = *mesh;
    out.name = source.name;
    out.positions.assign(source.positions.begin(), source.positions.end());
    out.normals.assign(source.normals.begin(), source.normals.end());
    out.uv0.assign(source.uv0.begin(), source.uv0.end());
    out.colors.assign(source.colors.begin(), source.colors.end());
    out.occlusion.assign(source.occlusion.begin(), source.occlusion.end());
    out.subMeshes.resize(source.subMeshes.size());
    for (size_t s = 0; s < source.subMeshes.size(); ++s) {
        out.subMeshes[s].indices.assign(source.subMeshes[s].indices.begin(),
                                        source.subMeshes[s].indices.end());
    }
    out.blendShapes.clear();

    bool normalsMoved = false;
    // mesh is public and can be swapped after weights were set, so the two counts may differ; the
    // smaller one keeps both lookups in range.
    const size_t shapes =
        weights_.size() < source.blendShapes.size() ? weights_.size() : source.blendShapes.size();
    for (size_t s = 0; s < shapes; ++s) {
        // A weight of 25 gives 0.25, so a delta of 2 units moves the vertex by 0.5.
        const float w = weights_[s] / kMaxWeight;
        if (w == 0.0f) {
            continue;
        }
        const BlendShape& shape = source.blendShapes[s];
        const size_t n = shape.deltaPositions.size() < out.positions.size()
                             ? shape.deltaPositions.size()
                             : out.positions.size();
        for (size_t v = 0; v < n; ++v) {
            out.positions[v] += shape.deltaPositions[v] * w;
        }
        if (shape.deltaNormals.empty() || out.normals.empty()) {
            continue;
        }
        const size_t nn = shape.deltaNormals.size() < out.normals.size() ? shape.deltaNormals.size()
                                                                         : out.normals.size();
        for (size_t v = 0; v < nn; ++v) {
            out.normals[v] += shape.deltaNormals[v] * w;
        }
        normalsMoved = true;
    }
    // Adding deltas changes a normal's length. Normalising once after the last shape keeps the sum
    // independent of shape order, apart from rounding.
    if (normalsMoved) {
        for (Vector3& n : out.normals) {
            n.normalize();
        }
    }
    out.recalculateBounds();
    out.markChanged();
}

bool SkinnedMeshRenderer::anyWeight() const {
    for (float w : weights_) {
        if (w != 0.0f) {
            return true;
        }
    }
    return false;
}

const Mesh* SkinnedMeshRenderer::drawMesh() const {
    if (mesh == nullptr || !anyWeight()) {
        return mesh.get();
    }
    if (baked_ == nullptr) {
        baked_ = std::make_unique<Mesh>();
    }
    // Three things can make the bake stale: a changed weight sets the flag, a swapped mesh changes
    // the pointer, and an edit in place changes the version.
    if (bakeDirty_ || bakedFrom_ != mesh.get() || bakedVersion_ != mesh->version()) {
        bakeMesh(*baked_);
        bakedFrom_ = mesh.get();
        bakedVersion_ = mesh->version();
        bakeDirty_ = false;
    }
    return baked_.get();
}

}  // namespace engine
