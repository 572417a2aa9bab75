/*
 * Holds the one mesh cache that every cached model build shares.
 */
#include "scene/models/ModelCache.h"

namespace scene {

engine::GeneratedCache<engine::Mesh>& ModelCache::meshes() {
    static auto* meshes = new engine::GeneratedCache<engine::Mesh>();
    return *meshes;
}

}  // namespace scene
