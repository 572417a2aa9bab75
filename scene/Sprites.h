#pragma once

#include <memory>

#include "engine/math/Color.h"
#include "engine/render/Texture.h"

namespace scene {

// Small textures drawn in code: emoji faces for the end-of-level bursts, the upgrade buttons'
// backgrounds, the celebration's coins and the tutorial's pointing hand, a few kilobytes each.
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
    static constexpr float kHandTipX = 0.44f;
    static constexpr float kHandTipY = 0.98f;
};

}  // namespace scene
