#pragma once

#include <cstdint>

#include "engine/core/InlineFunction.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace engine {

enum class TweenKind : uint8_t { Float, Text, Alpha, Color };

// The state of one pooled tween that every step reads. Internal to TweenSystem and Tween.
// Kept to what a float tween needs (under 112 bytes, its setter being most of it): whatever
// only some tweens use (callbacks, targets, colours, texts) lives in a TweenHooks record that
// the slot borrows by index while it needs one.
struct TweenSlot {
    InlineFunction<void(float)> setter;
    // Seconds into the current loop; until the delay is over, seconds into the delay. A double
    // so that many small frame deltas add up without drifting past a boundary.
    double elapsed = 0.0;
    float fromValue = 0.0f;  // float and alpha tweens
    float toValue = 0.0f;
    float duration = 0.0f;
    float delay = 0.0f;
    uint32_t generation = 0;  // of the tween living here (or that lived here last)
    int32_t loops = 1;        // -1 endless
    // Whole loops played; wraps after 2^32 loops, which keeps its parity for yoyo loops.
    // While the slot is free it links to the next free slot instead.
    uint32_t loopsDone = 0;
    uint32_t hooks = 0;  // TweenHooks record, 0 = none
    TweenKind kind = TweenKind::Float;
    Ease ease = kDefaultEase;
    LoopType loopType = LoopType::Restart;
    uint8_t restarts = 0;  // lets a step notice that its own callback restarted the tween
    bool alive : 1 = false;
    bool playing : 1 = false;
    bool delayDone : 1 = false;
    bool started : 1 = false;  // start value read from the target
    bool finished : 1 = false;
    bool autoKill : 1 = true;
    bool updateReal : 1 = false;
};

static_assert(sizeof(TweenSlot) <= 112, "a float tween's slot grew past its budget");

}  // namespace engine
