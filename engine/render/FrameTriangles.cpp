#include "engine/render/FrameTriangles.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/Renderer.h"

namespace engine {

namespace {

bool onLayers(uint32_t mask, const Renderer& renderer) {
    const int layer = renderer.sceneObject().layer();
    return layer < 0 || layer > 31 || (mask & (1u << layer)) != 0;
}

// One bit per side of the clip volume the point lies beyond (-w <= x, y, z <= w). A box whose
// eight corners share a bit lies wholly beyond that side; a box across a corner of the
// volume counts as seen, as it does for the renderer.
uint32_t outcode(const Matrix4x4& m, float x, float y, float z) {
    uint32_t code = 0;
    const float w = m.at(3, 0) * x + m.at(3, 1) * y + m.at(3, 2) * z + m.at(3, 3);
    for (int axis = 0; axis < 3; ++axis) {
        const float v = m.at(axis, 0) * x + m.at(axis, 1) * y + m.at(axis, 2) * z + m.at(axis, 3);
        code |= (v > w ? 1u : 0u) << (axis * 2);
        code |= (-v > w ? 1u : 0u) << (axis * 2 + 1);
    }
    return code;
}

bool inView(const Matrix4x4& viewProjection, const Renderer& renderer, const Mesh& mesh) {
    const Matrix4x4 m = viewProjection * renderer.localToWorld();
    const Vector3 lo = mesh.bounds().min();
    const Vector3 hi = mesh.bounds().max();
    uint32_t shared = ~0u;
    for (int corner = 0; corner < 8 && shared != 0; ++corner) {
        shared &= outcode(m, (corner & 1) != 0 ? hi.x : lo.x, (corner & 2) != 0 ? hi.y : lo.y,
                          (corner & 4) != 0 ? hi.z : lo.z);
    }
    return shared == 0;
}

size_t drawnTriangles(const Renderer& renderer, const Mesh& mesh) {
    size_t count = 0;
    const size_t slots = std::min(mesh.subMeshes.size(), renderer.materialCount());
    for (size_t s = 0; s < slots; ++s) {
        if (renderer.sharedMaterials()[s] != nullptr) {
            count += mesh.subMeshes[s].indices.size() / 3;
        }
    }
    return count;
}

}  // namespace

size_t FrameTriangles::seenBy(const Camera& camera) {
    size_t count = 0;
    for (const Renderer* r : RenderRegistry::renderers()) {
        count += of(camera, *r);
    }
    return count;
}

size_t FrameTriangles::of(const Camera& camera, const Renderer& renderer) {
    const Mesh* mesh = renderer.drawMesh();
    if (mesh == nullptr || mesh->vertexCount() == 0 || !onLayers(camera.cullingMask, renderer)) {
        return 0;
    }
    const Matrix4x4 viewProjection = camera.projectionMatrix() * camera.viewMatrix();
    return inView(viewProjection, renderer, *mesh) ? drawnTriangles(renderer, *mesh) : 0;
}

}  // namespace engine
