#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {

class Texture;

// GPU copies of textures, uploaded on first use and again when Texture::version() moves.
// A texture is watched through a weak reference, so a new texture at the address of a freed
// one gets its own upload. Also owns the 1x1 white texture that stands in for "no texture".
class GlTextureCache {
  public:
    GlTextureCache() = default;
    ~GlTextureCache();
    GlTextureCache(const GlTextureCache&) = delete;
    GlTextureCache& operator=(const GlTextureCache&) = delete;

    // The GL name for texture (white for an empty pointer or an empty image).
    uint32_t get(const std::shared_ptr<Texture>& texture, uint64_t frame);
    uint32_t white();
    // Frees copies whose texture is gone or unused for idleFrames.
    void collect(uint64_t frame, uint64_t idleFrames);
    void release();

    int uploadsThisFrame() const { return uploads_; }
    void resetCounters() { uploads_ = 0; }

  private:
    struct Entry {
        std::weak_ptr<Texture> owner;
        uint32_t name = 0;
        uint32_t version = 0;
        int width = 0;
        int height = 0;
        uint64_t lastUsedFrame = 0;
    };
    void upload(const Texture& texture, Entry& entry);

    std::unordered_map<const Texture*, Entry> entries_;
    std::vector<const Texture*> doomed_;
    uint32_t white_ = 0;
    int uploads_ = 0;
};

}  // namespace engine
