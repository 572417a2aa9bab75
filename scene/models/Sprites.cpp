/*
 * Paints small sprites texel by texel and hands them out as shared textures. Each public method
 * asks one process-wide cache for a sprite by name and parameters, and the matching draw function
 * runs to supply it. The draw functions turn texel centres into shape coordinates, test them
 * against circles, rounded boxes or a diagonal band, and pick a colour from the result. Since
 * callers with equal parameters share a texture, writing to a returned one would change it for all
 * of them.
 */
#include "scene/models/Sprites.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/GeneratedCache.h"

namespace scene {

namespace {

constexpr int kFaceSize = 32;
constexpr int kButtonSize = 48;
constexpr float kCorner = 7.0f;  // texels of kButtonSize
constexpr float kRim = 1.5f;
// The height is 1.5 times the width; handDistance places its parts by that ratio, so the two
// change together.
constexpr int kHandWidth = 32;
constexpr int kHandHeight = 48;
constexpr engine::Color kInk{0.15f, 0.08f, 0.05f, 1.0f};
constexpr int kStrikeSize = 48;
// The ink is 5 texels wide in all; kStrikeEdge adds 2.5 on either side, making the whole stroke
// 10.
constexpr float kStrikeHalfWidth = 2.5f;  // texels
constexpr float kStrikeEdge = 2.5f;

// Compares squares, which saves a square root; the rim itself counts as inside.
bool within(float x, float y, float cx, float cy, float r) {
    const float dx = x - cx;
    const float dy = y - cy;
    return dx * dx + dy * dy <= r * r;
}

// Texel centres in face units: 0 at the centre, 1 at the rim, y up.
bool featureAt(float x, float y, Sprites::Mood mood) {
    const bool eye = within(x, y, -0.35f, 0.3f, 0.13f) || within(x, y, 0.35f, 0.3f, 0.13f);
    // Distance from a point just below the face's centre. The smile is the lower part of a ring
    // around it: (0, -0.55) gives 0.5 and is inked, (0, -0.3) gives 0.25 and stays skin.
    const float arc = std::sqrt(x * x + (y + 0.05f) * (y + 0.05f));
    switch (mood) {
        case Sprites::Mood::Happy:
            return eye || (y < -0.15f && arc > 0.45f && arc < 0.6f);
        case Sprites::Mood::Starry:
            // The sum of the two offsets makes diamond eyes instead of round ones. The mouth has
            // no inner radius, so it is filled.
            return (std::abs(x + 0.35f) + std::abs(y - 0.3f) < 0.2f) ||
                   (std::abs(x - 0.35f) + std::abs(y - 0.3f) < 0.2f) || (y < -0.2f && arc < 0.6f);
        case Sprites::Mood::Sad: {
            // The ring's centre is now below the mouth, so the part kept is its top and the curve
            // bends down: (0, -0.25) gives 0.5 and is inked.
            const float frown = std::sqrt(x * x + (y + 0.75f) * (y + 0.75f));
            return eye || (y > -0.55f && y < -0.2f && frown > 0.4f && frown < 0.55f);
        }
        case Sprites::Mood::Shocked:
            return eye || (within(x, y, 0.0f, -0.4f, 0.2f) && !within(x, y, 0.0f, -0.4f, 0.1f));
    }
    // Reached when `mood` matches no case; the face is then plain skin.
    return false;
}

// Signed distance (negative inside) to a box of half size (hx, hy) around (cx, cy) with its
// corners rounded by r; units of the hand's texture width.
float roundedBox(float x, float y, float cx, float cy, float hx, float hy, float r) {
    // Measured from the box shrunk by r, so a positive value lies beyond the straight part on that
    // axis.
    const float qx = std::abs(x - cx) - hx + r;
    const float qy = std::abs(y - cy) - hy + r;
    const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    // The second term gives depth inside the shrunk box; without it every point there would read
    // -r. The last one moves the outline back out by r.
    return outside + std::min(std::max(qx, qy), 0.0f) - r;
}

// The hand as the union of its parts; `part` tells the sleeve (1) from the skin (0).
float handDistance(float x, float y, int& part) {
    // Texture units: x 0..1 across, y 0..1.5 up (the texture is half again as tall as wide).
    const float finger = roundedBox(x, y, Sprites::kHandTipX, 1.12f, 0.1f, 0.36f, 0.1f);
    const float fist = roundedBox(x, y, 0.56f, 0.56f, 0.32f, 0.3f, 0.14f);
    const float thumb = roundedBox(x, y, 0.22f, 0.72f, 0.1f, 0.2f, 0.09f);
    const float sleeve = roundedBox(x, y, 0.58f, 0.12f, 0.3f, 0.12f, 0.04f);
    // The smallest distance wins, so the parts merge and no outline runs where finger and fist
    // overlap.
    const float skin = std::min({finger, fist, thumb});
    // The fist ends at y = 0.26 and the sleeve at 0.24. The neighbouring texel centres 0.234 and
    // 0.266 straddle that gap, so no empty row separates them.
    part = sleeve < skin ? 1 : 0;
    return std::min(skin, sleeve);
}

// The folded fingers' creases across the fist, right of the index finger.
bool crease(float x, float y) {
    // Starts clear of the finger's half width of 0.1 and stops short of the fist's edge at 0.88.
    if (x < Sprites::kHandTipX + 0.14f || x > 0.84f) {
        return false;
    }
    for (const float line : {0.5f, 0.66f}) {
        // A band 0.05 high covers two texel rows: for 0.5, those centred at 0.484 and 0.516.
        if (std::abs(y - line) < 0.025f) {
            return true;
        }
    }
    return false;
}

// A round sprite of kFaceSize texels on a transparent ground; colourAt(x, y) paints it in
// disc units (0 at the centre, 1 at the rim, y up).
template <class ColourAt>
std::shared_ptr<engine::Texture> disc(const char* name, ColourAt colourAt) {
    auto texture = std::make_shared<engine::Texture>(kFaceSize, kFaceSize);
    texture->name = name;
    const float half = static_cast<float>(kFaceSize) * 0.5f;
    for (int py = 0; py < kFaceSize; ++py) {
        for (int px = 0; px < kFaceSize; ++px) {
            // Half a texel is added to sample centres, which keeps the disc symmetric: column 0
            // gives -0.969 and column 31 gives 0.969.
            const float x = (static_cast<float>(px) + 0.5f - half) / half;
            const float y = (static_cast<float>(py) + 0.5f - half) / half;
            // 0.95 falls short of the outermost centres at 0.969, so a border one texel wide stays
            // unpainted.
            if (within(x, y, 0.0f, 0.0f, 0.95f)) {
                texture->setPixel(px, py, colourAt(x, y));
            }
        }
    }
    // Clamped, so filtering at an edge does not pull in texels from the opposite side.
    texture->setWrap(engine::Texture::Wrap::Clamp);
    return texture;
}

std::shared_ptr<engine::Texture> drawCoin() {
    const engine::Color gold{1.0f, 0.82f, 0.2f, 1.0f};
    const engine::Color rim{0.8f, 0.55f, 0.08f, 1.0f};
    const engine::Color shine{1.0f, 0.96f, 0.7f, 1.0f};
    return disc("Coin", [&](float x, float y) {
        // Tested first because the shine lies wholly within the gold disc, which would otherwise
        // cover it.
        if (within(x, y, -0.3f, 0.3f, 0.18f)) {
            return shine;
        }
        return within(x, y, 0.0f, 0.0f, 0.75f) ? gold : rim;
    });
}

std::shared_ptr<engine::Texture> drawPointingHand(engine::Color skin, engine::Color sleeve) {
    auto texture = std::make_shared<engine::Texture>(kHandWidth, kHandHeight);
    texture->name = "Hand";
    // One scale for both axes keeps the units square, so y runs up to 1.5.
    const float texel = 1.0f / static_cast<float>(kHandWidth);
    for (int py = 0; py < kHandHeight; ++py) {
        for (int px = 0; px < kHandWidth; ++px) {
            const float x = (static_cast<float>(px) + 0.5f) * texel;
            const float y = (static_cast<float>(py) + 0.5f) * texel;
            int part = 0;
            const float d = handDistance(x, y, part);
            if (d > 0.0f) {
                continue;
            }
            // The outline lies inside the shape, 1.6 texels or 0.05 units deep: d = -0.03 is ink,
            // d = -0.06 is fill. Creases apply to skin alone, never to the sleeve.
            const bool rim = d > -1.6f * texel || (part == 0 && crease(x, y));
            texture->setPixel(px, py, rim ? kInk : (part == 1 ? sleeve : skin));
        }
    }
    texture->setWrap(engine::Texture::Wrap::Clamp);
    return texture;
}

std::shared_ptr<engine::Texture> drawFace(engine::Color skin, Sprites::Mood mood) {
    return disc("Emoji", [&](float x, float y) { return featureAt(x, y, mood) ? kInk : skin; });
}

std::shared_ptr<engine::Texture> drawButtonFace(engine::Color top, engine::Color bottom) {
    auto texture = std::make_shared<engine::Texture>(kButtonSize, kButtonSize);
    texture->name = "ButtonFace";
    // Derived from the bottom colour, so the rim follows each button's own tint.
    const engine::Color rim = engine::Color::lerp(bottom, kInk, 0.35f);
    const float half = static_cast<float>(kButtonSize) * 0.5f;
    for (int y = 0; y < kButtonSize; ++y) {
        // Dividing by the size less one makes the first row exactly `bottom` and the last exactly
        // `top`.
        const float t = static_cast<float>(y) / static_cast<float>(kButtonSize - 1);
        const engine::Color row = engine::Color::lerp(bottom, top, t);
        for (int x = 0; x < kButtonSize; ++x) {
            // A rounded square: distance to its outline in texels, negative inside.
            const float qx = std::fabs(static_cast<float>(x) + 0.5f - half) - (half - kCorner);
            const float qy = std::fabs(static_cast<float>(y) + 0.5f - half) - (half - kCorner);
            const float outside = std::sqrt(std::max(qx, 0.0f) * std::max(qx, 0.0f) +
                                            std::max(qy, 0.0f) * std::max(qy, 0.0f));
            // Halfway up the left side, column 0 has qx = 23.5 - 17 = 6.5 and d = -0.5; in the
            // corner both are 6.5, so d is about 2.2, outside.
            const float d = outside + std::min(std::max(qx, qy), 0.0f) - kCorner;
            // On a straight side d runs -0.5, -1.5, and so on inwards, so the rim there is one
            // texel wide.
            engine::Color c = d > -kRim ? rim : row;
            // Fades over one texel across the outline, and multiplies so that the caller's own
            // alpha still counts. Texels outside are written too, with the rim's colour at alpha
            // 0, so filtering blends towards that colour.
            c.a *= std::clamp(0.5f - d, 0.0f, 1.0f);
            texture->setPixel(x, y, c);
        }
    }
    texture->setWrap(engine::Texture::Wrap::Clamp);
    return texture;
}

std::shared_ptr<engine::Texture> drawSoftSpot(engine::Color color) {
    auto texture = std::make_shared<engine::Texture>(kFaceSize, kFaceSize);
    texture->name = "SoftSpot";
    const float half = static_cast<float>(kFaceSize) * 0.5f;
    for (int py = 0; py < kFaceSize; ++py) {
        for (int px = 0; px < kFaceSize; ++px) {
            const float x = (static_cast<float>(px) + 0.5f - half) / half;
            const float y = (static_cast<float>(py) + 0.5f - half) / half;
            // The floor at 0 matters because the value is squared below: a corner texel is 1.37
            // from the centre, and -0.37 squared would bring back an alpha of about 0.14.
            const float fall = std::max(0.0f, 1.0f - std::sqrt(x * x + y * y));
            // The colour is the same everywhere and the alpha alone fades, to a quarter at half
            // the radius.
            texture->setPixel(px, py, {color.r, color.g, color.b, color.a * fall * fall});
        }
    }
    texture->setWrap(engine::Texture::Wrap::Clamp);
    return texture;
}

std::shared_ptr<engine::Texture> drawStrike(engine::Color ink, engine::Color edge) {
    auto texture = std::make_shared<engine::Texture>(kStrikeSize, kStrikeSize);
    texture->name = "Strike";
    const float size = static_cast<float>(kStrikeSize);
    for (int py = 0; py < kStrikeSize; ++py) {
        for (int px = 0; px < kStrikeSize; ++px) {
            // Texels from the diagonal (y = size - x, y up) and along it from the middle.
            const float x = static_cast<float>(px) + 0.5f;
            const float y = static_cast<float>(py) + 0.5f;
            // x + y - size grows by the square root of 2 per texel of distance from the diagonal;
            // the factor of about 0.707 undoes that.
            const float across = std::fabs(x + y - size) * std::numbers::sqrt2_v<float> * 0.5f;
            const float along = std::fabs(x - y) * std::numbers::sqrt2_v<float> * 0.5f;
            // The larger of the two distances bounds the stroke both in width and in length, with
            // square ends. The ink stops 4 texels before the corner, about 29.9 from the middle.
            const float d = std::max(across - kStrikeHalfWidth,
                                     along - (size * 0.5f * std::numbers::sqrt2_v<float> - 4.0f));
            const float outer = d - kStrikeEdge;
            if (outer > 0.5f) {
                continue;
            }
            // Ink meets edge without a blend; the softening below applies to the outer border.
            engine::Color c = d > 0.0f ? edge : ink;
            c.a *= std::clamp(0.5f - outer, 0.0f, 1.0f);
            texture->setPixel(px, py, c);
        }
    }
    texture->setWrap(engine::Texture::Wrap::Clamp);
    return texture;
}

// The same few sprites in every level: each is drawn once per set of parameters and shared.
engine::GeneratedCache<engine::Texture>& sprites() {
    // Built on the first call, so it exists whenever a sprite is asked for, and kept until the
    // program ends.
    static engine::GeneratedCache<engine::Texture> cache;
    return cache;
}

}  // namespace

std::shared_ptr<engine::Texture> Sprites::coin() {
    // No parameters change the coin, so its name alone is the key.
    return sprites().get("coin", {}, [] { return drawCoin(); });
}

// Each input that affects the drawing has to be in the key; one left out would let two different
// hands share a texture. The same holds for the sprites below.
std::shared_ptr<engine::Texture> Sprites::pointingHand(engine::Color skin, engine::Color sleeve) {
    return sprites().get("hand",
                         {skin.r, skin.g, skin.b, skin.a, sleeve.r, sleeve.g, sleeve.b, sleeve.a},
                         [&] { return drawPointingHand(skin, sleeve); });
}

std::shared_ptr<engine::Texture> Sprites::face(engine::Color skin, Mood mood) {
    // The mood joins the key as a float because the other entries are floats.
    return sprites().get("face", {skin.r, skin.g, skin.b, skin.a, static_cast<float>(mood)},
                         [&] { return drawFace(skin, mood); });
}

std::shared_ptr<engine::Texture> Sprites::buttonFace(engine::Color top, engine::Color bottom) {
    return sprites().get("buttonFace",
                         {top.r, top.g, top.b, top.a, bottom.r, bottom.g, bottom.b, bottom.a},
                         [&] { return drawButtonFace(top, bottom); });
}

std::shared_ptr<engine::Texture> Sprites::softSpot(engine::Color color) {
    return sprites().get("softSpot", {color.r, color.g, color.b, color.a},
                         [&] { return drawSoftSpot(color); });
}

std::shared_ptr<engine::Texture> Sprites::strike(engine::Color ink, engine::Color edge) {
    return sprites().get("strike", {ink.r, ink.g, ink.b, ink.a, edge.r, edge.g, edge.b, edge.a},
                         [&] { return drawStrike(ink, edge); });
}

}  // namespace scene
