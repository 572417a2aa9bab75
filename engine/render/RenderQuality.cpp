/*
 * Turns a quality name into settings and takes settings down one step per call.
 */
#include "engine/render/RenderQuality.h"

namespace engine {

bool RenderQuality::fromName(std::string_view name, RenderQuality& out) {
    if (name == "low") {
        out = low();
        return true;
    }
    // An unknown name still overwrites out with the defaults before false is returned.
    out = RenderQuality{};
    return name.empty() || name == "high";
}

bool RenderQuality::lower(RenderQuality& q) {
    if (q.glow) {
        q.glow = false;
        return true;
    }
    if (q.shadows && q.shadowTaps > 1) {
        q.shadowTaps = 1;
        return true;
    }
    if (q.shadows) {
        q.shadows = false;
        return true;
    }
    return false;
}

}  // namespace engine
