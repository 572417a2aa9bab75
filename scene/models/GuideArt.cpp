/*
 * Paints the night guidance's sprites texel by texel and turns a direction into the index of the
 * arrow sprite that shows it. The arrow shape is defined once, pointing along +x, and each heading
 * comes from rotating texels back into that frame. Painting and lookup must agree on 45-degree
 * steps counted from +x, or the arrow shown would point the wrong way. Finished sprites stay in
 * function-local statics that later calls hand out again.
 */
#include "scene/models/GuideArt.h"

#include <cmath>
#include <numbers>

namespace scene {

namespace {

constexpr int kArrowSize = 32;
constexpr int kIconSize = 32;
constexpr engine::Color kRim{0.1f, 0.08f, 0.05f, 1.0f};

// Inside the arrow shape pointing along +x, in units where the sprite spans -1..1: a
// triangle head and a short shaft.
bool inArrow(float x, float y, float grow) {
    // The head's half-width falls from 0.8 at x = -0.1 to 0 at the tip, x = 0.9. The shaft runs on
    // to x = 0, so the two overlap without a gap.
    const bool head = x > -0.1f - grow && x < 0.9f + grow && std::abs(y) < (0.9f - x) * 0.8f + grow;
    const bool shaft = x > -0.85f - grow && x <= 0.0f && std::abs(y) < 0.25f + grow;
    return head || shaft;
}

}  // namespace

// The art is drawn once per process and shared by every level built after: nobody changes a
// texture after it is made, and a level change should not paint them again.
std::array<std::shared_ptr<engine::Texture>, GuideArt::kArrowHeadings> GuideArt::arrows(
    engine::Color fill) {
    static std::array<std::shared_ptr<engine::Texture>, kArrowHeadings> out;
    static engine::Color drawnIn{};
    // Only the last fill colour is remembered: a different one repaints every heading, while
    // arrays returned earlier are copies that keep their old textures alive.
    if (out[0] && drawnIn == fill) {
        return out;
    }
    drawnIn = fill;
    const float half = static_cast<float>(kArrowSize) * 0.5f;
    for (int k = 0; k < kArrowHeadings; ++k) {
        auto texture = std::make_shared<engine::Texture>(kArrowSize, kArrowSize);
        texture->name = "GuideArrow";
        // For k = 2 the texel at (0, 0.5) turns back to (0.5, 0), inside the head, so that sprite
        // points toward larger py.
        const float angle = static_cast<float>(k) * std::numbers::pi_v<float> * 0.25f;
        const float c = std::cos(angle);
        const float s = std::sin(angle);
        for (int py = 0; py < kArrowSize; ++py) {
            for (int px = 0; px < kArrowSize; ++px) {
                // Sampling at texel centres puts px 0 and 31 at -0.96875 and 0.96875, symmetric
                // about the middle.
                const float x = (static_cast<float>(px) + 0.5f - half) / half;
                const float y = (static_cast<float>(py) + 0.5f - half) / half;
                // Turn the texel back into the +x arrow's frame.
                const float ax = x * c + y * s;
                const float ay = -x * s + y * c;
                // The plain shape is tested first because the grown one covers it too; 0.12 leaves
                // a rim about two texels wide (a texel is 0.0625).
                if (inArrow(ax, ay, 0.0f)) {
                    texture->setPixel(px, py, fill);
                } else if (inArrow(ax, ay, 0.12f)) {
                    texture->setPixel(px, py, kRim);
                }
            }
        }
        texture->setWrap(engine::Texture::Wrap::Clamp);
        out[static_cast<size_t>(k)] = texture;
    }
    return out;
}

std::shared_ptr<engine::Texture> GuideArt::emptyBattery() {
    static std::shared_ptr<engine::Texture> drawn;
    if (drawn) {
        return drawn;
    }
    auto texture = std::make_shared<engine::Texture>(kIconSize, kIconSize);
    texture->name = "EmptyBattery";
    const engine::Color body{0.85f, 0.88f, 0.95f, 1.0f};
    const engine::Color slash{0.95f, 0.25f, 0.2f, 1.0f};
    for (int y = 0; y < kIconSize; ++y) {
        for (int x = 0; x < kIconSize; ++x) {
            const bool outline = (x >= 4 && x <= 27 && (y == 8 || y == 9 || y == 22 || y == 23)) ||
                                 ((x == 4 || x == 5 || x == 26 || x == 27) && y >= 8 && y <= 23);
            const bool cap = x >= 28 && x <= 30 && y >= 12 && y <= 19;
            // The 16s cancel, leaving |x - y| <= 1: a diagonal band that runs past the outline's
            // top and bottom and is painted over it.
            const bool cross = std::abs((x - 16) - (y - 16)) <= 1 && x >= 6 && x <= 26;
            if (cross) {
                texture->setPixel(x, y, slash);
            } else if (outline || cap) {
                texture->setPixel(x, y, body);
            }
        }
    }
    texture->setWrap(engine::Texture::Wrap::Clamp);
    drawn = texture;
    return texture;
}

// Rounds the angle to the nearest 45-degree step, then wraps it into 0..7, since atan2 gives
// negative angles below the x axis: (0, -1) gives -2, which becomes 6. Steps -4 and 4 both become
// 4, and a zero vector gives heading 0.
int GuideArt::headingOf(float dx, float dy) {
    const float angle = std::atan2(dy, dx);
    const int k = static_cast<int>(std::lround(angle / (std::numbers::pi_v<float> * 0.25f)));
    return ((k % kArrowHeadings) + kArrowHeadings) % kArrowHeadings;
}

}  // namespace scene
