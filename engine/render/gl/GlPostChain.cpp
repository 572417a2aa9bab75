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

bool complete() {
    return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

constexpr GLenum kBothOutputs[2] = {GL_COLOR_ATTACHMENT0, GL_COLOR_ATTACHMENT1};
}  // namespace

GlPostChain::~GlPostChain() {
    release();
}

bool GlPostChain::init() {
    const char* vs = GlShaderSources::kFullScreenVertex;
    bool ok = down_.build(vs, GlShaderSources::kDownsampleFragment, "glow down");
    ok = composite_.build(vs, GlShaderSources::kCompositeFragment, "composite") && ok;
    downSource_ = down_.uniform("uSource");
    downTexel_ = down_.uniform("uTexel");
    compositeScene_ = composite_.uniform("uScene");
    const char* bloomNames[kLevels] = {"uBloom0", "uBloom1", "uBloom2"};
    for (int i = 0; i < kLevels; ++i) {
        compositeBloom_[i] = composite_.uniform(bloomNames[i]);
    }
    compositeStrength_ = composite_.uniform("uStrength");
    glGenVertexArrays(1, &vao_);
    failed_ = !ok;
    return ok;
}

void GlPostChain::release() {
    destroyTargets();
    down_.release();
    composite_.release();
    if (vao_ != 0) {
        glDeleteVertexArrays(1, &vao_);
        vao_ = 0;
    }
}

void GlPostChain::destroyTargets() {
    const uint32_t fbos[2] = {sceneFbo_, resolveFbo_};
    for (uint32_t fbo : fbos) {
        if (fbo != 0) {
            glDeleteFramebuffers(1, &fbo);
        }
    }
    sceneFbo_ = resolveFbo_ = 0;
    for (uint32_t& rb : renderbuffers_) {
        if (rb != 0) {
            glDeleteRenderbuffers(1, &rb);
            rb = 0;
        }
    }
    for (uint32_t* texture : {&colorTexture_, &glowTexture_}) {
        if (*texture != 0) {
            glDeleteTextures(1, texture);
            *texture = 0;
        }
    }
    for (int i = 0; i < kLevels; ++i) {
        if (levelFbo_[i] != 0) {
            glDeleteFramebuffers(1, &levelFbo_[i]);
            glDeleteTextures(1, &levelTexture_[i]);
            levelFbo_[i] = levelTexture_[i] = 0;
        }
    }
    width_ = height_ = 0;
    samples_ = -1;
}

bool GlPostChain::create(int width, int height, int samples) {
    destroyTargets();
    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    samples = std::clamp(samples, 0, static_cast<int>(maxSamples));
    colorTexture_ = makeTexture(width, height);
    glowTexture_ = makeTexture(width, height);
    glGenFramebuffers(1, &sceneFbo_);
    glGenRenderbuffers(samples > 0 ? 3 : 1, renderbuffers_);
    glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo_);
    bool ok = true;
    if (samples > 0) {
        const GLenum formats[3] = {GL_RGBA8, GL_RGBA8, GL_DEPTH_COMPONENT24};
        const GLenum attachments[3] = {GL_COLOR_ATTACHMENT0, GL_COLOR_ATTACHMENT1,
                                       GL_DEPTH_ATTACHMENT};
        for (int i = 0; i < 3; ++i) {
            glBindRenderbuffer(GL_RENDERBUFFER, renderbuffers_[i]);
            glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, formats[i], width, height);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, attachments[i], GL_RENDERBUFFER,
                                      renderbuffers_[i]);
        }
        glDrawBuffers(2, kBothOutputs);
        ok = complete();
        glGenFramebuffers(1, &resolveFbo_);
        glBindFramebuffer(GL_FRAMEBUFFER, resolveFbo_);
    } else {
        glBindRenderbuffer(GL_RENDERBUFFER, renderbuffers_[0]);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER,
                                  renderbuffers_[0]);
    }
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colorTexture_, 0);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT1, GL_TEXTURE_2D, glowTexture_, 0);
    glDrawBuffers(2, kBothOutputs);
    ok = ok && complete();
    for (int i = 0; i < kLevels; ++i) {
        // From a quarter of the screen down: each level is one more round trip through a
        // texture, which costs more than the pixels on a tiled or software rasteriser.
        levelWidth_[i] = std::max(1, width >> (i + 2));
        levelHeight_[i] = std::max(1, height >> (i + 2));
        levelTexture_[i] = makeTexture(levelWidth_[i], levelHeight_[i]);
        glGenFramebuffers(1, &levelFbo_[i]);
        glBindFramebuffer(GL_FRAMEBUFFER, levelFbo_[i]);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D,
                               levelTexture_[i], 0);
        ok = ok && complete();
    }
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glBindTexture(GL_TEXTURE_2D, 0);
    if (!ok) {
        Log::warning("the glow pass's targets are incomplete on this GL: no glow");
        destroyTargets();
        failed_ = true;
        return false;
    }
    width_ = width;
    height_ = height;
    samples_ = samples;
    return true;
}

bool GlPostChain::begin(int width, int height, int samples) {
    if (failed_ || width <= 0 || height <= 0) {
        return false;
    }
    if ((width != width_ || height != height_ || samples != samples_) &&
        !create(width, height, samples)) {
        return false;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo_);
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, width_, height_);
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClearDepthf(1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    return true;
}

void GlPostChain::drawFullScreen() {
    glDrawArrays(GL_TRIANGLES, 0, 3);
}

int GlPostChain::finish(uint32_t target, float strength) {
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    if (resolveFbo_ != 0) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, sceneFbo_);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFbo_);
        for (int i = 0; i < 2; ++i) {
            const GLenum none = GL_NONE;
            const GLenum only[2] = {i == 0 ? kBothOutputs[0] : none,
                                    i == 1 ? kBothOutputs[1] : none};
            glReadBuffer(kBothOutputs[i]);
            glDrawBuffers(2, only);
            glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT,
                              GL_NEAREST);
        }
        glDrawBuffers(2, kBothOutputs);
        glReadBuffer(GL_COLOR_ATTACHMENT0);
    }
    // The scene's depth is not needed again: tiled GPUs then never write it out.
    glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo_);
    const GLenum depth = GL_DEPTH_ATTACHMENT;
    glInvalidateFramebuffer(GL_FRAMEBUFFER, 1, &depth);

    int calls = 0;
    glBindVertexArray(vao_);
    glActiveTexture(GL_TEXTURE0);
    glUseProgram(down_.id());
    glUniform1i(downSource_, 0);
    for (int i = 0; i < kLevels; ++i) {
        const int sourceWidth = i == 0 ? width_ : levelWidth_[i - 1];
        const int sourceHeight = i == 0 ? height_ : levelHeight_[i - 1];
        glBindFramebuffer(GL_FRAMEBUFFER, levelFbo_[i]);
        glViewport(0, 0, levelWidth_[i], levelHeight_[i]);
        glBindTexture(GL_TEXTURE_2D, i == 0 ? glowTexture_ : levelTexture_[i - 1]);
        // Four bilinear taps one source texel off the centre average 4 x 4 texels: exactly the
        // first step's quarter, a soft overlap on the halvings after it.
        glUniform2f(downTexel_, 1.0f / static_cast<float>(sourceWidth),
                    1.0f / static_cast<float>(sourceHeight));
        drawFullScreen();
        ++calls;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    glViewport(0, 0, width_, height_);
    glUseProgram(composite_.id());
    glUniform1i(compositeScene_, 0);
    for (int i = 0; i < kLevels; ++i) {
        glUniform1i(compositeBloom_[i], i + 1);
        glActiveTexture(static_cast<GLenum>(GL_TEXTURE1 + i));
        glBindTexture(GL_TEXTURE_2D, levelTexture_[i]);
    }
    // The levels add up: scale back to about one level's brightness.
    glUniform1f(compositeStrength_, strength / static_cast<float>(kLevels));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, colorTexture_);
    drawFullScreen();
    ++calls;
    glBindVertexArray(0);
    return calls;
}

}  // namespace engine
