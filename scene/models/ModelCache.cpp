#include "scene/models/ModelCache.h"

namespace scene {

engine::GeneratedCache<engine::Mesh>& ModelCache::meshes() {
    static auto* meshes = new engine::GeneratedCache<engine::Mesh>();
    return *meshes;
}

ModelCache::Key ModelCache::keyOf(const char* kind, std::initializer_list<float> values) {
    Key key{kind};
    size_t i = 0;
    for (float v : values) {
        if (i < key.values.size()) {
            key.values[i++] = v;
        }
    }
    return key;
}

}  // namespace scene
