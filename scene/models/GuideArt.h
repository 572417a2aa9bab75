#pragma once

#include <array>
#include <memory>

#include "engine/math/Color.h"
#include "engine/render/Texture.h"

namespace scene {

// The night guidance's small textures, drawn in code once per scene build: the edge arrow in
// eight headings (the UI draws rectangles upright, so each heading is a sprite of its own)
// and the empty-battery icon.
class GuideArt {
  public:
    GuideArt() = delete;

    static constexpr int kArrowHeadings = 8;
    // Heading k points at k x 45 degrees counter-clockwise from screen right.
    static std::array<std::shared_ptr<engine::Texture>, kArrowHeadings> arrows(engine::Color fill);
    // A battery outline with no charge and a red slash, 32 x 32.
    static std::shared_ptr<engine::Texture> emptyBattery();
    // Which arrow sprite shows the screen direction (dx, dy).
    static int headingOf(float dx, float dy);
};

}  // namespace scene
