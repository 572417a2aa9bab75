/*
 * Draws emoji faces and button backgrounds texel by texel and keeps them in one cache for the
 * whole program. The public methods turn their arguments into a key of floats and hand the cache a
 * maker to draw the texture with. Whatever changes a picture must be in its key, or two different
 * pictures would share one entry.
 */
#include "scene/Sprites.h"

#include <cmath>

#include "engine/core/GeneratedCache.h"

namespace scene {

namespace {

constexpr int kFaceSize = 32;
constexpr int kButtonSize = 16;
constexpr engine::Color kInk{0.15f, 0.08f, 0.05f, 1.0f};

bool within(float x, float y, float cx, float cy, float r) {
    const float dx = x - cx;
    const float dy = y - cy;
    return dx * dx + dy * dy <= r * r;
}

// Texel centres in face units: 0 at the centre, 1 at the rim, y up.
bool featureAt(float x, float y, Sprites::Mood mood) {
    const bool eye = within(x, y, -0.35f, 0.3f, 0.13f) || within(x, y, 0.35f, 0.3f, 0.13f);
    // Distance from a point just below the centre, used to cut the smiles. At (0, -0.55) it is
    // 0.5, between 0.45 and 0.6, so a happy face has ink there.
    const float arc = std::sqrt(x * x + (y + 0.05f) * (y + 0.05f));
    switch (mood) {
        case Sprites::Mood::Happy:
            return eye || (y < -0.15f && arc > 0.45f && arc < 0.6f);
        case Sprites::Mood::Starry:
            // Limiting the sum of the two distances makes the eyes diamonds; the mouth has no
            // inner limit, so it is filled.
            return (std::abs(x + 0.35f) + std::abs(y - 0.3f) < 0.2f) ||
                   (std::abs(x - 0.35f) + std::abs(y - 0.3f) < 0.2f) || (y < -0.2f && arc < 0.6f);
        case Sprites::Mood::Sad: {
            // This circle's centre lies below the mouth, so the arc's ends turn down: (0, -0.3)
            // gives 0.45 and is inked.
            const float frown = std::sqrt(x * x + (y + 0.75f) * (y + 0.75f));
            return eye || (y > -0.55f && y < -0.2f && frown > 0.4f && frown < 0.55f);
        }
        case Sprites::Mood::Shocked:
            return eye || (within(x, y, 0.0f, -0.4f, 0.2f) && !within(x, y, 0.0f, -0.4f, 0.1f));
    }
    return false;
}

std::shared_ptr<engine::Texture> makeFace(engine::Color skin, Sprites::Mood mood) {
    auto texture = std::make_shared<engine::Texture>(kFaceSize, kFaceSize);
    texture->name = "Emoji";
    const float half = static_cast<float>(kFaceSize) * 0.5f;
    for (int py = 0; py < kFaceSize; ++py) {
        for (int px = 0; px < kFaceSize; ++px) {
            const float x = (static_cast<float>(px) + 0.5f - half) / half;
            const float y = (static_cast<float>(py) + 0.5f - half) / half;
            // Skipped texels are never written, so the transparent ground rests on how a new
            // texture starts. Column 0 has x = -0.97 and is skipped in every row.
            if (!within(x, y, 0.0f, 0.0f, 0.95f)) {
                continue;
            }
            texture->setPixel(px, py, featureAt(x, y, mood) ? kInk : skin);
        }
    }
    texture->setWrap(engine::Texture::Wrap::Clamp);
    return texture;
}

std::shared_ptr<engine::Texture> makeButtonFace(engine::Color top, engine::Color bottom) {
    auto texture = std::make_shared<engine::Texture>(kButtonSize, kButtonSize);
    texture->name = "ButtonFace";
    const engine::Color rim = engine::Color::lerp(bottom, kInk, 0.35f);
    for (int y = 0; y < kButtonSize; ++y) {
        // t is 0 in row 0 and 1 in row 15, but the rim covers both, so the visible blend runs from
        // 1/15 to 14/15.
        const float t = static_cast<float>(y) / static_cast<float>(kButtonSize - 1);
        const engine::Color row = engine::Color::lerp(bottom, top, t);
        for (int x = 0; x < kButtonSize; ++x) {
            const bool edge = x == 0 || y == 0 || x == kButtonSize - 1 || y == kButtonSize - 1;
            texture->setPixel(x, y, edge ? rim : row);
        }
    }
    texture->setWrap(engine::Texture::Wrap::Clamp);
    return texture;
}

// The same few sprites in every level: each is drawn once and shared.
engine::GeneratedCache<engine::Texture>& sprites() {
    static engine::GeneratedCache<engine::Texture> cache;
    return cache;
}

}  // namespace

std::shared_ptr<engine::Texture> Sprites::face(engine::Color skin, Mood mood) {
    // The mood is part of the key because faces of one skin differ only by it. The maker captures
    // by reference, so it must run before this call returns.
    return sprites().get("face", {skin.r, skin.g, skin.b, skin.a, static_cast<float>(mood)},
                         [&] { return makeFace(skin, mood); });
}

std::shared_ptr<engine::Texture> Sprites::buttonFace(engine::Color top, engine::Color bottom) {
    return sprites().get("buttonFace",
                         {top.r, top.g, top.b, top.a, bottom.r, bottom.g, bottom.b, bottom.a},
                         [&] { return makeButtonFace(top, bottom); });
}

}  // namespace scene
