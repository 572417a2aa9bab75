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
    // A run of path points that stays within this distance (local units) of the straight
    // line between its ends has rings only at its ends: a straight stretch is one segment, a
    // bend keeps its rings. 0 gives every point a ring.
    float straightTolerance = 0.0f;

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
    // The path points that get a ring, into kept_.
    void keepRings(const std::vector<Vector3>& points);
    // Whether the points between `from` and `to` lie within straightTolerance of their line.
    bool withinTolerance(const std::vector<Vector3>& points, size_t from, size_t to) const;
    void buildIndices(size_t rings, size_t ringSize);

    std::shared_ptr<Mesh> mesh_;
    std::vector<Vector2> circle_;  // cos, sin around one ring
    std::vector<size_t> kept_;     // the path points with a ring, first to last
    Ref<RopePath> path_;
    uint32_t builtVersion_ = 0;
    bool built_ = false;
    size_t builtRings_ = 0;
    int builtSides_ = 0;
};

}  // namespace engine
