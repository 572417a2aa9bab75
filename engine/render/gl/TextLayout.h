#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/ui/Label.h"

namespace engine {

struct BakedFont;
struct BakedGlyph;

// Places the glyphs of a label's text in a screen rectangle: UTF-8 decoding, lines split at
// '\n' (and, wrapping, at the last space that keeps a line inside the area), the label's
// alignment, and with rich text the <color=#hex>, <size=n>, <b> and <i> tags
// (colour and size honoured, bold and italic dropped, since the atlas has one face).
// Characters the atlas lacks are drawn as '?'. No GL: the UI renderer turns quads into
// vertices. Keeps its scratch arrays, so laying out a warm label allocates nothing.
class TextLayout {
  public:
    struct Quad {
        Rect screen;  // pixels, origin bottom-left
        Rect uv;      // atlas coordinates, v down from the atlas's first row
        Color color;
    };

    explicit TextLayout(const BakedFont& font);

    // Appends the quads of text to out. fontSize (and <size=n>) are in the label's units,
    // pixelsPerUnit of them on screen; area is in pixels.
    void layout(std::string_view text, bool richText, float fontSize, float pixelsPerUnit,
                Color color, Label::Alignment alignment, const Rect& area, std::vector<Quad>& out,
                bool wrap = false);

    // The next code point of UTF-8 text from index i (advanced past it); malformed bytes read
    // as U+FFFD one byte at a time. False at the end.
    static bool nextCodepoint(std::string_view text, size_t& i, uint32_t& codepoint);
    const BakedGlyph* glyph(uint32_t codepoint) const;
    // Width in pixels of one line of plain text at fontPixels.
    float lineWidth(std::string_view text, float fontPixels) const;

  private:
    struct Char {
        const BakedGlyph* glyph;  // nullptr for a line break
        float pixels;
        Color color;
    };
    struct Line {
        size_t first;
        size_t end;
        float width;
        float height;
        float ascent;
    };
    void decode(std::string_view text, bool richText, float fontPixels, Color color);
    void breakLines(float fontPixels, float wrapWidth);
    bool readTag(std::string_view text, size_t& i);

    const BakedFont& font_;
    const BakedGlyph* fallback_;
    const BakedGlyph* space_;
    std::vector<Char> chars_;
    std::vector<Line> lines_;
    std::vector<Color> colorStack_;
    std::vector<float> sizeStack_;  // pixels
    float pixelsPerUnit_ = 1.0f;
};

}  // namespace engine
