#pragma once

#include <string_view>

namespace engine {

// What a device can afford of the renderer's extra passes (RenderSettings says what the
// scene wants). Frames that come too slowly take the steps down in lower(): the glow first,
// then the shadows' filtering, then the shadows themselves.
struct RenderQuality {
    bool shadows = true;
    int shadowTaps = 4;  // comparisons per pixel: 9, 4 (soft, the default) or 1 (hard)
    int shadowMapSize = 1024;
    bool glow = true;

    // No shadows and no glow: `?quality=low` on the phone build.
    static RenderQuality low() { return {false, 1, 1024, false}; }
    // "low" gives low(), anything else (or nothing) the full quality; false for a name it
    // does not know, so a caller can say so.
    static bool fromName(std::string_view name, RenderQuality& out);
    // One step down from q into q; false when nothing is left to give up.
    static bool lower(RenderQuality& q);

    bool operator==(const RenderQuality&) const = default;
};

}  // namespace engine
