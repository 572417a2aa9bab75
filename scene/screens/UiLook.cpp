#include "scene/screens/UiLook.h"

#include <algorithm>

namespace scene {

namespace {

using Kind = engine::UiShape::Kind;
using Icon = engine::UiShape::Icon;

struct Named {
    std::string_view name;
    Kind kind;
    Icon icon;
};

// Elements that are not plain panels, by name (canvas units for sizes below).
constexpr Named kNamed[] = {
    {"JoystickBase", Kind::Ring, Icon::Coin}, {"JoystickKnob", Kind::Circle, Icon::Coin},
    {"CoinIcon", Kind::Icon, Icon::Coin},     {"Coin", Kind::Icon, Icon::Coin},
    {"Hand", Kind::Icon, Icon::Hand},         {"SettingsIcon", Kind::Icon, Icon::Settings},
    {"SoundIcon", Kind::Icon, Icon::Sound},   {"VibrationIcon", Kind::Icon, Icon::Vibration},
};
constexpr float kRingWidth = 10.0f;
constexpr float kPanelCorner = 0.28f;  // of the shorter side
constexpr float kLargestCorner = 22.0f;
constexpr float kPanelShadow = 10.0f;
constexpr float kButtonDepth = 7.0f;
constexpr float kButtonShadow = 12.0f;
// Panels shorter than this are bars and gauges: rounded, but without a shadow.
constexpr float kShadowedHeight = 50.0f;

float corner(engine::Vector2 size) {
    return std::min(std::min(size.x, size.y) * kPanelCorner, kLargestCorner);
}

}  // namespace

void UiLook::panel(std::string_view name, engine::Image& image, engine::Vector2 size) {
    engine::UiShape& shape = image.shape;
    for (const Named& n : kNamed) {
        if (n.name == name) {
            shape.kind = n.kind;
            shape.icon = n.icon;
            shape.radius = n.kind == Kind::Ring ? kRingWidth : 0.0f;
            shape.shadow = n.kind == Kind::Circle || n.kind == Kind::Icon ? 4.0f : 0.0f;
            return;
        }
    }
    // Invisible hit areas stay plain rectangles: nothing to draw.
    if (image.color.a <= 0.0f) {
        return;
    }
    shape.kind = Kind::RoundedBox;
    shape.radius = corner(size);
    shape.shadow = size.y >= kShadowedHeight ? kPanelShadow : 0.0f;
}

void UiLook::button(engine::Image& face, engine::Vector2 size) {
    engine::UiShape& shape = face.shape;
    shape.kind = Kind::RoundedBox;
    shape.radius = corner(size);
    shape.depth = kButtonDepth;
    shape.shadow = kButtonShadow;
}

}  // namespace scene
