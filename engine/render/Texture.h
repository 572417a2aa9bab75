#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/math/Color.h"

namespace engine {

// An image in RGBA8 (four bytes per texel, rows from the bottom up, as OpenGL takes them).
// Shared by the materials and overrides that use it (hold it by std::shared_ptr). Every change
// bumps version(), so the backend re-uploads when it differs from what it uploaded last.
class Texture {
  public:
    enum class Filter : uint8_t { Point, Bilinear };
    enum class Wrap : uint8_t { Repeat, Clamp };

    Texture() = default;
    // Filled with transparent black.
    Texture(int width, int height);

    std::string name;

    int width() const { return width_; }
    int height() const { return height_; }
    // Drops the old content: every texel becomes transparent black.
    void resize(int width, int height);

    // Colours are clamped to 0..1 and rounded to the nearest byte. Texels outside the image
    // are ignored on write and read as transparent black.
    void setPixel(int x, int y, Color color);
    Color getPixel(int x, int y) const;
    // Row after row from the bottom; writes min(count, width * height) texels.
    void setPixels(std::span<const Color> colors);
    void fill(Color color);
    const std::vector<uint8_t>& pixels() const { return pixels_; }

    Filter filter() const { return filter_; }
    void setFilter(Filter filter);
    Wrap wrap() const { return wrap_; }
    void setWrap(Wrap wrap);

    uint32_t version() const { return version_; }
    void markChanged() { ++version_; }

  private:
    int width_ = 0;
    int height_ = 0;
    Filter filter_ = Filter::Bilinear;
    Wrap wrap_ = Wrap::Repeat;
    std::vector<uint8_t> pixels_;
    uint32_t version_ = 0;
};

}  // namespace engine
