#include "engine/render/gl/GlPostChain.h"

#include <GLES3/gl3.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/gl/GlShaderSources.h"

namespace engine {

namespace {
uint32_t makeTexture(int width, int height) {
    uint32_t texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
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
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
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
        vao_ = 0;
    }
}

void GlPostChain::destroyTargets() {
    if (copyFbo_ != 0) {
        glDeleteFramebuffers(1, &copyFbo_);
        glDeleteTextures(1, &copyTexture_);
        copyFbo_ = copyTexture_ = 0;
    }
    for (int i = 0; i < kLevels; ++i) {
        if (levelFbo_[i] != 0) {
            glDeleteFramebuffers(1, &levelFbo_[i]);
            glDeleteTextures(1, &levelTexture_[i]);
            levelFbo_[i] = levelTexture_[i] = 0;
        }
    }
    width_ = height_ = 0;
}

bool GlPostChain::create(int width, int height) {
    destroyTargets();
    copyTexture_ = makeTexture(width, height);
    copyFbo_ = framebufferFor(copyTexture_);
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
    glBindTexture(GL_TEXTURE_2D, 0);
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

int GlPostChain::apply(uint32_t target, int width, int height, float strength, uint64_t frame) {
    if (failed_ || width <= 0 || height <= 0) {
        return 0;
    }
    if ((width != width_ || height != height_) && !create(width, height)) {
        return 0;
    }
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    int calls = 0;
    glBindVertexArray(vao_);
    // The levels serve two frames: what glows barely moves in a frame, and the copy and the
    // halvings are most of the pass's cost. After a frame without the pass they are stale.
    if (frame % kRefreshFrames == 0 || fresh_ || frame != lastFrame_ + 1) {
        calls += spread(target);
        fresh_ = false;
    }
    lastFrame_ = frame;
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    glViewport(0, 0, width_, height_);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_ONE, GL_ONE, GL_ZERO, GL_ONE);
    glUseProgram(composite_.id());
    glUniform1i(compositeBloom_, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, levelTexture_[0]);
    // The first level holds all of them: scale back to about one level's brightness.
    glUniform1f(compositeStrength_, strength / static_cast<float>(kLevels));
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++calls;
    glDisable(GL_BLEND);
    glBindVertexArray(0);
    return calls;
}

int GlPostChain::spread(uint32_t target) {
    // The copy resolves a multisampled frame on the way.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, target);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, copyFbo_);
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);

    int calls = 0;
    glActiveTexture(GL_TEXTURE0);
    glUseProgram(down_.id());
    glUniform1i(downSource_, 0);
    for (int i = 0; i < kLevels; ++i) {
        const int sourceWidth = i == 0 ? width_ : levelWidth_[i - 1];
        const int sourceHeight = i == 0 ? height_ : levelHeight_[i - 1];
        glBindFramebuffer(GL_FRAMEBUFFER, levelFbo_[i]);
        glViewport(0, 0, levelWidth_[i], levelHeight_[i]);
        glBindTexture(GL_TEXTURE_2D, i == 0 ? copyTexture_ : levelTexture_[i - 1]);
        // Four bilinear taps one source texel off the centre average 4 x 4 texels: exactly the
        // first step's quarter, a soft overlap on the halvings after it. Only the first step
        // keeps just the bright part.
        glUniform2f(downTexel_, 1.0f / static_cast<float>(sourceWidth),
                    1.0f / static_cast<float>(sourceHeight));
        glUniform1f(downThreshold_, i == 0 ? kThreshold : 0.0f);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        ++calls;
    }
    // The smaller levels added into the first in one pass, so the composite reads one
    // texture a screen pixel instead of three.
    static_assert(kLevels == 3, "the gather pass reads levels 1 and 2");
    glBindFramebuffer(GL_FRAMEBUFFER, levelFbo_[0]);
    glViewport(0, 0, levelWidth_[0], levelHeight_[0]);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE);
    glUseProgram(gather_.id());
    glUniform1i(gatherLevel1_, 1);
    glUniform1i(gatherLevel2_, 2);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, levelTexture_[1]);
    glActiveTexture(GL_TEXTURE2);
    glBindTexture(GL_TEXTURE_2D, levelTexture_[2]);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++calls;
    glActiveTexture(GL_TEXTURE0);
    glDisable(GL_BLEND);
    return calls;
}

}  // namespace engine
