/*
 * Keeps one depth-only framebuffer and prepares it for drawing. begin() is the way in: it builds
 * the map through create() when there is none or the size differs, then binds, clears and sets the
 * scissor for the depth draws that follow. A failed create() sets failed_, which release() leaves
 * set, so later begin() calls return false at once.
 */
#include "engine/render/gl/GlShadowMap.h"

#include <GLES3/gl3.h>

#include "engine/core/Log.h"
#include "engine/render/gl/GlState.h"

namespace engine {

GlShadowMap::~GlShadowMap() {
    release();
}

bool GlShadowMap::create(int size) {
    release();
    glGenTextures(1, &texture_);
    GlState::bindTexture(0, texture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    // A lookup passes where its reference depth is at or below the stored one, so texels cleared
    // to 1.0 count as lit.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    GlState::bindTexture(0, 0);
    glGenFramebuffers(1, &framebuffer_);
    GlState::bindFramebuffer(framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture_, 0);
    // No colour is attached, so colour drawing and reading are turned off before the completeness
    // check.
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        Log::warning("this GL cannot draw into a depth texture: no shadows");
        release();
        failed_ = true;
        return false;
    }
    size_ = size;
    return true;
}

bool GlShadowMap::begin(int size) {
    if (failed_) {
        return false;
    }
    if ((size_ != size || framebuffer_ == 0) && !create(size)) {
        return false;
    }
    GlState::bindFramebuffer(framebuffer_);
    GlState::viewport(0, 0, size_, size_);
    // glClear obeys both the scissor and the depth mask, so they are opened first; otherwise the
    // border could keep old depths.
    GlState::enable(GL_SCISSOR_TEST, false);
    GlState::depthMask(true);
    glClearDepthf(1.0f);
    glClear(GL_DEPTH_BUFFER_BIT);
    // The outermost texels stay clear: a lookup beyond the map's edge clamps onto them and
    // finds nothing in the light's way, so the lit pass needs no test of its own for it.
    GlState::enable(GL_SCISSOR_TEST, true);
    // At size 1024 draws reach texels 1 to 1022, while 0 and 1023 stay at 1.0.
    glScissor(1, 1, size_ - 2, size_ - 2);
    return true;
}

void GlShadowMap::release() {
    if (framebuffer_ != 0) {
        glDeleteFramebuffers(1, &framebuffer_);
        GlState::forget();
        framebuffer_ = 0;
    }
    if (texture_ != 0) {
        glDeleteTextures(1, &texture_);
        GlState::forget();
        texture_ = 0;
    }
    size_ = 0;
}

}  // namespace engine
