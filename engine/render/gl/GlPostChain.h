#pragma once

#include <cstdint>

#include "engine/render/ScreenArea.h"
#include "engine/render/gl/GlProgram.h"

namespace engine {

// The glow pass. Every few frames the renderer draws the scene again into the source, a target at
// half the screen's size (beginSource()); spread() takes its bright parts down to a quarter of
// the screen, halves them twice more and adds the smaller levels up into the largest one; apply()
// adds that one onto the framebuffer (one lookup a screen pixel) on every frame until the next
// spread. By night only what glows (lit windows, lamps, running lights, sparks, the moon) is
// bright enough. The frame itself is never read back: a copy of it makes the CPU wait until the
// rasteriser has drawn it (and the frame queued before it). The renderer spreads before it draws
// the scene, so that after the scene a frame only adds onto the same framebuffer: a software
// rasteriser holds two targets' work at a time, and a pass into another target after the scene
// would wait for the scene. The scene's own drawing is left as it is, multisampling and all.
// Targets follow the screen size; everything is made on first use.
class GlPostChain {
  public:
    static constexpr int kLevels = 3;
    // Graded colours of the source brighter than this glow (0..1, by the brightest channel).
    // The source holds only what glows, over black: an additive lit window there lacks the
    // wall it brightens in the frame, so the bar sits lower than it would over the frame.
    static constexpr float kThreshold = 0.5f;

    GlPostChain() = default;
    ~GlPostChain();
    GlPostChain(const GlPostChain&) = delete;
    GlPostChain& operator=(const GlPostChain&) = delete;

    // Needs a current context.
    bool init();
    void release();

    // Whether the glow is spread anew at `frame` (counts the renderer's frames) for a screen of
    // width x height: every few frames, when the targets are new, after a frame without the
    // pass, and when `viewJumped` (the camera moved too far for the last spread to line up).
    bool spreadDue(uint64_t frame, bool viewJumped, int width, int height) const;
    // Binds the source (made or remade for the screen size), cleared to black with its depth,
    // its viewport set. False when this GL cannot make the targets (logged once).
    bool beginSource(int width, int height);
    // Takes the source drawn since beginSource() down into the levels; returns the draw calls.
    // `drawn` holds all that was drawn into the source: the glow reaches kReachPixels beyond it
    // and nowhere else.
    int spread(uint64_t frame, const ScreenArea& drawn);
    // Adds the glow onto `target` (viewport: the whole screen) where it reaches; returns the
    // number of draw calls it took, 0 before the first spread at this size or with nothing
    // that glows.
    int apply(uint32_t target, int width, int height, float strength, uint64_t frame);

    // How far the glow spreads from a bright pixel, in screen pixels, at any screen size (the
    // levels are fixed fractions of it): a texel of the smallest level covers 16 pixels; its
    // halving's four taps and the bilinear lookups reach 42 pixels out, rounded up here.
    static constexpr int kReachPixels = 64;

  private:
    // Frames one spread of the glow serves. Each spread draws the scene again at a quarter of
    // its pixels; what glows is still or slow, and the glow is soft, so six frames (a tenth of
    // a second) do.
    static constexpr uint64_t kRefreshFrames = 6;

    bool create(int width, int height);
    void destroyTargets();

    GlProgram down_;
    GlProgram gather_;
    GlProgram composite_;
    int downSource_ = -1, downTexel_ = -1, downThreshold_ = -1;
    int gatherLevel1_ = -1, gatherLevel2_ = -1;
    int compositeStrength_ = -1;
    int compositeBloom_ = -1;
    uint32_t vao_ = 0;

    uint32_t sourceFbo_ = 0;
    uint32_t sourceTexture_ = 0;
    uint32_t sourceDepth_ = 0;
    int sourceWidth_ = 0;
    int sourceHeight_ = 0;
    uint32_t levelTexture_[kLevels] = {};
    uint32_t levelFbo_[kLevels] = {};
    int levelWidth_[kLevels] = {};
    int levelHeight_[kLevels] = {};
    int width_ = 0;
    int height_ = 0;
    ScreenArea::Pixels area_;  // where the last spread's glow reaches
    uint64_t lastFrame_ = 0;
    uint64_t spreadFrame_ = 0;
    bool fresh_ = false;  // targets just made: their levels hold nothing yet
    bool failed_ = false;
};

}  // namespace engine
