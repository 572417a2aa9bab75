#pragma once

#include <initializer_list>
#include <memory>

#include "engine/core/GeneratedCache.h"
#include "engine/render/Mesh.h"

namespace scene {

// Built models by their parameters: the models never change after they are built, so every
// level build after the first takes them from here instead of generating them again. Keys
// hold the parameters' exact bits and cost no heap, so finding a model allocates nothing.
class ModelCache {
  public:
    ModelCache() = delete;

    struct Key {
        const char* kind;
        engine::GeneratedCache<engine::Mesh>::Key values{};
    };

    static Key keyOf(const char* kind, std::initializer_list<float> values);

    template <typename Build>
    static std::shared_ptr<engine::Mesh> cached(const Key& key, Build build) {
        return meshes().get(key.kind, key.values, build);
    }

    template <typename Build>
    static std::shared_ptr<engine::Mesh> cached(const char* kind, Build build) {
        return cached(Key{kind}, build);
    }

  private:
    static engine::GeneratedCache<engine::Mesh>& meshes();
};

}  // namespace scene
