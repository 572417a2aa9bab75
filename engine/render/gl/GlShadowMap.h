#pragma once

#include <cstdint>

namespace engine {

// The directional light's depth map: a square depth texture compared in the shader
// (sampler2DShadow with linear filtering, so each tap is a 2x2 comparison). Made on first use
// at the asked size and again when the size changes.
class GlShadowMap {
  public:
    GlShadowMap() = default;
    ~GlShadowMap();
    GlShadowMap(const GlShadowMap&) = delete;
    GlShadowMap& operator=(const GlShadowMap&) = delete;

    // Binds the map's framebuffer and viewport, cleared to the far plane, with the scissor
    // keeping draws off its outermost texels (see kMeshFragmentBody). False (logged once) when
    // this GL cannot render to a depth texture.
    bool begin(int size);
    void release();

    uint32_t texture() const { return texture_; }
    int size() const { return size_; }

  private:
    bool create(int size);

    uint32_t texture_ = 0;
    uint32_t framebuffer_ = 0;
    int size_ = 0;
    bool failed_ = false;
};

}  // namespace engine
