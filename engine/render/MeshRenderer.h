#pragma once

#include "engine/core/Handle.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"

namespace engine {

// Draws the mesh of the MeshFilter on the same object with its materials.
class MeshRenderer : public Renderer {
  public:
    const Mesh* drawMesh() const override;

  private:
    // The filter found last; looked up again when it is gone, so adding a filter later works.
    mutable Ref<MeshFilter> filter_;
};

}  // namespace engine
