#pragma once

#include <cstdint>

// The baked atlas ships as residuals: each texel minus a prediction from its left, upper and
// upper-left neighbours (their gradient a + b - c, clamped to a byte), modulo 256. A distance
// field changes smoothly, so the residuals are mostly a few small values, which the download's
// gzip or Brotli packs into about a fifth fewer bytes than the texels themselves. The game
// undoes the filter once, in place, before the atlas is first used.
// Shared by tools/fontbake (which filters) and the source it generates (which unfilters).
namespace fontbake {

// `pixels` holds the already decoded texels above and to the left of (x, y).
inline uint8_t predictTexel(const uint8_t* pixels, int width, int x, int y) {
    const int left = x > 0 ? pixels[y * width + x - 1] : 0;
    const int up = y > 0 ? pixels[(y - 1) * width + x] : 0;
    const int corner = x > 0 && y > 0 ? pixels[(y - 1) * width + x - 1] : 0;
    const int gradient = left + up - corner;
    return static_cast<uint8_t>(gradient < 0 ? 0 : (gradient > 255 ? 255 : gradient));
}

inline void filterAtlas(const uint8_t* pixels, int width, int height, uint8_t* residuals) {
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const int i = y * width + x;
            residuals[i] = static_cast<uint8_t>(pixels[i] - predictTexel(pixels, width, x, y));
        }
    }
}

// In place: each texel's neighbours are decoded before it is.
inline void unfilterAtlas(uint8_t* texels, int width, int height) {
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const int i = y * width + x;
            texels[i] = static_cast<uint8_t>(texels[i] + predictTexel(texels, width, x, y));
        }
    }
}

}  // namespace fontbake
