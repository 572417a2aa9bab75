#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Handle.h"
#include "engine/core/InlineFunction.h"
#include "engine/math/Color.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TextBlend.h"
#include "engine/tween/Tween.h"

namespace engine {

class AlphaTweenTarget;
class ColorTweenTarget;
class TextTweenTarget;

enum class TweenKind : uint8_t { Float, Text, Alpha, Color };

// The state of one pooled tween. Internal to TweenSystem and Tween; plain data so that a slot
// is reset field by field on reuse, keeping its text buffers' capacity.
struct TweenSlot {
    uint32_t generation = 0;  // of the tween living here (or that lived here last)
    bool alive = false;
    bool playing = false;
    bool delayDone = false;
    bool started = false;  // start value read from the target
    bool finished = false;
    bool autoKill = true;
    bool updateReal = false;
    bool richText = false;
    TweenKind kind = TweenKind::Float;
    Ease ease = kDefaultEase;
    LoopType loopType = LoopType::Restart;
    ScrambleMode scramble = ScrambleMode::None;
    int loops = 1;  // -1 endless
    int64_t loopsDone = 0;
    uint32_t restarts = 0;  // lets a step notice that its own callback restarted the tween
    float duration = 0.0f;
    float delay = 0.0f;
    // Doubles so that many small frame deltas add up without drifting past a boundary.
    double elapsed = 0.0;  // within the current loop
    double delayElapsed = 0.0;

    HandleId targetId;  // owner of the target interface below; none = not tracked
    HandleId linkId;    // from Tween::setTarget; none = not tied

    float fromValue = 0.0f;  // float and alpha tweens
    float toValue = 0.0f;
    Color fromColor;
    Color toColor;
    TextTweenTarget* textTarget = nullptr;
    AlphaTweenTarget* alphaTarget = nullptr;
    ColorTweenTarget* colorTarget = nullptr;
    std::string fromText;  // reserved when the pool is made
    std::string toText;
    std::string shownText;

    InlineFunction<void(float)> setter;
    Callback updateCallback;
    Callback completeCallback;
};

}  // namespace engine
