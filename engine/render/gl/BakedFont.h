#pragma once

#include <cstdint>

namespace engine {

// One glyph of the baked atlas. Metrics are in atlas pixels at BakedFont::pixelSize: the
// bitmap's top-left corner sits at (bearingX, bearingY) from the pen position on the
// baseline, y pointing down as in the font tools; advance moves the pen.
struct BakedGlyph {
    uint32_t codepoint;
    uint16_t x, y, width, height;  // bitmap within the atlas, rows from the top
    float bearingX, bearingY;
    float advance;
};

// A signed-distance atlas made by tools/fontbake at build time: one byte per texel, 128 on
// the outline, rising inside. Glyphs are sorted by codepoint.
struct BakedFont {
    int atlasWidth;
    int atlasHeight;
    const uint8_t* pixels;  // atlasWidth * atlasHeight, first row at the top
    const BakedGlyph* glyphs;
    int glyphCount;
    float pixelSize;  // the em height the atlas was baked at
    float ascent;     // above the baseline, pixels
    float descent;    // below the baseline, pixels (positive)
    float lineGap;
    float distanceRange;  // pixels from the outline to where the distance reaches 0 or 255
};

// Defined in the source the baker generates.
const BakedFont& bakedFont();

}  // namespace engine
