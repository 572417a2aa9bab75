/*
 * Paints a finished town into an RGBA buffer by filling rectangles: the picture is sized from the
 * town's bounds, then ground, blocks, ways, houses and marks go down through one canvas. Later
 * rectangles overwrite earlier ones, so the order of the drawing calls decides what stays visible.
 * World positions pass through the canvas's scale and flipped z, while text goes straight to
 * pixels. Footprints, sockets and ways come from TownReach, so the map shows the geometry the
 * cable allowance is worked out from. Bounds, road and lamps must be filled in before drawing.
 */
#include "scene/levels/TownMap.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "scene/tuning/Tuning.h"
#include "scene/tuning/DistrictLook.h"
#include "scene/levels/TownCode.h"
#include "scene/levels/TownReach.h"

namespace scene {

namespace {

using engine::Vector3;
using Kind = TownLayout::Site::Kind;

// The map's colours (0xRRGGBB).
constexpr uint32_t kGrass = 0x7FB069;
constexpr uint32_t kStreet = 0xB8B4AA;
constexpr uint32_t kGreen = 0x5E9E4E;
constexpr uint32_t kSquare = 0xE2D3B0;
constexpr uint32_t kWater = 0x3F7FC8;
constexpr uint32_t kBridge = 0x9A6B43;
constexpr uint32_t kHedge = 0x2F6B2A;
constexpr uint32_t kFence = 0xF2EEE4;
constexpr uint32_t kWall = 0x8C8378;
constexpr uint32_t kPump = 0x36B7C9;
constexpr uint32_t kDrum = 0xE8892B;
constexpr uint32_t kPad = 0xF5D22E;
constexpr uint32_t kMachine = 0x4A4F5A;
constexpr uint32_t kWay = 0xFFF3A0;
constexpr uint32_t kSocket = 0x202020;
constexpr uint32_t kLamp = 0xFFE066;
constexpr uint32_t kText = 0x1E1E1E;
constexpr uint32_t kPanel = 0xF4F1E8;
constexpr uint32_t kQuiet = 0xA8A49A;

// 3 x 5 glyphs, rows top to bottom.
struct Glyph {
    char c;
    // Fifteen characters, '1' for ink, read at row * 3 + column.
    std::string_view rows;
};
// The size must match the entries: a missing one would leave a glyph with empty rows, which the
// lookup in write must not index.
constexpr std::array<Glyph, 40> kFont{{
    {'0', "111101101101111"}, {'1', "010110010010111"}, {'2', "111001111100111"},
    {'3', "111001111001111"}, {'4', "101101111001001"}, {'5', "111100111001111"},
    {'6', "111100111101111"}, {'7', "111001001010010"}, {'8', "111101111101111"},
    {'9', "111101111001111"}, {'A', "010101111101101"}, {'B', "110101110101110"},
    {'C', "011100100100011"}, {'D', "110101101101110"}, {'E', "111100110100111"},
    {'F', "111100110100100"}, {'G', "011100101101011"}, {'H', "101101111101101"},
    {'I', "111010010010111"}, {'J', "001001001101010"}, {'K', "101101110101101"},
    {'L', "100100100100111"}, {'M', "101111111101101"}, {'N', "110101101101101"},
    {'O', "010101101101010"}, {'P', "110101110100100"}, {'Q', "010101101110011"},
    {'R', "110101110101101"}, {'S', "011100010001110"}, {'T', "111010010010010"},
    {'U', "101101101101111"}, {'V', "101101101101010"}, {'W', "101101111111101"},
    {'X', "101101010101101"}, {'Y', "101101010010010"}, {'Z', "111001010100111"},
    {'-', "000000111000000"}, {'/', "001001010100100"}, {'.', "000000000000010"},
    {' ', "000000000000000"},
}};

uint32_t rgbOf(engine::Color c) {
    const auto byte = [](float v) {
        return static_cast<uint32_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
    };
    return (byte(c.r) << 16) | (byte(c.g) << 8) | byte(c.b);
}

// Maps world x and z to pixels. It holds the picture by reference, so the picture must outlive it
// and have its size and buffer set before the first pixel.
class Canvas {
  public:
    Canvas(TownMap::Picture& picture, float minX, float maxZ, int ppu)
        : p_(picture), minX_(minX), maxZ_(maxZ), ppu_(static_cast<float>(ppu)) {}

    void pixel(int x, int y, uint32_t rgb) {
        if (x < 0 || y < 0 || x >= p_.width || y >= p_.height) {
            return;
        }
        // Widened to size_t before multiplying, so the offset into a large picture does not
        // overflow int.
        uint8_t* at = &p_.rgba[(static_cast<size_t>(y) * static_cast<size_t>(p_.width) +
                                static_cast<size_t>(x)) *
                               4];
        at[0] = static_cast<uint8_t>(rgb >> 16);
        at[1] = static_cast<uint8_t>(rgb >> 8);
        at[2] = static_cast<uint8_t>(rgb);
        at[3] = 255;
    }
    void pixels(int x0, int y0, int x1, int y1, uint32_t rgb) {
        // Cut to the picture before looping, so a shape hanging over the edge costs only its
        // visible part. x1 and y1 are one past the last pixel.
        for (int y = std::max(y0, 0); y < std::min(y1, p_.height); ++y) {
            for (int x = std::max(x0, 0); x < std::min(x1, p_.width); ++x) {
                pixel(x, y, rgb);
            }
        }
    }
    // A world rectangle (centre, x by z size).
    void rect(Vector3 centre, float sx, float sz, uint32_t rgb) {
        // At 6 pixels a unit with minX -30, a 6 wide house at x 0 covers pixels 162 up to 198.
        // Depth is flipped: with maxZ 150, a 5 deep one at z 100 covers rows 285 up to 315.
        const int x0 = static_cast<int>(std::lround((centre.x - sx * 0.5f - minX_) * ppu_));
        const int x1 = static_cast<int>(std::lround((centre.x + sx * 0.5f - minX_) * ppu_));
        const int y0 = static_cast<int>(std::lround((maxZ_ - centre.z - sz * 0.5f) * ppu_));
        const int y1 = static_cast<int>(std::lround((maxZ_ - centre.z + sz * 0.5f) * ppu_));
        // At least one pixel each way, so a thin shape does not vanish at a small scale.
        pixels(x0, y0, std::max(x1, x0 + 1), std::max(y1, y0 + 1), rgb);
    }
    // The strips lie inside the given size: for 3 by 3 with a 0.5 line they are centred 1.25 from
    // the middle and end at 1.5.
    void outline(Vector3 centre, float sx, float sz, float line, uint32_t rgb) {
        rect(centre + Vector3{0, 0, (sz - line) * 0.5f}, sx, line, rgb);
        rect(centre - Vector3{0, 0, (sz - line) * 0.5f}, sx, line, rgb);
        rect(centre + Vector3{(sx - line) * 0.5f, 0, 0}, line, sz, rgb);
        rect(centre - Vector3{(sx - line) * 0.5f, 0, 0}, line, sz, rgb);
    }
    void line(Vector3 a, Vector3 b, float width, uint32_t rgb) {
        const float length = Vector3::flatDistance(a, b);
        // Squares are stamped about half a unit apart, both ends included. The minimum of one step
        // keeps t from dividing by zero when a and b are close or equal.
        const int steps = std::max(1, static_cast<int>(length * 2.0f));
        for (int i = 0; i <= steps; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(steps);
            rect(a + (b - a) * t, width, width, rgb);
        }
    }

  private:
    TownMap::Picture& p_;
    float minX_;
    float maxZ_;
    float ppu_;
};

uint32_t obstacleColour(TownLayout::Obstacle::Kind kind) {
    switch (kind) {
        case TownLayout::Obstacle::Kind::Water:
            return kWater;
        case TownLayout::Obstacle::Kind::Fence:
            return kFence;
        case TownLayout::Obstacle::Kind::Wall:
            return kWall;
        // Breaks out to the return below instead of using a default, so a compiler can warn when a
        // new kind is not handled.
        case TownLayout::Obstacle::Kind::Hedge:
            break;
    }
    return kHedge;
}

uint32_t featureColour(TownLayout::Feature::Kind kind) {
    switch (kind) {
        case TownLayout::Feature::Kind::Green:
            return kGreen;
        case TownLayout::Feature::Kind::Square:
            return kSquare;
        case TownLayout::Feature::Kind::Bridge:
            return kBridge;
        case TownLayout::Feature::Kind::Street:
            break;
    }
    return kStreet;
}

void drawSite(Canvas& canvas, const TownLayout::Site& site) {
    const Vector3 size = TownReach::footprint(site);
    const Vector3 socket = TownReach::socketOf(site);
    if (site.kind == Kind::Pump) {
        canvas.rect(site.position, size.x, size.z, kPump);
    } else {
        const district_look::Family& look = district_look::family(site.district);
        // The roof painted next is one unit smaller each way, which leaves a half-unit rim of wall
        // colour around it.
        canvas.rect(site.position, size.x, size.z, rgbOf(look.wallA));
        // The roof, with its ridge along the house's width.
        canvas.rect(site.position, size.x - 1.0f, size.z - 1.0f, rgbOf(look.roof));
        if (site.kind == Kind::LampHouse) {
            canvas.rect(site.position, 1.2f, 1.2f, kLamp);
        }
    }
    // Starts at the edge of the footprint, 1.0 from a pump's centre or 2.5 from a house's, so the
    // lead shows only outside the body: for a house from 2.5 to 3.6.
    canvas.line(site.position + TownReach::frontOf(site) * (site.kind == Kind::Pump ? 1.0f : 2.5f),
                socket, 0.4f, kSocket);
    canvas.rect(socket, 0.9f, 0.9f, kSocket);
}

void drawWays(Canvas& canvas, const TownLayout& town) {
    // Each socket's run starts at the socket and steps toward the transformer, all runs in one
    // list. Pairs start at index 1, so an empty list draws nothing.
    const std::vector<Vector3> ways = TownReach::shortestWays(town);
    for (size_t i = 1; i < ways.size(); ++i) {
        // The list runs socket by socket: a long jump is the start of the next one.
        if (Vector3::flatDistance(ways[i - 1], ways[i]) < 5.0f) {
            canvas.line(ways[i - 1], ways[i], 0.35f, kWay);
        }
    }
}

}  // namespace

TownMap::Picture TownMap::draw(const TownLayout& town, int pixelsPerUnit) {
    // Ten units of margin at both sides keep what stands just outside the town in view. With
    // halfWidth 30 and 6 pixels a unit the picture is 80 * 6 = 480 wide.
    const float minX = -(town.halfWidth + 10.0f);
    const float maxX = town.halfWidth + 10.0f;
    const float minZ = 72.0f;
    const float maxZ = town.farZ + 12.0f;
    Picture picture;
    picture.width = static_cast<int>((maxX - minX) * static_cast<float>(pixelsPerUnit));
    picture.height = static_cast<int>((maxZ - minZ) * static_cast<float>(pixelsPerUnit));
    picture.rgba.assign(
        static_cast<size_t>(picture.width) * static_cast<size_t>(picture.height) * 4, 255);
    Canvas canvas(picture, minX, maxZ, pixelsPerUnit);
    canvas.rect({0, 0, (minZ + maxZ) * 0.5f}, maxX - minX, maxZ - minZ, kGrass);
    // The station's edge and its three batteries, for scale.
    canvas.rect({0, 0, 76.0f}, maxX - minX, 4.0f, kSquare);
    for (int b = -1; b <= 1; ++b) {
        canvas.rect({tuning::kBatterySpacing * static_cast<float>(b), 0, tuning::kBatteryZ}, 4.0f,
                    2.0f, kMachine);
    }
    // Reaches 4 units past the town at each side, still inside the 10 unit margin. Features come
    // after it and cover it where they overlap.
    canvas.rect({0, 0, town.roadZ}, town.halfWidth * 2.0f + 8.0f, 4.0f, kStreet);
    for (const TownLayout::Feature& f : town.features) {
        canvas.rect(f.centre, f.size.x, f.size.z, featureColour(f.kind));
    }
    for (const TownLayout::Obstacle& o : town.obstacles) {
        canvas.rect(o.centre, o.size.x, o.size.z, obstacleColour(o.kind));
    }
    // After the ground and blocks so the ways stay readable, before the houses so the socket marks
    // cover their ends.
    drawWays(canvas, town);
    for (const TownLayout::PayZone& zone : town.payZones) {
        canvas.outline(zone.position, 3.0f, 3.0f, 0.5f, kPad);
        if (zone.reward == TownLayout::PayZone::Reward::Gate) {
            // The gate block is kept in its pay zone, so it is painted from there, then ringed in
            // the pad's colour to tell it from a lasting block.
            canvas.rect(zone.gate.centre, zone.gate.size.x, zone.gate.size.z,
                        obstacleColour(zone.gate.kind));
            canvas.outline(zone.gate.centre, zone.gate.size.x, zone.gate.size.z, 0.4f, kPad);
        } else if (zone.reward == TownLayout::PayZone::Reward::Drum) {
            // Only an outline, since this drum appears once paid; standing drums are filled in
            // further down.
            canvas.outline(zone.drum.position, 2.0f, 2.0f, 0.4f, kDrum);
        }
    }
    for (const TownLayout::Site& site : town.quietHouses) {
        const Vector3 size = TownReach::footprint(site);
        canvas.rect(site.position, size.x, size.z, kQuiet);
        // Halves all three channels in one division; the mask drops the bit each channel passes to
        // the one below. 0xC18040 / 2 is 0x60C020, and masked it is 0x604020. The darker roof sets
        // these houses apart from those with sockets.
        canvas.rect(site.position, size.x - 1.0f, size.z - 1.0f,
                    rgbOf(district_look::family(site.district).roof) / 2 & 0x7F7F7F);
    }
    for (const TownLayout::Site& site : town.sites) {
        drawSite(canvas, site);
    }
    for (const TownLayout::Drum& drum : town.drums) {
        canvas.rect(drum.position, 2.0f, 2.0f, kDrum);
    }
    for (const Vector3& lamp : town.streetLamps) {
        canvas.rect(lamp, 0.8f, 0.8f, kLamp);
    }
    canvas.rect(tuning::kTransformerPos, 3.2f, 2.4f, kMachine);
    // The town's name in the corner, on a light panel.
    const std::string code = TownCode{town.number, town.seed}.text();
    std::string form = town.form;
    // The font has capitals only, so small letters would come out as gaps.
    std::transform(form.begin(), form.end(), form.begin(), [](char c) {
        return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    });
    const int scale = std::max(2, pixelsPerUnit / 2);
    // Each character takes three columns and a blank one, and the longer text sets the width: 10
    // characters at scale 3 need 120 pixels.
    const int textWidth = static_cast<int>(std::max(code.size(), form.size())) * 4 * scale;
    // Fourteen font rows hold two lines of five, at rows 2 and 8, with one row between them and
    // one below.
    canvas.pixels(0, 0, textWidth + 3 * scale, 14 * scale, kPanel);
    write(picture, 2 * scale, 2 * scale, code, scale, kText);
    write(picture, 2 * scale, 8 * scale, form, scale, kText);
    return picture;
}

void TownMap::write(Picture& picture, int x, int y, const std::string& text, int scale,
                    uint32_t rgb) {
    // Only pixels() is used here, which takes picture coordinates, so the world origin and scale
    // passed in have no effect.
    Canvas canvas(picture, 0.0f, 0.0f, 1);
    for (char c : text) {
        const auto glyph =
            std::find_if(kFont.begin(), kFont.end(), [c](const Glyph& g) { return g.c == c; });
        if (glyph != kFont.end()) {
            for (int row = 0; row < 5; ++row) {
                for (int col = 0; col < 3; ++col) {
                    if (glyph->rows[static_cast<size_t>(row * 3 + col)] == '1') {
                        canvas.pixels(x + col * scale, y + row * scale, x + (col + 1) * scale,
                                      y + (row + 1) * scale, rgb);
                    }
                }
            }
        }
        // Outside the lookup, so a character the font lacks still takes its place as a blank.
        x += 4 * scale;
    }
}

TownMap::Picture TownMap::sideBySide(const std::vector<Picture>& pictures, int gap) {
    Picture out;
    for (const Picture& p : pictures) {
        // The gap is added only between pictures: widths 100 and 50 with a gap of 8 give 158, the
        // second starting at 108.
        out.width += p.width + (out.width > 0 ? gap : 0);
        out.height = std::max(out.height, p.height);
    }
    // Opaque white shows in the gaps and below the shorter pictures.
    out.rgba.assign(static_cast<size_t>(out.width) * static_cast<size_t>(out.height) * 4, 255);
    int left = 0;
    for (const Picture& p : pictures) {
        for (int y = 0; y < p.height; ++y) {
            // Copied row by row because a row of the strip is longer than a row of the picture;
            // each offset is in pixels, times 4 bytes.
            std::copy_n(p.rgba.begin() + static_cast<std::ptrdiff_t>(y) * p.width * 4, p.width * 4,
                        out.rgba.begin() + (static_cast<std::ptrdiff_t>(y) * out.width + left) * 4);
        }
        left += p.width + gap;
    }
    return out;
}

}  // namespace scene
