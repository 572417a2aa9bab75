#pragma once

#include <cstddef>
#include <memory>
#include <tuple>
#include <type_traits>

#include "engine/core/GeneratedCache.h"
#include "engine/math/Color.h"
#include "engine/render/Mesh.h"

namespace scene {

// Built models by their parameters: the models never change after they are built, so every
// level build after the first takes them from here instead of generating them again. Keys
// hold the parameters' exact bits and cost no heap, so finding a model allocates nothing.
class ModelCache {
  public:
    ModelCache() = delete;

    using Values = engine::GeneratedCache<engine::Mesh>::Key;
    struct Key {
        const char* kind;
        Values values{};
    };

    // Every value that shapes a model goes into its key (numbers, switches and colours, a
    // colour all four channels): two models that differ anywhere must not meet in the cache. A
    // key with more values than the cache keeps does not compile, rather than lose the ones
    // past the end.
    template <typename... Parts>
    static Key keyOf(const char* kind, const Parts&... parts) {
        static_assert((std::size_t{0} + ... + placesOf<Parts>()) <= std::tuple_size_v<Values>,
                      "more model parameters than a cache key holds: widen GeneratedCache::Key");
        Key key{kind};
        std::size_t at = 0;
        (put(key.values, at, parts), ...);
        return key;
    }

    template <typename Build>
    static std::shared_ptr<engine::Mesh> cached(const Key& key, Build build) {
        return meshes().get(key.kind, key.values, build);
    }

    template <typename Build>
    static std::shared_ptr<engine::Mesh> cached(const char* kind, Build build) {
        return cached(Key{kind}, build);
    }

  private:
    template <typename Part>
    static constexpr std::size_t placesOf() {
        return std::is_same_v<Part, engine::Color> ? 4 : 1;
    }
    static void put(Values& values, std::size_t& at, const engine::Color& c) {
        values[at++] = c.r;
        values[at++] = c.g;
        values[at++] = c.b;
        values[at++] = c.a;
    }
    template <typename Number>
    static void put(Values& values, std::size_t& at, Number value) {
        static_assert(std::is_arithmetic_v<Number>, "a model key holds numbers and colours");
        values[at++] = static_cast<float>(value);
    }

    static engine::GeneratedCache<engine::Mesh>& meshes();
};

}  // namespace scene
