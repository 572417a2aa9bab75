/*
 * Packs a mesh's separate attribute arrays into one interleaved vertex buffer and its sub-meshes
 * into one index buffer, and keeps the vertex arrays that read them. A draw first calls get(),
 * which uploads if the mesh's version moved, then bindWithInstances() on the entry it returned.
 * The vertex arrays of an entry share its two buffers and differ only in where their instance
 * attributes point, so one upload serves them all. collect() must be given the same frame counter
 * as get().
 */
#include "engine/render/gl/GlMeshCache.h"

#include <GLES3/gl3.h>

#include <cstdint>

#include "engine/core/Log.h"
#include "engine/render/Mesh.h"
#include "engine/render/gl/GlState.h"

namespace engine {

namespace {
// 13 floats of 4 bytes make 52; the order of the floats in upload() must match the offsets in
// makeVertexArray().
constexpr GLsizei kStride = GlMeshCache::kFloatsPerVertex * sizeof(float);

const void* offsetOf(int floats) {
    return reinterpret_cast<const void*>(static_cast<uintptr_t>(floats) * sizeof(float));
}
}  // namespace

// After an explicit release() the map is empty, so this makes no GL calls.
GlMeshCache::~GlMeshCache() {
    release();
}

GlMeshCache::Entry& GlMeshCache::get(const Mesh& mesh, uint64_t frame) {
    Entry& entry = entries_[key(mesh.handleId())];
    entry.lastUsedFrame = frame;
    // A vao of 0 marks an entry the lookup has just made; the version alone would not do, since a
    // mesh at version 0 equals the default. The returned reference survives later insertions,
    // until collect() or release() frees the entry.
    if (entry.vao == 0 || entry.version != mesh.version()) {
        entry.mesh = mesh.handleId();
        upload(mesh, entry);
    }
    return entry;
}

void GlMeshCache::upload(const Mesh& mesh, Entry& entry) {
    ++uploads_;
    if (entry.vao == 0) {
        glGenBuffers(1, &entry.vbo);
        glGenBuffers(1, &entry.ibo);
        entry.vao = makeVertexArray(entry);
        entry.arrays[0].vao = entry.vao;
        // Offset 0 is a real place in the instance buffer, so the default would match in
        // bindWithInstances() and draw with attributes never pointed.
        entry.arrays[0].offset = SIZE_MAX;  // its instance attributes point nowhere yet
    } else {
        // The index buffer binding belongs to the vertex array and comes back with it; the array
        // buffer binding does not, so it is set separately.
        GlState::bindVertexArray(entry.vao);
        GlState::bindArrayBuffer(entry.vbo);
    }
    entry.version = mesh.version();

    const size_t count = mesh.vertexCount();
    // An array whose length is not the vertex count is left out whole, and each vertex takes the
    // default below.
    const bool hasNormals = mesh.normals.size() == count;
    const bool hasUv = mesh.uv0.size() == count;
    const bool hasColors = mesh.colors.size() == count;
    const bool hasOcclusion = mesh.occlusion.size() == count;
    vertices_.resize(count * kFloatsPerVertex);
    float* out = vertices_.data();
    for (size_t i = 0; i < count; ++i) {
        const Vector3& p = mesh.positions[i];
        const Vector3 n = hasNormals ? mesh.normals[i] : Vector3::up();
        const Vector2 uv = hasUv ? mesh.uv0[i] : Vector2{};
        const Color c = hasColors ? mesh.colors[i] : Color::white();
        const float ao = hasOcclusion ? mesh.occlusion[i] : 1.0f;
        const float v[kFloatsPerVertex] = {p.x,  p.y, p.z, n.x, n.y, n.z, uv.x,
                                           uv.y, c.r, c.g, c.b, c.a, ao};
        for (float f : v) {
            *out++ = f;
        }
    }

    indices_.clear();
    entry.ranges.resize(mesh.subMeshes.size());
    for (size_t s = 0; s < mesh.subMeshes.size(); ++s) {
        const std::vector<uint32_t>& source = mesh.subMeshes[s].indices;
        entry.ranges[s].first = static_cast<uint32_t>(indices_.size());
        // Leftover indices that make no whole triangle are dropped: 8 give 6.
        const size_t whole = source.size() - source.size() % 3;
        for (size_t i = 0; i < whole; ++i) {
            uint32_t index = source[i];
            // An index past the vertices would read outside the buffer on some drivers.
            if (index >= count) {
                if (!warnedBadIndex_) {
                    Log::warning("mesh " + mesh.name + " has indices past its vertices");
                    warnedBadIndex_ = true;
                }
                index = 0;
            }
            indices_.push_back(index);
        }
        entry.ranges[s].count = static_cast<uint32_t>(whole);
    }

    const auto vertexBytes = static_cast<GLsizeiptr>(vertices_.size() * sizeof(float));
    // Storage is kept while the data fits: after 100 vertices, 80 go into the same buffer and the
    // capacity stays 100, while 120 allocate anew.
    if (count > entry.vertexCapacity || count == 0) {
        glBufferData(GL_ARRAY_BUFFER, vertexBytes, vertices_.data(), GL_STATIC_DRAW);
        entry.vertexCapacity = count;
    } else {
        glBufferSubData(GL_ARRAY_BUFFER, 0, vertexBytes, vertices_.data());
    }
    const auto indexBytes = static_cast<GLsizeiptr>(indices_.size() * sizeof(uint32_t));
    if (indices_.size() > entry.indexCapacity || indices_.empty()) {
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, indexBytes, indices_.data(), GL_STATIC_DRAW);
        entry.indexCapacity = indices_.size();
    } else {
        glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, indexBytes, indices_.data());
    }
    // Unbound so that a later index buffer binding cannot change this vertex array.
    GlState::bindVertexArray(0);
}

uint32_t GlMeshCache::makeVertexArray(const Entry& entry) {
    uint32_t vao = 0;
    glGenVertexArrays(1, &vao);
    GlState::bindVertexArray(vao);
    // glVertexAttribPointer records the buffer bound when it is called, so this must come before
    // the pointers below.
    GlState::bindArrayBuffer(entry.vbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, entry.ibo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, kStride, offsetOf(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, kStride, offsetOf(3));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, kStride, offsetOf(6));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, kStride, offsetOf(8));
    glEnableVertexAttribArray(4);
    glVertexAttribPointer(4, 1, GL_FLOAT, GL_FALSE, kStride, offsetOf(12));
    // Locations 5 to 13 step once per instance; their pointers are left to bindWithInstances().
    for (int i = 0; i < kInstanceAttributes; ++i) {
        const auto location = static_cast<GLuint>(kFirstInstanceAttribute + i);
        glEnableVertexAttribArray(location);
        glVertexAttribDivisor(location, 1);
    }
    return vao;
}

// Matches by offset alone, so an entry needs the same `buffer` on every call. After an upload the
// first 15 offsets take arrays 1 to 15, the sixteenth takes arrays[0], whose lastUsed is still 0,
// and the next new one replaces the array bound longest ago.
bool GlMeshCache::bindWithInstances(Entry& entry, uint32_t buffer, size_t offset) {
    ++binds_;
    InstanceArray* pick = &entry.arrays[0];
    for (InstanceArray& a : entry.arrays) {
        if (a.vao != 0 && a.offset == offset) {
            a.lastUsed = binds_;
            GlState::bindVertexArray(a.vao);
            return false;
        }
        // An unmade array is free; else the one used longest ago gives way.
        if (pick->vao != 0 && (a.vao == 0 || a.lastUsed < pick->lastUsed)) {
            pick = &a;
        }
    }
    if (pick->vao == 0) {
        pick->vao = makeVertexArray(entry);
    } else {
        GlState::bindVertexArray(pick->vao);
    }
    pick->offset = offset;
    pick->lastUsed = binds_;
    GlState::bindArrayBuffer(buffer);
    for (int i = 0; i < kInstanceAttributes; ++i) {
        // With offset 144, i = 2 points location 7 at byte 176.
        const size_t at = offset + static_cast<size_t>(i) * 4 * sizeof(float);
        glVertexAttribPointer(static_cast<GLuint>(kFirstInstanceAttribute + i), 4, GL_FLOAT,
                              GL_FALSE, kInstanceStride, reinterpret_cast<const void*>(at));
    }
    return true;
}

void GlMeshCache::collect(uint64_t frame, uint64_t idleFrames) {
    doomed_.clear();
    for (auto& [k, entry] : entries_) {
        // The subtraction is unsigned, so frame must not be behind lastUsedFrame. With idleFrames
        // 60, an entry last used in frame 100 stays at 160 and goes at 161.
        if (!entry.mesh.alive() || frame - entry.lastUsedFrame > idleFrames) {
            doomed_.push_back(k);
        }
    }
    for (uint64_t k : doomed_) {
        auto it = entries_.find(k);
        destroy(it->second);
        entries_.erase(it);
    }
}

void GlMeshCache::destroy(Entry& entry) {
    if (entry.vao != 0) {
        // entry.vao is the same object as arrays[0].vao, so this loop frees it too.
        for (const InstanceArray& a : entry.arrays) {
            if (a.vao != 0) {
                glDeleteVertexArrays(1, &a.vao);
            }
        }
        glDeleteBuffers(1, &entry.vbo);
        glDeleteBuffers(1, &entry.ibo);
        GlState::forget();
    }
    entry = Entry{};
}

void GlMeshCache::release() {
    for (auto& [k, entry] : entries_) {
        destroy(entry);
    }
    entries_.clear();
}

}  // namespace engine
