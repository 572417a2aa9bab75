#pragma once

#include <cstdint>

#include "engine/core/Handle.h"
#include "engine/core/InlineFunction.h"
#include "engine/math/Color.h"

namespace engine {

class AlphaTweenTarget;
class ColorTweenTarget;
class TextTweenTarget;

// What a tween carries beyond a float tween's slot: its callbacks, the things it is tied to,
// the target it writes and the colours of a colour tween. A slot borrows one from the
// system's pool when it first needs it and gives it back when the tween is gone.
struct TweenHooks {
    Callback updateCallback;
    Callback completeCallback;
    HandleId targetId;  // owner of the target below; none = not tracked
    HandleId linkId;    // from Tween::setTarget; none = not tied
    TextTweenTarget* textTarget = nullptr;
    AlphaTweenTarget* alphaTarget = nullptr;
    ColorTweenTarget* colorTarget = nullptr;
    Color fromColor;
    Color toColor;
    uint32_t text = 0;  // TweenText record of a text tween, 0 = none
};

}  // namespace engine
