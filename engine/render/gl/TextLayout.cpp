/*
 * Turns a label's string into glyph quads in three passes: decode() resolves UTF-8 and tags into a
 * flat list of characters with their own size and colour, breakLines() cuts that list into
 * measured lines, and layout() aligns the block and emits the quads. The passes hand data on
 * through chars_ and lines_, which are cleared and refilled for each text, so one object handles
 * one text at a time. decode() needs pixelsPerUnit_ set beforehand, because size tags are scaled
 * by it.
 */
#include "engine/render/gl/TextLayout.h"

#include <charconv>
#include <cmath>

#include "engine/render/gl/BakedFont.h"

namespace engine {

namespace {
constexpr uint32_t kReplacement = 0xFFFD;

bool startsWith(std::string_view text, size_t at, std::string_view prefix) {
    return text.substr(at, prefix.size()) == prefix;
}

Color namedColor(std::string_view name, Color fallback) {
    struct Named {
        std::string_view name;
        Color color;
    };
    static constexpr Named kNames[] = {
        {"white", Color::white()},
        {"black", Color::black()},
        {"red", Color::red()},
        {"green", Color::green()},
        {"blue", Color::blue()},
        {"yellow", Color::yellow()},
        {"cyan", Color::cyan()},
        {"magenta", Color::magenta()},
        {"grey", Color::grey()},
        {"gray", Color::grey()},
        {"orange", {1.0f, 0.65f, 0.0f, 1.0f}},
    };
    for (const Named& n : kNames) {
        if (n.name == name) {
            return n.color;
        }
    }
    return fallback;
}
}  // namespace

// Either lookup gives null when the atlas lacks that character. Pointers into the font's glyph
// table are kept, so the font must outlive this object.
TextLayout::TextLayout(const BakedFont& font) : font_(font), fallback_(nullptr), space_(nullptr) {
    fallback_ = glyph('?');
    space_ = glyph(' ');
    chars_.reserve(128);
    lines_.reserve(8);
    colorStack_.reserve(8);
    sizeStack_.reserve(8);
}

// The lead byte sets how many continuation bytes follow, and each adds six bits: E2 82 AC starts
// with 2, becomes 0x82, then 0x20AC. Every true return advances i, so callers' loops end.
bool TextLayout::nextCodepoint(std::string_view text, size_t& i, uint32_t& codepoint) {
    if (i >= text.size()) {
        return false;
    }
    const auto lead = static_cast<unsigned char>(text[i]);
    int extra = 0;
    uint32_t cp = lead;
    if (lead < 0x80) {
        codepoint = lead;
        ++i;
        return true;
    }
    if (lead >= 0xF0 && lead < 0xF8) {
        extra = 3;
        cp = lead & 0x07u;
    } else if (lead >= 0xE0) {
        extra = 2;
        cp = lead & 0x0Fu;
    } else if (lead >= 0xC0) {
        extra = 1;
        cp = lead & 0x1Fu;
    }
    // A stray continuation byte leaves extra at 0, and a sequence cut off by the end of the text
    // fails the second test before a byte past the end is read.
    if (extra == 0 || i + static_cast<size_t>(extra) >= text.size()) {
        codepoint = kReplacement;
        ++i;
        return true;
    }
    for (int k = 1; k <= extra; ++k) {
        const auto next = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
        if ((next & 0xC0u) != 0x80u) {
            codepoint = kReplacement;
            ++i;
            return true;
        }
        cp = (cp << 6) | (next & 0x3Fu);
    }
    codepoint = cp;
    i += static_cast<size_t>(extra) + 1;
    return true;
}

// Binary search, so the font's glyphs must be sorted by ascending code point. An absent one gives
// null, as does an empty table.
const BakedGlyph* TextLayout::glyph(uint32_t codepoint) const {
    int lo = 0;
    int hi = font_.glyphCount - 1;
    while (lo <= hi) {
        const int mid = (lo + hi) / 2;
        const uint32_t cp = font_.glyphs[mid].codepoint;
        if (cp == codepoint) {
            return &font_.glyphs[mid];
        }
        if (cp < codepoint) {
            lo = mid + 1;
        } else {
            hi = mid - 1;
        }
    }
    return nullptr;
}

float TextLayout::lineWidth(std::string_view text, float fontPixels) const {
    const float scale = fontPixels / font_.pixelSize;
    float width = 0.0f;
    size_t i = 0;
    uint32_t cp = 0;
    while (nextCodepoint(text, i, cp)) {
        const BakedGlyph* g = glyph(cp);
        g = g != nullptr ? g : fallback_;
        width += g != nullptr ? g->advance * scale : 0.0f;
    }
    return width;
}

// Reads one known tag at text[i] ('<'), updating the colour and size stacks. False (i kept)
// when it is not a tag we know, so the '<' shows as written.
bool TextLayout::readTag(std::string_view text, size_t& i) {
    const size_t close = text.find('>', i);
    if (close == std::string_view::npos) {
        return false;
    }
    const std::string_view tag = text.substr(i + 1, close - i - 1);
    if (tag == "b" || tag == "/b" || tag == "i" || tag == "/i") {
        i = close + 1;
        return true;
    }
    if (tag == "/color") {
        // The bottom entry is the label's own colour and must stay, because back() and front() are
        // read without a check; a surplus closing tag is swallowed without effect.
        if (colorStack_.size() > 1) {
            colorStack_.pop_back();
        }
        i = close + 1;
        return true;
    }
    if (tag == "/size") {
        if (sizeStack_.size() > 1) {
            sizeStack_.pop_back();
        }
        i = close + 1;
        return true;
    }
    if (startsWith(tag, 0, "color=")) {
        std::string_view value = tag.substr(6);
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
            value = value.substr(1, value.size() - 2);
        }
        const Color base = colorStack_.back();
        const Color c = value.empty() || value[0] != '#' ? namedColor(value, base)
                                                         : Color::fromHex(value, base);
        // The label's own alpha scales the tag's, so fading a label fades its tagged text too:
        // alpha 1 in a label at 0.5 is pushed as 0.5.
        colorStack_.push_back({c.r, c.g, c.b, c.a * colorStack_.front().a});
        i = close + 1;
        return true;
    }
    if (startsWith(tag, 0, "size=")) {
        const std::string_view value = tag.substr(5);
        int size = 0;
        const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), size);
        if (error != std::errc{} || size <= 0) {
            return false;
        }
        // In the label's own units, like its fontSize.
        sizeStack_.push_back(static_cast<float>(size) * pixelsPerUnit_);
        i = close + 1;
        return true;
    }
    return false;
}

void TextLayout::decode(std::string_view text, bool richText, float fontPixels, Color color) {
    chars_.clear();
    colorStack_.clear();
    sizeStack_.clear();
    colorStack_.push_back(color);
    sizeStack_.push_back(fontPixels);
    size_t i = 0;
    uint32_t cp = 0;
    while (i < text.size()) {
        if (richText && text[i] == '<' && readTag(text, i)) {
            continue;
        }
        nextCodepoint(text, i, cp);
        if (cp == '\r') {
            continue;
        }
        if (cp == '\n') {
            // The break keeps the size in force, which gives an otherwise empty line its height.
            chars_.push_back({nullptr, sizeStack_.back(), colorStack_.back()});
            continue;
        }
        const BakedGlyph* g = glyph(cp);
        g = g != nullptr ? g : fallback_;
        if (g != nullptr) {
            chars_.push_back({g, sizeStack_.back(), colorStack_.back()});
        }
    }
}

// Splits chars_ into lines_ at line breaks and, with a wrap width, at the last space before a
// glyph that would cross it (the space itself is dropped).
void TextLayout::breakLines(float fontPixels, float wrapWidth) {
    const float lineFactor = (font_.ascent + font_.descent + font_.lineGap) / font_.pixelSize;
    const float ascentFactor = font_.ascent / font_.pixelSize;
    const auto advance = [this](const Char& ch) {
        return ch.glyph->advance * ch.pixels / font_.pixelSize;
    };
    lines_.clear();
    Line line{0, 0, 0.0f, fontPixels * lineFactor, fontPixels * ascentFactor};
    // The line's first character replaces the label's default size, even with a smaller one; after
    // that only a larger character raises the height.
    bool sized = false;
    size_t space = 0;  // index of the line's last space + 1; 0: none yet
    float beforeSpace = 0.0f;
    for (size_t c = 0; c < chars_.size(); ++c) {
        const Char& ch = chars_[c];
        if (!sized || ch.pixels * lineFactor > line.height) {
            line.height = ch.pixels * lineFactor;
            line.ascent = ch.pixels * ascentFactor;
            sized = true;
        }
        // The end index excludes the break itself, which layout() relies on: it dereferences each
        // glyph in a line without a null check.
        if (ch.glyph == nullptr) {
            line.end = c;
            lines_.push_back(line);
            line = Line{c + 1, c + 1, 0.0f, fontPixels * lineFactor, fontPixels * ascentFactor};
            sized = false;
            space = 0;
            continue;
        }
        // A space never triggers a wrap, and a word with no space before it on the line is left to
        // overflow.
        if (wrapWidth > 0.0f && space != 0 && ch.glyph != space_ &&
            line.width + advance(ch) > wrapWidth) {
            // The characters after the space move down with their width. With a wrap width of 50
            // and every advance 10, "ab cdef" overflows at e: the line holds 50 and beforeSpace is
            // 20, so the next starts at index 3 with 50 - 20 - 10 = 20. The inherited height
            // already covers the moved glyphs.
            const Line next{space, space, line.width - beforeSpace - advance(chars_[space - 1]),
                            line.height, line.ascent};
            line.end = space - 1;
            line.width = beforeSpace;
            lines_.push_back(line);
            line = next;
            space = 0;
        }
        // Recorded before the space's advance is added, so a line wrapped here is measured, and
        // aligned, without it.
        if (ch.glyph == space_) {
            space = c + 1;
            beforeSpace = line.width;
        }
        line.width += advance(ch);
    }
    // The last line is pushed even when empty, so text ending in a line break still takes up a
    // further line in the block's height.
    line.end = chars_.size();
    lines_.push_back(line);
}

void TextLayout::layout(std::string_view text, bool richText, float fontSize, float pixelsPerUnit,
                        Color color, Label::Alignment alignment, const Rect& area,
                        std::vector<Quad>& out, bool wrap) {
    const float fontPixels = fontSize * pixelsPerUnit;
    if (text.empty() || fontPixels <= 0.0f) {
        return;
    }
    pixelsPerUnit_ = pixelsPerUnit;
    decode(text, richText, fontPixels, color);
    breakLines(fontPixels, wrap ? area.width : 0.0f);

    float blockHeight = 0.0f;
    for (const Line& l : lines_) {
        blockHeight += l.height;
    }
    // Relies on the enum running row by row from upper left: value 5 gives column 2 and row 1,
    // middle right.
    const int column = static_cast<int>(alignment) % 3;  // left, centre, right
    const int row = static_cast<int>(alignment) / 3;     // upper, middle, lower
    // Screen y grows upward, so the block hangs from top. For the middle row, an area at y 100
    // with height 60 and a block of 40 gives 100 + 50 = 150, leaving 10 above and below.
    float top = area.yMax();
    if (row == 1) {
        top = area.y + (area.height + blockHeight) * 0.5f;
    } else if (row == 2) {
        top = area.y + blockHeight;
    }

    const float atlasW = static_cast<float>(font_.atlasWidth);
    const float atlasH = static_cast<float>(font_.atlasHeight);
    for (const Line& l : lines_) {
        float pen = area.x;
        if (column == 1) {
            pen = area.x + (area.width - l.width) * 0.5f;
        } else if (column == 2) {
            pen = area.xMax() - l.width;
        }
        // Whole pixels on the baseline keep the glyphs' edges equally sharp on every line.
        const float baseline = std::round(top - l.ascent);
        pen = std::round(pen);
        for (size_t c = l.first; c < l.end; ++c) {
            const Char& ch = chars_[c];
            const BakedGlyph& g = *ch.glyph;
            const float s = ch.pixels / font_.pixelSize;
            if (g.width > 0 && g.height > 0) {
                const float x0 = pen + g.bearingX * s;
                // The bearing counts downward from the baseline: with baseline 100, bearingY -12
                // and height 15 at scale 1, the quad runs from 112 down to 97.
                const float y1 = baseline - g.bearingY * s;
                const float w = static_cast<float>(g.width) * s;
                const float h = static_cast<float>(g.height) * s;
                out.push_back(
                    {{x0, y1 - h, w, h},
                     {static_cast<float>(g.x) / atlasW, static_cast<float>(g.y) / atlasH,
                      static_cast<float>(g.width) / atlasW, static_cast<float>(g.height) / atlasH},
                     ch.color});
            }
            pen += g.advance * s;
        }
        top -= l.height;
    }
}

}  // namespace engine
