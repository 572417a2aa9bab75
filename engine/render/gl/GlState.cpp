/*
 * Filters out redundant GL calls by comparing requests with one shared record, known. For tracked
 * state a setter compares, stores the new value and calls GL, or returns early when nothing
 * differs. The record holds only while that state is changed through these setters; a direct GL
 * call leaves it stale until forget() resets it. There is a single record for the process, so it
 * describes one context at a time.
 */
#include "engine/render/gl/GlState.h"

#include <GLES3/gl3.h>

namespace engine {

namespace {
// Values no call sets: the first call of each kind after forget() goes through.
constexpr uint32_t kUnknown = 0xFFFFFFFFu;
constexpr int kCapabilities = 5;
constexpr GLenum kCapability[kCapabilities] = {GL_BLEND, GL_CULL_FACE, GL_DEPTH_TEST,
                                               GL_SCISSOR_TEST, GL_POLYGON_OFFSET_FILL};

// Switches are stored as 0 or 1 in 32-bit slots, which leaves room for kUnknown as a third value.
struct Known {
    uint32_t enabled[kCapabilities];
    uint32_t cullFace, frontFace, depthMask, depthFunc, colorMask;
    uint32_t blend[4];
    uint32_t program, vertexArray, arrayBuffer, framebuffer, activeUnit;
    uint32_t texture[GlState::kUnits];
    int viewport[4];
};

Known unknown() {
    // k starts uninitialised, so its fields all have to be filled below; a field added to Known
    // needs a line here too.
    Known k;
    for (uint32_t& e : k.enabled) {
        e = kUnknown;
    }
    k.cullFace = k.frontFace = k.depthMask = k.depthFunc = k.colorMask = kUnknown;
    for (uint32_t& b : k.blend) {
        b = kUnknown;
    }
    k.program = k.vertexArray = k.arrayBuffer = k.framebuffer = k.activeUnit = kUnknown;
    for (uint32_t& t : k.texture) {
        t = kUnknown;
    }
    // A valid viewport has no negative width or height, so -1 matches no real request.
    k.viewport[0] = k.viewport[1] = k.viewport[2] = k.viewport[3] = -1;
    return k;
}

Known known = unknown();

// True when the value changed (and is now known).
bool change(uint32_t& slot, uint32_t value) {
    if (slot == value) {
        return false;
    }
    slot = value;
    return true;
}
}  // namespace

void GlState::enable(uint32_t capability, bool on) {
    for (int i = 0; i < kCapabilities; ++i) {
        if (kCapability[i] != capability) {
            continue;
        }
        if (change(known.enabled[i], on ? 1u : 0u)) {
            on ? glEnable(capability) : glDisable(capability);
        }
        return;
    }
    // A capability outside the table goes straight to GL and is not recorded.
    on ? glEnable(capability) : glDisable(capability);
}

void GlState::cullFace(uint32_t face) {
    if (change(known.cullFace, face)) {
        glCullFace(face);
    }
}

void GlState::frontFace(uint32_t winding) {
    if (change(known.frontFace, winding)) {
        glFrontFace(winding);
    }
}

void GlState::depthMask(bool write) {
    if (change(known.depthMask, write ? 1u : 0u)) {
        glDepthMask(write ? GL_TRUE : GL_FALSE);
    }
}

void GlState::depthFunc(uint32_t func) {
    if (change(known.depthFunc, func)) {
        glDepthFunc(func);
    }
}

void GlState::blendFunc(uint32_t sourceRgb, uint32_t destRgb, uint32_t sourceAlpha,
                        uint32_t destAlpha) {
    uint32_t* b = known.blend;
    // The four factors travel in one GL call, so a difference in one of them resends them all.
    if (b[0] == sourceRgb && b[1] == destRgb && b[2] == sourceAlpha && b[3] == destAlpha) {
        return;
    }
    b[0] = sourceRgb;
    b[1] = destRgb;
    b[2] = sourceAlpha;
    b[3] = destAlpha;
    glBlendFuncSeparate(sourceRgb, destRgb, sourceAlpha, destAlpha);
}

void GlState::colorMask(bool write) {
    if (change(known.colorMask, write ? 1u : 0u)) {
        const GLboolean w = write ? GL_TRUE : GL_FALSE;
        glColorMask(w, w, w, w);
    }
}

void GlState::useProgram(uint32_t program) {
    if (change(known.program, program)) {
        glUseProgram(program);
    }
}

void GlState::bindVertexArray(uint32_t vertexArray) {
    if (change(known.vertexArray, vertexArray)) {
        glBindVertexArray(vertexArray);
    }
}

void GlState::bindArrayBuffer(uint32_t buffer) {
    if (change(known.arrayBuffer, buffer)) {
        glBindBuffer(GL_ARRAY_BUFFER, buffer);
    }
}

void GlState::bindTexture(int unit, uint32_t texture) {
    const auto u = static_cast<uint32_t>(unit);
    if (unit < 0 || unit >= kUnits) {
        // A unit outside the tracked range is bound directly. The active unit is then marked
        // unknown, so the next tracked bind that changes a texture selects its own unit again.
        glActiveTexture(GL_TEXTURE0 + u);
        glBindTexture(GL_TEXTURE_2D, texture);
        known.activeUnit = kUnknown;
        return;
    }
    if (known.texture[unit] == texture) {
        return;
    }
    // glBindTexture acts on the active unit, so the unit is selected first. After a bind on unit
    // 2, a new texture on unit 0 takes both calls, and another new one on unit 0 only the bind.
    if (change(known.activeUnit, u)) {
        glActiveTexture(GL_TEXTURE0 + u);
    }
    known.texture[unit] = texture;
    glBindTexture(GL_TEXTURE_2D, texture);
}

void GlState::bindFramebuffer(uint32_t framebuffer) {
    if (change(known.framebuffer, framebuffer)) {
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    }
}

void GlState::viewport(int x, int y, int width, int height) {
    int* v = known.viewport;
    if (v[0] == x && v[1] == y && v[2] == width && v[3] == height) {
        return;
    }
    v[0] = x;
    v[1] = y;
    v[2] = width;
    v[3] = height;
    glViewport(x, y, width, height);
}

void GlState::forget() {
    known = unknown();
}

}  // namespace engine
