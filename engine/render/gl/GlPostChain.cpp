#include "engine/render/gl/GlPostChain.h"

#include <GLES3/gl3.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/gl/GlShaderSources.h"
#include "engine/render/gl/GlState.h"

namespace engine {

namespace {
uint32_t makeTexture(int width, int height) {
    uint32_t texture = 0;
    glGenTextures(1, &texture);
    GlState::bindTexture(0, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return texture;
}

uint32_t framebufferFor(uint32_t texture) {
    uint32_t fbo = 0;
    glGenFramebuffers(1, &fbo);
    GlState::bindFramebuffer(fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    return fbo;
}
}  // namespace

GlPostChain::~GlPostChain() {
    release();
}

bool GlPostChain::init() {
    const char* vs = GlShaderSources::kFullScreenVertex;
    bool ok = down_.build(vs, GlShaderSources::kDownsampleFragment, "glow down");
    ok = gather_.build(vs, GlShaderSources::kGatherFragment, "glow gather") && ok;
    ok = composite_.build(vs, GlShaderSources::kCompositeFragment, "glow add") && ok;
    gatherLevel1_ = gather_.uniform("uLevel1");
    gatherLevel2_ = gather_.uniform("uLevel2");
    downSource_ = down_.uniform("uSource");
    downTexel_ = down_.uniform("uTexel");
    downThreshold_ = down_.uniform("uThreshold");
    compositeBloom_ = composite_.uniform("uBloom");
    compositeStrength_ = composite_.uniform("uStrength");
    glGenVertexArrays(1, &vao_);
    failed_ = !ok;
    return ok;
}

void GlPostChain::release() {
    destroyTargets();
    down_.release();
    gather_.release();
    composite_.release();
    if (vao_ != 0) {
        glDeleteVertexArrays(1, &vao_);
        GlState::forget();
        vao_ = 0;
    }
}

void GlPostChain::destroyTargets() {
    if (sourceFbo_ != 0) {
        glDeleteFramebuffers(1, &sourceFbo_);
        glDeleteTextures(1, &sourceTexture_);
        glDeleteRenderbuffers(1, &sourceDepth_);
        GlState::forget();
        sourceFbo_ = sourceTexture_ = sourceDepth_ = 0;
    }
    for (int i = 0; i < kLevels; ++i) {
        if (levelFbo_[i] != 0) {
            glDeleteFramebuffers(1, &levelFbo_[i]);
            glDeleteTextures(1, &levelTexture_[i]);
            GlState::forget();
            levelFbo_[i] = levelTexture_[i] = 0;
        }
    }
    width_ = height_ = 0;
}

bool GlPostChain::create(int width, int height) {
    destroyTargets();
    // Half the screen: a lit window a few pixels wide still reaches the quarter-size level
    // through the average of its texels rather than flickering in and out of one sample.
    sourceWidth_ = std::max(1, width >> 1);
    sourceHeight_ = std::max(1, height >> 1);
    sourceTexture_ = makeTexture(sourceWidth_, sourceHeight_);
    sourceFbo_ = framebufferFor(sourceTexture_);
    glGenRenderbuffers(1, &sourceDepth_);
    glBindRenderbuffer(GL_RENDERBUFFER, sourceDepth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, sourceWidth_, sourceHeight_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, sourceDepth_);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    for (int i = 0; i < kLevels; ++i) {
        // From a quarter of the screen down: each level is one more round trip through a
        // texture, which costs more than the pixels on a tiled or software rasteriser.
        levelWidth_[i] = std::max(1, width >> (i + 2));
        levelHeight_[i] = std::max(1, height >> (i + 2));
        levelTexture_[i] = makeTexture(levelWidth_[i], levelHeight_[i]);
        levelFbo_[i] = framebufferFor(levelTexture_[i]);
        ok = ok && glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    }
    GlState::bindTexture(0, 0);
    if (!ok) {
        Log::warning("the glow pass's targets are incomplete on this GL: no glow");
        destroyTargets();
        failed_ = true;
        return false;
    }
    width_ = width;
    height_ = height;
    fresh_ = true;
    return true;
}

bool GlPostChain::spreadDue(uint64_t frame, bool viewJumped, int width, int height) const {
    return viewJumped || fresh_ || width != width_ || height != height_ ||
           frame != lastFrame_ + 1 || frame - spreadFrame_ >= kRefreshFrames;
}

bool GlPostChain::beginSource(int width, int height) {
    if (failed_ || width <= 0 || height <= 0) {
        return false;
    }
    if ((width != width_ || height != height_) && !create(width, height)) {
        return false;
    }
    GlState::bindFramebuffer(sourceFbo_);
    GlState::enable(GL_SCISSOR_TEST, false);
    GlState::viewport(0, 0, sourceWidth_, sourceHeight_);
    GlState::colorMask(true);
    GlState::depthMask(true);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClearDepthf(1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    return true;
}

int GlPostChain::apply(uint32_t target, int width, int height, float strength, uint64_t frame) {
    lastFrame_ = frame;
    // Levels never filled (new targets, a source that could not be drawn) hold nothing to add.
    if (failed_ || fresh_ || width != width_ || height != height_ || area_.isEmpty()) {
        return 0;
    }
    // Beyond its reach the glow adds nothing: the blend of every sample there is spared.
    GlState::enable(GL_SCISSOR_TEST, true);
    glScissor(area_.x0, area_.y0, area_.x1 - area_.x0, area_.y1 - area_.y0);
    GlState::enable(GL_DEPTH_TEST, false);
    GlState::depthMask(false);
    GlState::enable(GL_CULL_FACE, false);
    GlState::bindVertexArray(vao_);
    GlState::bindFramebuffer(target);
    GlState::viewport(0, 0, width_, height_);
    GlState::enable(GL_BLEND, true);
    GlState::blendFunc(GL_ONE, GL_ONE, GL_ZERO, GL_ONE);
    GlState::useProgram(composite_.id());
    glUniform1i(compositeBloom_, 0);
    GlState::bindTexture(0, levelTexture_[0]);
    // The first level holds all of them: scale back to about one level's brightness.
    glUniform1f(compositeStrength_, strength / static_cast<float>(kLevels));
    glDrawArrays(GL_TRIANGLES, 0, 3);
    GlState::enable(GL_BLEND, false);
    GlState::enable(GL_SCISSOR_TEST, false);
    return 1;
}

int GlPostChain::spread(uint64_t frame, const ScreenArea& drawn) {
    if (failed_ || width_ == 0) {
        return 0;
    }
    area_ = drawn.pixels(width_, height_, kReachPixels);
    GlState::enable(GL_SCISSOR_TEST, false);
    GlState::enable(GL_DEPTH_TEST, false);
    GlState::depthMask(false);
    GlState::enable(GL_CULL_FACE, false);
    GlState::enable(GL_BLEND, false);
    GlState::bindVertexArray(vao_);
    int calls = 0;
    GlState::useProgram(down_.id());
    glUniform1i(downSource_, 0);
    for (int i = 0; i < kLevels; ++i) {
        const int sourceWidth = i == 0 ? sourceWidth_ : levelWidth_[i - 1];
        const int sourceHeight = i == 0 ? sourceHeight_ : levelHeight_[i - 1];
        GlState::bindFramebuffer(levelFbo_[i]);
        GlState::viewport(0, 0, levelWidth_[i], levelHeight_[i]);
        GlState::bindTexture(0, i == 0 ? sourceTexture_ : levelTexture_[i - 1]);
        // From the half-size source, four taps half a texel off the centre read the 2 x 2 texels
        // of a quarter-size pixel one by one (each one's bright part kept apart), as four
        // bilinear taps one texel off read 4 x 4 screen pixels. On the halvings after it, taps
        // one texel off average 4 x 4 texels with a soft overlap. Only the first step keeps
        // just the bright part.
        const float reach = i == 0 ? 0.5f : 1.0f;
        glUniform2f(downTexel_, reach / static_cast<float>(sourceWidth),
                    reach / static_cast<float>(sourceHeight));
        glUniform1f(downThreshold_, i == 0 ? kThreshold : 0.0f);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        ++calls;
    }
    // The smaller levels added into the first in one pass, so the composite reads one
    // texture a screen pixel instead of three.
    static_assert(kLevels == 3, "the gather pass reads levels 1 and 2");
    GlState::bindFramebuffer(levelFbo_[0]);
    GlState::viewport(0, 0, levelWidth_[0], levelHeight_[0]);
    GlState::enable(GL_BLEND, true);
    GlState::blendFunc(GL_ONE, GL_ONE, GL_ONE, GL_ONE);
    GlState::useProgram(gather_.id());
    glUniform1i(gatherLevel1_, 1);
    glUniform1i(gatherLevel2_, 2);
    GlState::bindTexture(1, levelTexture_[1]);
    GlState::bindTexture(2, levelTexture_[2]);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++calls;
    GlState::enable(GL_BLEND, false);
    fresh_ = false;
    spreadFrame_ = frame;
    return calls;
}

}  // namespace engine
