#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "scene/levels/TownLayout.h"

namespace scene {

// A level's town drawn from above without GL: the ground, streets, greens and water, every
// house in its district's colours with its socket, pumps, hedges, fences, walls, drums, pay
// zones, the transformer and the cables' shortest ways, with the town's code and form
// written in the corner. For the autoplay's --map and the gallery's picture of towns.
class TownMap {
  public:
    struct Picture {
        int width = 0;
        int height = 0;
        std::vector<uint8_t> rgba;  // rows from the top (the town's far edge)
    };
    // `pixelsPerUnit` world units to pixels; the picture spans the town and the transformer.
    static Picture draw(const TownLayout& town, int pixelsPerUnit = 6);
    // Pictures side by side on one strip, tops aligned, `gap` pixels apart.
    static Picture sideBySide(const std::vector<Picture>& pictures, int gap);
    // Writes `text` (digits, capital letters, '-', '/', '.', ' ') in a 3 x 5 pixel font,
    // each font pixel `scale` pixels wide.
    static void write(Picture& picture, int x, int y, const std::string& text, int scale,
                      uint32_t rgb);
};

}  // namespace scene
