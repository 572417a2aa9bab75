#pragma once

#include <cstdint>

namespace engine {

// The GL context's state as the renderer last set it, so that a call that would change
// nothing is not made: each GL call is a call into JavaScript in the phone build, and a frame
// sets the same few switches over and over. Everything in engine/render/gl sets the state it
// tracks through here. forget() drops what it knows (the next call of each kind goes through):
// on a new or rebuilt context, and after GL objects are deleted, since GL unbinds a deleted
// object and a new one may take its name.
class GlState {
  public:
    // GL_BLEND, GL_CULL_FACE, GL_DEPTH_TEST, GL_SCISSOR_TEST or GL_POLYGON_OFFSET_FILL.
    static void enable(uint32_t capability, bool on);
    static void cullFace(uint32_t face);
    static void frontFace(uint32_t winding);
    static void depthMask(bool write);
    static void depthFunc(uint32_t func);
    static void blendFunc(uint32_t sourceRgb, uint32_t destRgb, uint32_t sourceAlpha,
                          uint32_t destAlpha);
    static void colorMask(bool write);
    static void useProgram(uint32_t program);
    static void bindVertexArray(uint32_t vertexArray);
    static void bindArrayBuffer(uint32_t buffer);
    // A 2D texture on a unit (0 to kUnits - 1); makes that unit the active one.
    static void bindTexture(int unit, uint32_t texture);
    static void bindFramebuffer(uint32_t framebuffer);
    static void viewport(int x, int y, int width, int height);
    static void forget();

    static constexpr int kUnits = 4;
};

}  // namespace engine
