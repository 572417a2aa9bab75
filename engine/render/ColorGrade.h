#pragma once

#include "engine/math/Color.h"

namespace engine {

// The grade the GL shaders put every lit, fog and sky colour through (RenderSettings'
// exposure, filmic share, tint and saturation), worked out on the CPU: what a colour the
// scene sets will look like on the screen.
class ColorGrade {
  public:
    ColorGrade() = delete;

    static Color apply(Color c);
    // A sky colour as the sky shader shows it (away from stars and moon): by night it leans
    // toward RenderSettings::nightSkyColor first.
    static Color sky(Color c);
};

}  // namespace engine
