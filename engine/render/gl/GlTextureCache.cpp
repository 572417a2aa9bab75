/*
 * Maps Texture objects to GL names, keyed by address. get() finds or creates the entry, stamps it
 * with the frame and has upload() refresh the pixels when the versions differ. collect() later
 * uses that stamp and the weak owner to decide what to delete. Uploads and the first white() call
 * bind on unit 0, so get() can change what is bound there.
 */
#include "engine/render/gl/GlTextureCache.h"

#include <GLES3/gl3.h>

#include "engine/render/Texture.h"
#include "engine/render/gl/GlState.h"

namespace engine {

GlTextureCache::~GlTextureCache() {
    release();
}

uint32_t GlTextureCache::white() {
    if (white_ == 0) {
        const uint8_t texel[4] = {255, 255, 255, 255};
        glGenTextures(1, &white_);
        GlState::bindTexture(0, white_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, texel);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    }
    return white_;
}

uint32_t GlTextureCache::get(const std::shared_ptr<Texture>& texture, uint64_t frame) {
    if (!texture || texture->width() <= 0 || texture->height() <= 0) {
        return white();
    }
    Entry& entry = entries_[texture.get()];
    entry.lastUsedFrame = frame;
    // An expired owner means this address now holds a different texture.
    if (entry.owner.expired()) {
        entry.owner = texture;
        // One past the current version, so the test below sees a mismatch and uploads: at version
        // 7 the entry gets 8. A new entry comes this way too, since a default weak_ptr counts as
        // expired. An existing GL name and size are kept and reused.
        entry.version = texture->version() + 1;
    }
    if (entry.name == 0 || entry.version != texture->version()) {
        upload(*texture, entry);
    }
    return entry.name;
}

void GlTextureCache::upload(const Texture& texture, Entry& entry) {
    ++uploads_;
    if (entry.name == 0) {
        glGenTextures(1, &entry.name);
    }
    GlState::bindTexture(0, entry.name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Storage of the same size is refilled in place. A new entry is 0x0, which get() never passes
    // on, so it takes the allocating branch.
    if (entry.width == texture.width() && entry.height == texture.height()) {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, texture.width(), texture.height(), GL_RGBA,
                        GL_UNSIGNED_BYTE, texture.pixels().data());
    } else {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.width(), texture.height(), 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, texture.pixels().data());
    }
    // Filter and wrap are read only during an upload, so a change to them shows once the version
    // moves.
    const GLint filter = texture.filter() == Texture::Filter::Point ? GL_NEAREST : GL_LINEAR;
    const GLint wrap = texture.wrap() == Texture::Wrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    entry.version = texture.version();
    entry.width = texture.width();
    entry.height = texture.height();
}

void GlTextureCache::collect(uint64_t frame, uint64_t idleFrames) {
    doomed_.clear();
    for (auto& [key, entry] : entries_) {
        // With idleFrames at 60, a copy last used at frame 100 survives frame 160 and goes at 161.
        // The subtraction is unsigned, so frame must not run behind the stamps.
        if (entry.owner.expired() || frame - entry.lastUsedFrame > idleFrames) {
            doomed_.push_back(key);
        }
    }
    // Erasing inside the loop above would invalidate its iterator, so the keys are gathered first.
    // They serve only for lookup, as the Texture may already be gone.
    for (const Texture* key : doomed_) {
        auto it = entries_.find(key);
        glDeleteTextures(1, &it->second.name);
        GlState::forget();
        entries_.erase(it);
    }
}

void GlTextureCache::release() {
    for (auto& [key, entry] : entries_) {
        glDeleteTextures(1, &entry.name);
        GlState::forget();
    }
    entries_.clear();
    if (white_ != 0) {
        glDeleteTextures(1, &white_);
        GlState::forget();
        white_ = 0;
    }
}

}  // namespace engine
