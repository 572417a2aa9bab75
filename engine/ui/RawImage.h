#pragma once

#include <memory>

#include "engine/math/Rect.h"
#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"

namespace engine {

// A texture drawn as is over the element's rectangle, showing the part uvRect of it
// (0..1 texture coordinates; a rect past 1 repeats a wrapping texture).
class RawImage : public Graphic {
  public:
    std::shared_ptr<Texture> texture;  // shared; may be empty (a plain rectangle)
    Rect uvRect{0.0f, 0.0f, 1.0f, 1.0f};
};

}  // namespace engine
