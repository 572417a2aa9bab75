#pragma once

#include <string_view>

#include "engine/math/Vector2.h"
#include "engine/ui/Image.h"

namespace scene {

// The screens' art, drawn as distance fields by the UI shader: rounded panels with soft
// shadows, buttons standing on a darker lip, a round joystick, and icons for the elements
// that are icons. UiKit applies it to everything it makes; the look follows the element's
// name, so the screens' layout code stays about layout.
class UiLook {
  public:
    UiLook() = delete;

    static void panel(std::string_view name, engine::Image& image, engine::Vector2 size);
    static void button(engine::Image& face, engine::Vector2 size);
};

}  // namespace scene
