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
    // A vertex array of the mesh whose instance attributes point at one place in the frame's
    // instance buffer.
    struct InstanceArray {
        uint32_t vao = 0;
        size_t offset = 0;  // bytes into the instance buffer
        uint64_t lastUsed = 0;
    };
    // A mesh drawn at a few places in the instance buffer a frame (one batch per material, the
    // shadow map's) keeps a vertex array for each, so that a steady scene points no attribute
    // from one frame to the next.
    static constexpr int kInstanceArrays = 16;

    struct Entry {
        uint32_t vao = 0;  // the first of arrays
        uint32_t vbo = 0;
        uint32_t ibo = 0;
        uint32_t version = 0;
        size_t vertexCapacity = 0;
        size_t indexCapacity = 0;
        std::vector<Range> ranges;
        InstanceArray arrays[kInstanceArrays];
        uint64_t lastUsedFrame = 0;
        HandleId mesh;
    };

    // Interleaved: position, normal, uv, colour, occlusion.
    static constexpr int kFloatsPerVertex = 13;
    // Attribute locations from here on take per-instance data (see GlRenderer).
    static constexpr int kFirstInstanceAttribute = 5;
    static constexpr int kInstanceAttributes = 9;  // four floats each, one after the other
    static constexpr int kInstanceStride = kInstanceAttributes * 4 * sizeof(float);

    GlMeshCache() = default;
    ~GlMeshCache();
    GlMeshCache(const GlMeshCache&) = delete;
    GlMeshCache& operator=(const GlMeshCache&) = delete;

    // The uploaded copy of mesh, current as of this call.
    Entry& get(const Mesh& mesh, uint64_t frame);
    // Binds a vertex array of entry whose instance attributes read `buffer` from byte `offset`
    // on: one already pointed there, else the one used longest ago, pointed anew. Returns
    // whether attributes had to be pointed.
    bool bindWithInstances(Entry& entry, uint32_t buffer, size_t offset);
    // Frees copies of destroyed meshes and of those unused for idleFrames.
    void collect(uint64_t frame, uint64_t idleFrames);
    // Frees everything (while the context is still current).
    void release();

    int uploadsThisFrame() const { return uploads_; }
    void resetCounters() { uploads_ = 0; }
    size_t size() const { return entries_.size(); }

  private:
    void upload(const Mesh& mesh, Entry& entry);
    // The mesh's own attributes and index buffer, into a new vertex array (left bound).
    static uint32_t makeVertexArray(const Entry& entry);
    static void destroy(Entry& entry);
    static uint64_t key(HandleId id) {
        return (static_cast<uint64_t>(id.generation) << 32) | id.index;
    }

    std::unordered_map<uint64_t, Entry> entries_;
    std::vector<float> vertices_;    // upload scratch
    std::vector<uint32_t> indices_;  // upload scratch
    std::vector<uint64_t> doomed_;   // collect scratch
    int uploads_ = 0;
    uint64_t binds_ = 0;  // orders the instance arrays' use
    bool warnedBadIndex_ = false;
};

}  // namespace engine
