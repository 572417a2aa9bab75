#pragma once

#include <cstdint>

#include "engine/render/gl/GlProgram.h"

namespace engine {

// The glow pass, after the scene is drawn into the framebuffer: the frame is copied (and so
// resolved, when multisampled) into a texture, its bright parts are taken down to a quarter
// of the screen and halved twice more, the smaller levels are added up into the largest
// one, and that one is added back onto the framebuffer (one lookup a screen pixel). The scene's own
// drawing is left as it is, multisampling and all; by night only what glows (lit windows, lamps,
// running lights, sparks, the moon) is bright enough. Targets follow the screen size; everything is
// made on first use.
class GlPostChain {
  public:
    static constexpr int kLevels = 3;
    // Graded colours brighter than this glow (0..1, by the brightest channel).
    static constexpr float kThreshold = 0.72f;

    GlPostChain() = default;
    ~GlPostChain();
    GlPostChain(const GlPostChain&) = delete;
    GlPostChain& operator=(const GlPostChain&) = delete;

    // Needs a current context.
    bool init();
    void release();

    // Adds the glow of what `target` holds onto it (viewport: the whole screen); returns the
    // number of draw calls it took, 0 when this GL cannot make the targets (logged once).
    // `frame` counts the renderer's frames. The glow is spread anew every few frames, and at
    // once when `viewJumped` (the camera moved too far for the last spread to line up).
    int apply(uint32_t target, int width, int height, float strength, uint64_t frame,
              bool viewJumped);
    // Whether the last apply() spread the glow anew.
    bool spreadLast() const { return spreadFrame_ == lastFrame_; }

  private:
    // Frames one spread of the glow serves. Each spread reads back the frame just drawn, and a
    // software rasteriser must finish drawing it first instead of working on while the next
    // frame is prepared: that wait is most of the glow's cost there. What glows is still or
    // slow, and the glow is soft, so six frames (a tenth of a second) do.
    static constexpr uint64_t kRefreshFrames = 6;

    bool create(int width, int height);
    // Copies `target` and fills the levels; returns the draw calls.
    int spread(uint32_t target);
    void destroyTargets();

    GlProgram down_;
    GlProgram gather_;
    GlProgram composite_;
    int downSource_ = -1, downTexel_ = -1, downThreshold_ = -1;
    int gatherLevel1_ = -1, gatherLevel2_ = -1;
    int compositeStrength_ = -1;
    int compositeBloom_ = -1;
    uint32_t vao_ = 0;

    uint32_t copyFbo_ = 0;
    uint32_t copyTexture_ = 0;
    uint32_t levelTexture_[kLevels] = {};
    uint32_t levelFbo_[kLevels] = {};
    int levelWidth_[kLevels] = {};
    int levelHeight_[kLevels] = {};
    int width_ = 0;
    int height_ = 0;
    uint64_t lastFrame_ = 0;
    uint64_t spreadFrame_ = ~0ull;
    bool fresh_ = false;  // targets just made: their levels hold nothing yet
    bool failed_ = false;
};

}  // namespace engine
