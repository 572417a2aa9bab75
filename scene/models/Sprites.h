#pragma once

#include <memory>

#include "engine/math/Color.h"
#include "engine/render/Texture.h"

namespace scene {

// Small textures drawn in code: emoji faces for the end-of-level bursts, the upgrade buttons'
// backgrounds, the celebration's coins, the tutorial's pointing hand and the strike over a
// switch that is off, a few kilobytes each.
// Each is drawn once per set of parameters and shared by every level after, so nobody may
// change one they get from here.
class Sprites {
  public:
    enum class Mood { Happy, Starry, Sad, Shocked };

    Sprites() = delete;

    // A round face of `skin` on a transparent ground, 32 x 32.
    static std::shared_ptr<engine::Texture> face(engine::Color skin, Mood mood);
    // A rounded square blending from `bottom` to `top` with a darker rim, 48 x 48.
    static std::shared_ptr<engine::Texture> buttonFace(engine::Color top, engine::Color bottom);
    // A soft round spot of `color`, full in the middle and gone at the rim, 32 x 32: the warm
    // pool a lit window throws on the ground.
    static std::shared_ptr<engine::Texture> softSpot(engine::Color color);
    // A gold coin with a rim and a shine, on a transparent ground: 32 x 32.
    static std::shared_ptr<engine::Texture> coin();
    // A pointing hand, index finger up, outlined, on a transparent ground: 32 x 48. Its
    // fingertip is at kHandTip (fractions of the texture, y up).
    static std::shared_ptr<engine::Texture> pointingHand(engine::Color skin, engine::Color sleeve);
    // A bar from the top left to the bottom right corner in `ink`, edged in `edge` (the colour
    // of what it lies on, so it cuts through an icon), on a transparent ground: 48 x 48. The
    // mark of a switch that is off.
    static std::shared_ptr<engine::Texture> strike(engine::Color ink, engine::Color edge);
    static constexpr float kHandTipX = 0.44f;
    static constexpr float kHandTipY = 0.98f;
};

}  // namespace scene
