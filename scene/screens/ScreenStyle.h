#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

// The screens' shared layout words: anchors as fractions of the parent, the shades and colours
// the screens' panels and buttons are drawn in, and the smallest text size. Canvas units are
// those of the 720 x 1280 portrait canvas (UiKit).
namespace scene::screenstyle {

using engine::Color;
using engine::Vector2;

constexpr Vector2 kCentre{0.5f, 0.5f};
constexpr Vector2 kTop{0.5f, 1.0f};
constexpr Vector2 kBottom{0.5f, 0.0f};
constexpr Vector2 kTopLeft{0.0f, 1.0f};
constexpr Vector2 kTopRight{1.0f, 1.0f};
constexpr Color kClear{0, 0, 0, 0};
constexpr Color kShade{0.05f, 0.07f, 0.12f, 0.72f};
// Canvas units: 12 CSS pixels on the smallest phone the layout fits (320 x 568, 0.444 pixels a
// unit), and more everywhere else.
constexpr int kSmallestText = 28;
constexpr Color kVeil{0.05f, 0.07f, 0.12f, 0.18f};
constexpr Color kBand{0.06f, 0.08f, 0.16f, 0.78f};
constexpr Color kTownCodeColour{0.85f, 0.92f, 1.0f, 1};
constexpr Color kCard{0.12f, 0.15f, 0.24f, 1};
constexpr Color kButton{1.0f, 0.82f, 0.25f, 1};
constexpr Color kButtonAlt{0.55f, 0.85f, 1.0f, 1};
constexpr float kSwitchIcon = 56;  // canvas units, square
constexpr Color kStatsCard{0.12f, 0.14f, 0.2f, 0.78f};
constexpr Color kTitleCard{0.1f, 0.12f, 0.18f, 0.58f};
constexpr Color kGiftCard{0.08f, 0.1f, 0.16f, 0.94f};

}  // namespace scene::screenstyle
