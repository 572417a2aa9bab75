#pragma once

#include <string>

#include "engine/tween/TextBlend.h"

namespace engine {

// The texts of a text tween. Records are pooled and keep their buffers' capacity from one
// text tween to the next, so only text tweens ever hold text buffers.
struct TweenText {
    std::string fromText;
    std::string toText;
    std::string shownText;
    ScrambleMode scramble = ScrambleMode::None;
    bool richText = false;
};

}  // namespace engine
