#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SmallObjectPool.h"
#include "engine/math/Bounds.h"
#include "engine/math/Matrix4x4.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialOverrides.h"

namespace engine {

class Mesh;

// What every drawn mesh has: one material per sub-mesh (slot i draws sub-mesh i), per-renderer
// overrides, and the lighting switches. Listed in RenderRegistry while active and enabled.
//
// Materials are shared assets. material(i) gives this renderer its own copy of slot i the
// first time it is asked (later calls return the same copy), so changing it leaves the asset
// and every other renderer alone; from then on the slot holds that copy. Overrides do the
// same for a few values without a copy, which is what per-frame code should use.
class Renderer : public Component {
  public:
    bool castShadows = true;
    bool receiveShadows = true;
    bool useLightProbes = true;
    bool useReflectionProbes = true;
    // Within one render queue, lower orders draw first.
    int sortingOrder = 0;

    Renderer() = default;
    // A copy lists the same materials, its instances included, but owns none of them: asking
    // the copy for material(i) makes a copy of its own.
    Renderer(const Renderer& other);

    size_t materialCount() const { return materials_.size(); }
    // Pooled: the lists of a torn-down level serve the next one.
    using MaterialList =
        std::vector<std::shared_ptr<Material>, PoolAllocator<std::shared_ptr<Material>>>;
    const MaterialList& sharedMaterials() const { return materials_; }
    // Replaces the list; keeps the vector's capacity, so rewriting it each frame is free.
    void setSharedMaterials(std::span<const std::shared_ptr<Material>> materials);
    // Slot 0, or nullptr without materials.
    const std::shared_ptr<Material>& sharedMaterial() const { return sharedMaterial(0); }
    const std::shared_ptr<Material>& sharedMaterial(size_t index) const;
    void setSharedMaterial(std::shared_ptr<Material> material) {
        setSharedMaterial(0, std::move(material));
    }
    // Grows the list when index is past its end (new slots empty).
    void setSharedMaterial(size_t index, std::shared_ptr<Material> material);

    // This renderer's own copy of slot index (see above); nullptr for an empty slot.
    const std::shared_ptr<Material>& material() { return material(0); }
    const std::shared_ptr<Material>& material(size_t index);
    // Whether slot index holds a copy made by material(index).
    bool ownsMaterial(size_t index) const;

    // Property-block style access: read the block, change it, write it back.
    void getOverrides(MaterialOverrides& out) const { out = overrides_; }
    void setOverrides(const MaterialOverrides& overrides) { overrides_ = overrides; }
    const MaterialOverrides& overrides() const { return overrides_; }
    MaterialOverrides& overrides() { return overrides_; }

    // The geometry to draw this frame (for a skinned renderer, with its blend shapes applied),
    // or nullptr.
    virtual const Mesh* drawMesh() const = 0;
    // Local to world, composed up the parents (exact under non-uniform parent scales).
    Matrix4x4 localToWorld() const;
    // World-space box around drawMesh(); a point at the object's position without a mesh.
    Bounds bounds() const;

    void onEnable() override;
    void onDisable() override;

  private:
    MaterialList materials_;
    std::vector<uint8_t, PoolAllocator<uint8_t>>
        owned_;  // per slot: 1 when material(i) made that copy
    MaterialOverrides overrides_;
};

}  // namespace engine
