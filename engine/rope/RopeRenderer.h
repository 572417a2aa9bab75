#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector2.h"
#include "engine/render/Mesh.h"

namespace engine {

class RopePath;

// Extrudes a tube along the RopePath on the same object into its own Mesh (in the object's
// local space) and hands that mesh to the object's MeshFilter, if there is one, for the
// MeshRenderer to draw. The tube is open at both ends: `sides` faces around, one ring of
// sides + 1 vertices (the seam is doubled for the texture) per path point; u runs around the
// tube, v along it (uvScale per local unit of length).
//
// Re-extruded in the late frame step after the rope stepped; once the point count is steady
// the same arrays are rewritten, so a warm re-extrusion allocates nothing.
class RopeRenderer : public Component {
  public:
    float radius = 0.05f;
    float thicknessScale = 1.0f;  // the tube's radius is radius x thicknessScale
    int sides = 8;
    float uvScale = 1.0f;

    RopeRenderer();
    // A copy draws its own mesh, never the original's.
    RopeRenderer(const RopeRenderer& other);

    const std::shared_ptr<Mesh>& mesh() const { return mesh_; }
    // Re-extrudes now, whether or not the rope moved.
    void rebuild();

    void onEnable() override;
    void onLateFrame() override;

  private:
    RopePath* path();
    void buildIndices(size_t rings, size_t ringSize);

    std::shared_ptr<Mesh> mesh_;
    std::vector<Vector2> circle_;  // cos, sin around one ring
    Ref<RopePath> path_;
    uint32_t builtVersion_ = 0;
    bool built_ = false;
    size_t builtRings_ = 0;
    int builtSides_ = 0;
};

}  // namespace engine
