#pragma once

#include <cstdint>

#include "engine/render/gl/GlProgram.h"

namespace engine {

// The glow pass. The scene draws into an offscreen target with two colour outputs (the
// picture and what glows in it) and a depth buffer, multisampled like the window when asked.
// finish() resolves them, takes the glow down to a quarter of the screen and halves it
// twice more, and writes the picture plus the three levels into the real framebuffer.
// Targets follow the screen size; everything is made on first use.
class GlPostChain {
  public:
    static constexpr int kLevels = 3;

    GlPostChain() = default;
    ~GlPostChain();
    GlPostChain(const GlPostChain&) = delete;
    GlPostChain& operator=(const GlPostChain&) = delete;

    // Needs a current context.
    bool init();
    void release();

    // Binds the scene target, cleared. False (logged once) when this GL cannot make it.
    bool begin(int width, int height, int samples);
    // Draws the finished frame into `target` (viewport: the whole screen); returns the number
    // of draw calls it took.
    int finish(uint32_t target, float strength);

  private:
    bool create(int width, int height, int samples);
    void destroyTargets();
    void drawFullScreen();

    GlProgram down_;
    GlProgram composite_;
    int downSource_ = -1, downTexel_ = -1;
    int compositeScene_ = -1, compositeStrength_ = -1;
    int compositeBloom_[kLevels] = {-1, -1, -1};
    uint32_t vao_ = 0;

    // With multisampling: sceneFbo_ holds renderbuffers and resolveFbo_ the two textures;
    // without, sceneFbo_ holds the textures and resolveFbo_ stays 0.
    uint32_t sceneFbo_ = 0;
    uint32_t resolveFbo_ = 0;
    uint32_t renderbuffers_[3] = {};
    uint32_t colorTexture_ = 0;
    uint32_t glowTexture_ = 0;
    uint32_t levelTexture_[kLevels] = {};
    uint32_t levelFbo_[kLevels] = {};
    int levelWidth_[kLevels] = {};
    int levelHeight_[kLevels] = {};
    int width_ = 0;
    int height_ = 0;
    int samples_ = -1;
    bool failed_ = false;
};

}  // namespace engine
