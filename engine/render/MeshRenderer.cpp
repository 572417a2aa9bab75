/*
 * Finds the mesh to draw through a remembered MeshFilter.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/SceneObject.h"

namespace engine {

const Mesh* MeshRenderer::drawMesh() const {
    MeshFilter* filter = filter_.get();
    // In a copied renderer filter_ may still refer to the original object's filter.
    if (filter == nullptr || &filter->sceneObject() != &sceneObject()) {
        filter = sceneObject().component<MeshFilter>();
        filter_ = filter;
    }
    return filter != nullptr ? filter->mesh.get() : nullptr;
}

}  // namespace engine
