#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/Handle.h"

namespace engine {

class Mesh;

// GPU copies of meshes: one vertex array, vertex buffer and index buffer per mesh, uploaded
// on first use and again whenever Mesh::version() moves. Keyed by the mesh's handle, so a new
// mesh at a freed address never inherits an old upload. Copies of meshes that are gone (or
// not drawn for a while) are freed by collect().
class GlMeshCache {
  public:
    // One sub-mesh's part of the index buffer.
    struct Range {
        uint32_t first = 0;  // index offset
        uint32_t count = 0;
    };
    struct Entry {
        uint32_t vao = 0;
        uint32_t vbo = 0;
        uint32_t ibo = 0;
        uint32_t version = 0;
        size_t vertexCapacity = 0;
        size_t indexCapacity = 0;
        std::vector<Range> ranges;
        uint64_t lastUsedFrame = 0;
        HandleId mesh;
    };

    // Interleaved: position, normal, uv, colour, occlusion.
    static constexpr int kFloatsPerVertex = 13;
    // Attribute locations from here on take per-instance data (see GlRenderer).
    static constexpr int kFirstInstanceAttribute = 5;
    static constexpr int kInstanceAttributes = 9;

    GlMeshCache() = default;
    ~GlMeshCache();
    GlMeshCache(const GlMeshCache&) = delete;
    GlMeshCache& operator=(const GlMeshCache&) = delete;

    // The uploaded copy of mesh, current as of this call.
    const Entry& get(const Mesh& mesh, uint64_t frame);
    // Frees copies of destroyed meshes and of those unused for idleFrames.
    void collect(uint64_t frame, uint64_t idleFrames);
    // Frees everything (while the context is still current).
    void release();

    int uploadsThisFrame() const { return uploads_; }
    void resetCounters() { uploads_ = 0; }
    size_t size() const { return entries_.size(); }

  private:
    void upload(const Mesh& mesh, Entry& entry);
    static void destroy(Entry& entry);
    static uint64_t key(HandleId id) {
        return (static_cast<uint64_t>(id.generation) << 32) | id.index;
    }

    std::unordered_map<uint64_t, Entry> entries_;
    std::vector<float> vertices_;    // upload scratch
    std::vector<uint32_t> indices_;  // upload scratch
    std::vector<uint64_t> doomed_;   // collect scratch
    int uploads_ = 0;
    bool warnedBadIndex_ = false;
};

}  // namespace engine
