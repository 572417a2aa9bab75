#pragma once

#include <cstddef>

namespace engine {

class Camera;
class Renderer;

// The triangles one camera's main pass draws: every listed renderer on the camera's layers
// whose box reaches into its view, each sub-mesh that has a material. The same renderers the
// GL backend keeps after culling, counted without a GL context, so the headless tests and
// the benches hold scenes to a triangle budget. Shadow-map and UI triangles are not counted.
class FrameTriangles {
  public:
    static size_t seenBy(const Camera& camera);
    // The share of one renderer: 0 when it is culled or off the camera's layers.
    static size_t of(const Camera& camera, const Renderer& renderer);
};

}  // namespace engine
