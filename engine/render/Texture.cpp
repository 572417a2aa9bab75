/*
 * Stores an image as one flat byte array and converts between float colours and bytes on the way
 * in and out. Texel (x, y) starts at byte (y * width + x) * 4, with red, green, blue and alpha in
 * that order. Methods that change pixels, size or sampling state end in markChanged().
 */
#include "engine/render/Texture.h"

#include <cmath>

#include "engine/math/MathUtil.h"

namespace engine {

namespace {
uint8_t toByte(float channel) {
    // Clamping comes first so that the rounded value fits a byte: 0.5 becomes 127.5 and rounds to
    // 128, and 1.7 becomes 255.
    return static_cast<uint8_t>(std::lround(clamp01(channel) * 255.0f));
}
float fromByte(uint8_t channel) {
    return static_cast<float>(channel) / 255.0f;
}
}  // namespace

Texture::Texture(int width, int height) {
    resize(width, height);
}

void Texture::resize(int width, int height) {
    // Zero or negative sizes give an empty image, on which the bounds checks reject every texel.
    width_ = width > 0 ? width : 0;
    height_ = height > 0 ? height : 0;
    pixels_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4u, 0);
    markChanged();
}

void Texture::setPixel(int x, int y, Color color) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        return;
    }
    const size_t at =
        (static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4u;
    pixels_[at] = toByte(color.r);
    pixels_[at + 1] = toByte(color.g);
    pixels_[at + 2] = toByte(color.b);
    pixels_[at + 3] = toByte(color.a);
    // Each texel written here raises the version; setPixels() and fill() raise it once for the
    // whole batch.
    markChanged();
}

Color Texture::getPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        return Color::clear();
    }
    const size_t at =
        (static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4u;
    return {fromByte(pixels_[at]), fromByte(pixels_[at + 1]), fromByte(pixels_[at + 2]),
            fromByte(pixels_[at + 3])};
}

void Texture::setPixels(std::span<const Color> colors) {
    // Surplus colours are dropped, and texels beyond a short span keep their old value.
    const size_t texels = pixels_.size() / 4u;
    const size_t count = colors.size() < texels ? colors.size() : texels;
    for (size_t i = 0; i < count; ++i) {
        pixels_[i * 4u] = toByte(colors[i].r);
        pixels_[i * 4u + 1] = toByte(colors[i].g);
        pixels_[i * 4u + 2] = toByte(colors[i].b);
        pixels_[i * 4u + 3] = toByte(colors[i].a);
    }
    markChanged();
}

void Texture::fill(Color color) {
    const uint8_t rgba[4] = {toByte(color.r), toByte(color.g), toByte(color.b), toByte(color.a)};
    for (size_t i = 0; i < pixels_.size(); ++i) {
        pixels_[i] = rgba[i % 4u];
    }
    markChanged();
}

void Texture::setFilter(Filter filter) {
    filter_ = filter;
    markChanged();
}

void Texture::setWrap(Wrap wrap) {
    wrap_ = wrap;
    markChanged();
}

}  // namespace engine
