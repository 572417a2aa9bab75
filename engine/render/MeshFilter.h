#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/render/Mesh.h"

namespace engine {

// Which mesh the MeshRenderer on the same object draws. Copies of the object share the mesh;
// drawing only reads it, so a mesh several objects share may be handed out const.
class MeshFilter : public Component {
  public:
    std::shared_ptr<const Mesh> mesh;
};

}  // namespace engine
