#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

// Offsets added to a mesh's vertices in proportion to the shape's weight (0..100).
struct BlendShape {
    std::string name;
    std::vector<Vector3> deltaPositions;  // one per vertex
    std::vector<Vector3> deltaNormals;    // one per vertex, or empty
};

// Triangles drawn with one material: three indices per triangle into the vertex arrays.
struct SubMesh {
    std::vector<uint32_t> indices;
};

// Geometry that renderers draw. Shared by every renderer that refers to it (hold it by
// std::shared_ptr); code that edits the arrays calls markChanged() so the GPU copy follows.
class Mesh : public Tracked {
  public:
    std::string name;
    std::vector<Vector3> positions;
    std::vector<Vector3> normals;  // empty or one per vertex
    std::vector<Vector2> uv0;      // empty or one per vertex
    std::vector<Color> colors;     // empty or one per vertex
    // Baked ambient occlusion, empty or one per vertex: 1 open, lower where faces meet (a
    // wall on the ground, a roof on its walls). Lit shaders darken the ambient light by it.
    std::vector<float> occlusion;
    std::vector<SubMesh> subMeshes;
    std::vector<BlendShape> blendShapes;
    // The mesh is a closed box that fills its bounds: on screen it covers its bounds' shape,
    // which the renderer uses to leave out what such a box hides (the sky behind the ground).
    bool solidBox = false;

    size_t vertexCount() const { return positions.size(); }
    size_t triangleCount() const;
    // Smooth normals: each vertex gets the normalised sum of the unit face normals of the
    // triangles that use it (a face normal is cross(b - a, c - a): clockwise seen from the front).
    void recalculateNormals();
    void recalculateBounds();
    const Bounds& bounds() const { return bounds_; }
    // -1 when the mesh has no shape of that name.
    int blendShapeIndex(std::string_view shapeName) const;
    void clear();

    // Bumped by markChanged(); a renderer re-uploads when it differs from what it uploaded.
    uint32_t version() const { return version_; }
    void markChanged() { ++version_; }

  private:
    Bounds bounds_;
    uint32_t version_ = 0;
};

}  // namespace engine
