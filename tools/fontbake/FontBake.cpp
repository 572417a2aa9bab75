// Bakes a signed-distance font atlas into a C++ source for engine_render_gl:
//   fontbake --font FONT --characters CHARACTERS_FILE --size PIXELS --out OUT.cpp
// Printable ASCII is always baked; CHARACTERS_FILE adds more (UTF-8, whitespace and '#'
// comment lines ignored). Runs at build time on fonts from Debian packages only. The texels
// are written filtered (AtlasFilter.h) and unfiltered by the game when it first asks.
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "AtlasFilter.h"
#include "app/CommandLine.h"

namespace {

constexpr int kAtlasWidth = 512;
// Texels of distance field around each glyph: room for the anti-aliased edge when the text is
// drawn at a fraction of the baked size, and for an outline or glow of up to an eighth of an
// em at the baked size. Every texel more per side adds about a tenth to the download.
constexpr int kPadding = 4;
constexpr unsigned char kOnEdge = 128;

struct Glyph {
    uint32_t codepoint = 0;
    int x = 0, y = 0, width = 0, height = 0;
    float bearingX = 0, bearingY = 0, advance = 0;
    std::vector<unsigned char> bitmap;
};

bool readFile(const char* path, std::vector<unsigned char>& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return false;
    }
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

// Appends the codepoints of the UTF-8 text; malformed bytes are skipped.
void decodeUtf8(const std::string& text, std::vector<uint32_t>& out) {
    size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        int extra = 0;
        uint32_t cp = lead;
        if (lead >= 0xF0) {
            extra = 3;
            cp = lead & 0x07u;
        } else if (lead >= 0xE0) {
            extra = 2;
            cp = lead & 0x0Fu;
        } else if (lead >= 0xC0) {
            extra = 1;
            cp = lead & 0x1Fu;
        } else if (lead >= 0x80) {
            ++i;
            continue;
        }
        if (i + static_cast<size_t>(extra) >= text.size()) {
            break;  // a sequence cut off at the end
        }
        for (int k = 1; k <= extra; ++k) {
            cp = (cp << 6) | (static_cast<unsigned char>(text[i + static_cast<size_t>(k)]) & 0x3Fu);
        }
        out.push_back(cp);
        i += static_cast<size_t>(extra) + 1;
    }
}

bool readCharacters(const char* path, std::vector<uint32_t>& out) {
    std::ifstream in(path);
    if (!in) {
        return false;
    }
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line[0] == '#') {
            continue;
        }
        std::vector<uint32_t> decoded;
        decodeUtf8(line, decoded);
        for (uint32_t cp : decoded) {
            if (cp > ' ') {
                out.push_back(cp);
            }
        }
    }
    return true;
}

// Shelf packing, rows from the top; returns the atlas height (a power of two).
int pack(std::vector<Glyph>& glyphs) {
    int x = 1;
    int y = 1;
    int rowHeight = 0;
    for (Glyph& g : glyphs) {
        if (x + g.width + 1 > kAtlasWidth) {
            x = 1;
            y += rowHeight + 1;
            rowHeight = 0;
        }
        g.x = x;
        g.y = y;
        x += g.width + 1;
        rowHeight = std::max(rowHeight, g.height);
    }
    const int used = y + rowHeight + 1;
    int height = 64;
    while (height < used) {
        height *= 2;
    }
    return height;
}

// Em heights the atlas can hold: a glyph wider than the atlas would never fit a row.
constexpr int kMinPixels = 8;
constexpr int kMaxPixels = 256;

struct Options {
    std::string font;
    std::string characters;
    int pixels = 0;
    std::string out;
};

constexpr const char* kUsage =
    "usage: fontbake --font FONT --characters CHARACTERS_FILE --size PIXELS --out OUT.cpp";

// Every value whole and in range, through the reader the game's programs use; false with the
// exit code (0 for --help, 2 with one line for anything else).
bool parse(int argc, char** argv, Options& options, int& exitCode) {
    app::CommandLine args("fontbake", argc, argv);
    while (args.next()) {
        if (args.is("--help")) {
            std::printf("%s\n", kUsage);
            exitCode = 0;
            return false;
        }
        if (args.is("--font")) {
            args.text(options.font, "a font file");
        } else if (args.is("--characters")) {
            args.text(options.characters, "a characters file");
        } else if (args.is("--size")) {
            args.number(options.pixels, kMinPixels, kMaxPixels);
        } else if (args.is("--out")) {
            args.text(options.out, "a file name for the source");
        } else {
            args.unknown();
        }
    }
    if (args.ok() && (options.font.empty() || options.characters.empty() || options.pixels == 0 ||
                      options.out.empty())) {
        args.fail(std::string("--font, --characters, --size and --out are all needed; ") + kUsage);
    }
    if (!args.ok()) {
        std::fprintf(stderr, "%s\n", args.error().c_str());
        exitCode = 2;
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    int exitCode = 0;
    if (!parse(argc, argv, options, exitCode)) {
        return exitCode;
    }
    std::vector<unsigned char> fontData;
    if (!readFile(options.font.c_str(), fontData)) {
        std::fprintf(stderr, "fontbake: cannot read %s\n", options.font.c_str());
        return 1;
    }
    std::vector<uint32_t> codepoints;
    for (uint32_t cp = 0x20; cp < 0x7F; ++cp) {
        codepoints.push_back(cp);
    }
    if (!readCharacters(options.characters.c_str(), codepoints)) {
        std::fprintf(stderr, "fontbake: cannot read %s\n", options.characters.c_str());
        return 1;
    }
    std::sort(codepoints.begin(), codepoints.end());
    codepoints.erase(std::unique(codepoints.begin(), codepoints.end()), codepoints.end());

    const auto pixelSize = static_cast<float>(options.pixels);
    stbtt_fontinfo font;
    const int offset = stbtt_GetFontOffsetForIndex(fontData.data(), 0);
    if (offset < 0 || stbtt_InitFont(&font, fontData.data(), offset) == 0) {
        std::fprintf(stderr, "fontbake: %s is not a font\n", options.font.c_str());
        return 1;
    }
    const float scale = stbtt_ScaleForPixelHeight(&font, pixelSize);
    int ascent = 0;
    int descent = 0;
    int lineGap = 0;
    stbtt_GetFontVMetrics(&font, &ascent, &descent, &lineGap);
    const float distanceScale = static_cast<float>(kOnEdge) / static_cast<float>(kPadding);

    std::vector<Glyph> glyphs;
    for (uint32_t cp : codepoints) {
        const int index = stbtt_FindGlyphIndex(&font, static_cast<int>(cp));
        if (index == 0 && cp != ' ') {
            std::fprintf(stderr, "fontbake: the font has no glyph for U+%04X\n", cp);
            return 1;
        }
        Glyph g;
        g.codepoint = cp;
        int advance = 0;
        int lsb = 0;
        stbtt_GetGlyphHMetrics(&font, index, &advance, &lsb);
        g.advance = static_cast<float>(advance) * scale;
        int w = 0;
        int h = 0;
        int xoff = 0;
        int yoff = 0;
        unsigned char* sdf = stbtt_GetGlyphSDF(&font, scale, index, kPadding, kOnEdge,
                                               distanceScale, &w, &h, &xoff, &yoff);
        if (sdf != nullptr) {
            g.width = w;
            g.height = h;
            g.bearingX = static_cast<float>(xoff);
            g.bearingY = static_cast<float>(yoff);
            g.bitmap.assign(sdf, sdf + w * h);
            stbtt_FreeSDF(sdf, nullptr);
        }
        glyphs.push_back(std::move(g));
    }
    const int atlasHeight = pack(glyphs);
    std::vector<unsigned char> atlas(static_cast<size_t>(kAtlasWidth * atlasHeight), 0);
    for (const Glyph& g : glyphs) {
        for (int row = 0; row < g.height; ++row) {
            std::copy_n(g.bitmap.begin() + row * g.width, g.width,
                        atlas.begin() + (g.y + row) * kAtlasWidth + g.x);
        }
    }

    std::vector<unsigned char> residuals(atlas.size());
    fontbake::filterAtlas(atlas.data(), kAtlasWidth, atlasHeight, residuals.data());

    std::ostringstream out;
    out.setf(std::ios::fixed);
    out.precision(4);
    out << "// Generated by tools/fontbake at build time; do not edit.\n"
        << "#include \"engine/render/gl/BakedFont.h\"\n"
        << "#include \"tools/fontbake/AtlasFilter.h\"\n\nnamespace engine {\nnamespace {\n"
        << "// The filtered atlas until bakedFont() first runs, then the texels.\n"
        << "uint8_t texels[] = {\n";
    for (size_t i = 0; i < residuals.size(); ++i) {
        out << static_cast<int>(residuals[i]) << (i % 32 == 31 ? ",\n" : ",");
    }
    out << "};\nconst BakedGlyph kGlyphs[] = {\n";
    for (const Glyph& g : glyphs) {
        out << "    {" << g.codepoint << "u, " << g.x << ", " << g.y << ", " << g.width << ", "
            << g.height << ", " << g.bearingX << "f, " << g.bearingY << "f, " << g.advance
            << "f},\n";
    }
    out << "};\n\nconst uint8_t* unfilteredTexels() {\n"
        << "    fontbake::unfilterAtlas(texels, " << kAtlasWidth << ", " << atlasHeight << ");\n"
        << "    return texels;\n}\n}  // namespace\n\nconst BakedFont& bakedFont() {\n"
        << "    static const BakedFont font{" << kAtlasWidth << ", " << atlasHeight
        << ", unfilteredTexels(), kGlyphs, " << glyphs.size() << ", " << pixelSize << "f, "
        << static_cast<float>(ascent) * scale << "f, " << -static_cast<float>(descent) * scale
        << "f, " << static_cast<float>(lineGap) * scale << "f, " << static_cast<float>(kPadding)
        << "f};\n"
        << "    return font;\n}\n\n}  // namespace engine\n";
    std::ofstream file(options.out, std::ios::binary);
    file << out.str();
    if (!file) {
        std::fprintf(stderr, "fontbake: cannot write %s\n", options.out.c_str());
        return 1;
    }
    return 0;
}
