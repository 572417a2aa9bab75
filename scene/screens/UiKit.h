#pragma once

#include <string_view>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

namespace scene {

// Shorthands for the screens: canvases laid out for a 720 x 1280 portrait phone (scaled to the
// real screen), and anchored panels, labels and buttons on them. Positions are canvas units
// from the anchor, which is a fraction of the parent's rectangle.
class UiKit {
  public:
    explicit UiKit(engine::Scene& scene) : scene_(scene) {}

    engine::Canvas& canvas(std::string_view name, int sortingOrder);
    // A plain rectangle; `raycast` decides whether it takes (and so blocks) pointer presses.
    engine::Image& panel(std::string_view name, engine::Transform& parent, engine::Vector2 anchor,
                         engine::Vector2 position, engine::Vector2 size, engine::Color color,
                         bool raycast = false);
    // A panel filling its parent.
    engine::Image& cover(std::string_view name, engine::Transform& parent, engine::Color color,
                         bool raycast);
    engine::Label& label(std::string_view name, engine::Transform& parent, engine::Vector2 anchor,
                         engine::Vector2 position, engine::Vector2 size, std::string_view text,
                         int fontSize, engine::Color color = engine::Color::white());
    // A button with its caption as the child "Text".
    engine::Button& button(std::string_view name, engine::Transform& parent, engine::Vector2 anchor,
                           engine::Vector2 position, engine::Vector2 size, engine::Color color,
                           std::string_view caption, int fontSize = 34);
    // An icon (named for UiLook) at the left of a button made above, `size` units square, in
    // the caption's colour; the caption moves right to make room.
    engine::Image& buttonIcon(std::string_view name, engine::Button& button, float size);
    // The caption label of a button made above.
    static engine::Label* caption(engine::Button& button);

  private:
    engine::RectTransform& rect(engine::SceneObject& object, engine::Vector2 anchor,
                                engine::Vector2 position, engine::Vector2 size);

    engine::Scene& scene_;
};

}  // namespace scene
