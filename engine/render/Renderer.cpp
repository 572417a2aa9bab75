/*
 * Manages a renderer's material slots and works out its placement in the world. materials_ and
 * owned_ run in parallel, so whatever resizes one must resize the other; a slot marked 0 is
 * shared, and material() clones it on first request and marks it 1. bounds() combines drawMesh(),
 * the mesh's stored box and localToWorld().
 */
#include "engine/render/Renderer.h"

#include <utility>

#include "engine/core/Transform.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderRegistry.h"

namespace engine {

namespace {
// The getters return references, so an empty answer needs an object that outlives the call.
const std::shared_ptr<Material>& noMaterial() {
    static const std::shared_ptr<Material> none;
    return none;
}
}  // namespace

Renderer::Renderer(const Renderer& other)
    : Component(other),
      castShadows(other.castShadows),
      receiveShadows(other.receiveShadows),
      useLightProbes(other.useLightProbes),
      useReflectionProbes(other.useReflectionProbes),
      sortingOrder(other.sortingOrder),
      materials_(other.materials_),
      owned_(other.materials_.size(), 0),
      overrides_(other.overrides_) {}

void Renderer::setSharedMaterials(std::span<const std::shared_ptr<Material>> materials) {
    materials_.assign(materials.begin(), materials.end());
    owned_.assign(materials_.size(), 0);
}

const std::shared_ptr<Material>& Renderer::sharedMaterial(size_t index) const {
    return index < materials_.size() ? materials_[index] : noMaterial();
}

void Renderer::setSharedMaterial(size_t index, std::shared_ptr<Material> material) {
    if (index >= materials_.size()) {
        materials_.resize(index + 1);
        owned_.resize(index + 1, 0);
    }
    materials_[index] = std::move(material);
    // The slot now holds the caller's material, so the next material() call clones it even if an
    // owned copy was here before.
    owned_[index] = 0;
}

const std::shared_ptr<Material>& Renderer::material(size_t index) {
    if (index >= materials_.size() || materials_[index] == nullptr) {
        return noMaterial();
    }
    if (owned_[index] == 0) {
        materials_[index] = materials_[index]->clone();
        owned_[index] = 1;
    }
    return materials_[index];
}

bool Renderer::ownsMaterial(size_t index) const {
    return index < owned_.size() && owned_[index] != 0;
}

Matrix4x4 Renderer::localToWorld() const {
    Matrix4x4 m = Matrix4x4::identity();
    for (const Transform* t = &transform(); t != nullptr; t = t->parent()) {
        // Each parent multiplies on the left, so a point goes through the object's own transform
        // first and the root's last.
        m = Matrix4x4::trs(t->localPosition(), t->localRotation(), t->localScale()) * m;
    }
    return m;
}

Bounds Renderer::bounds() const {
    const Mesh* mesh = drawMesh();
    if (mesh == nullptr) {
        return Bounds{transform().position(), Vector3::zero()};
    }
    const Bounds& local = mesh->bounds();
    const Matrix4x4 m = localToWorld();
    Bounds world = Bounds::empty();
    const Vector3 lo = local.min();
    const Vector3 hi = local.max();
    // Each bit of corner picks hi or lo on one axis: corner 5 (binary 101) is hi.x, lo.y, hi.z.
    // All eight are needed, because a rotation can make any of them the outermost.
    for (int corner = 0; corner < 8; ++corner) {
        const Vector3 p{(corner & 1) != 0 ? hi.x : lo.x, (corner & 2) != 0 ? hi.y : lo.y,
                        (corner & 4) != 0 ? hi.z : lo.z};
        world.encapsulate(m.multiplyPoint3x4(p));
    }
    return world;
}

void Renderer::onEnable() {
    RenderRegistry::add(*this);
}

void Renderer::onDisable() {
    RenderRegistry::remove(*this);
}

}  // namespace engine
