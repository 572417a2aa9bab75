#pragma once

#include <memory>
#include <vector>

#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace engine {

// Draws a mesh with its blend shapes applied: each shape's deltas are added in proportion to
// its weight (0 = none, 100 = the full delta). There is no bone skinning; the game only uses
// blend shapes (battery fill, growing pipes).
class SkinnedMeshRenderer : public Renderer {
  public:
    static constexpr float kMaxWeight = 100.0f;

    std::shared_ptr<Mesh> mesh;

    SkinnedMeshRenderer() = default;
    // The copy bakes its own mesh; it does not share the original's.
    SkinnedMeshRenderer(const SkinnedMeshRenderer& other);

    // Clamped to 0..100. An index the mesh has no shape for is ignored (and logged).
    void setBlendShapeWeight(int index, float weight);
    // 0 for a shape never set or out of range.
    float blendShapeWeight(int index) const;

    // out = mesh with the weighted deltas added: positions, and normals (renormalised) where
    // the shape has normal deltas. Reuses out's arrays, so baking every frame allocates
    // nothing once warm. out gets no blend shapes of its own, and a new version.
    void bakeMesh(Mesh& out) const;

    // The shared mesh itself while every weight is 0, else a copy baked when a weight or the
    // mesh changed.
    const Mesh* drawMesh() const override;

  private:
    bool anyWeight() const;

    std::vector<float> weights_;
    mutable std::unique_ptr<Mesh> baked_;
    mutable const Mesh* bakedFrom_ = nullptr;
    mutable uint32_t bakedVersion_ = 0;
    mutable bool bakeDirty_ = true;
    bool warnedMissingShape_ = false;
};

}  // namespace engine
