#pragma once

#include <cstdint>

#include "engine/core/Handle.h"
#include "engine/core/InlineFunction.h"
#include "engine/tween/Ease.h"

namespace engine {

class TweenSystem;
struct TweenSlot;

// How a looping tween starts its next loop.
enum class LoopType : uint8_t {
    Restart,  // jump back to the start value and play forward again
    Yoyo,     // play backward to the start value, then forward again, and so on
};

// A handle to a tween of some TweenSystem: 8 bytes, copied freely. Once its tween has ended
// (finished, killed, target gone) the handle is stale, even if the slot was reused by a newer
// tween, and every call on it does nothing: setters return the stale handle unchanged,
// queries answer false or 0. A default-made handle is stale from the start.
//
// Defaults of a new tween: ease OutQuad, no delay, played once, scaled time, playing, killed
// automatically when it finishes.
class Tween {
  public:
    Tween() = default;

    // All setters may be called at any time; they affect the steps that follow.
    Tween setEase(Ease ease) const;
    // Seconds (of the tween's own time kind) before the tween starts. The start value is read
    // from the target when the delay is over, not when the tween was made.
    Tween setDelay(float seconds) const;
    // count = how many times the tween plays in all; -1 plays forever, 0 and 1 play once.
    Tween setLoops(int count, LoopType type = LoopType::Restart) const;
    // Runs on every step that wrote a value, after the write.
    Tween onUpdate(Callback callback) const;
    // Runs once, after the final value was written. Endless loops never complete unless
    // killed with complete = true. An autokilled tween is already inactive when it runs.
    Tween onComplete(Callback callback) const;
    // Ties the tween to a tracked thing: once that is no longer alive the tween ends quietly
    // on its next update (no write, no callback, no completion).
    Tween setTarget(HandleId target) const;
    // true: advance by the unscaled (real) delta, so the tween keeps going while the time
    // scale is 0.
    Tween setUpdateReal(bool real) const;
    // false keeps a finished tween alive (and inactive, not playing) so that it can be
    // restarted; its owner kills it when done.
    Tween setAutoKill(bool autoKill) const;

    Tween pause() const;
    // Resumes a paused tween; a finished one stays finished (use restart).
    Tween play() const;
    // Back to the very beginning, delay included, and playing. The start value read when the
    // tween first started is kept; the next update writes the new position.
    Tween restart() const;
    // Ends the tween. complete = true first writes the end value (the end of the last loop;
    // the forward end for endless loops) and runs the completion callback once, unless the
    // target is gone.
    void kill(bool complete = false) const;

    bool isActive() const;
    // Active, not paused and not finished.
    bool isPlaying() const;
    // Seconds played so far, loops included, delay excluded.
    float elapsed() const;
    // Seconds of one loop.
    float duration() const;

    bool operator==(const Tween&) const = default;

  private:
    friend class TweenSystem;
    Tween(uint32_t packed, uint32_t generation) : packed_(packed), generation_(generation) {}

    // The tween's slot, or null when the handle is stale.
    TweenSlot* resolve() const;
    TweenSystem* system() const;

    uint32_t packed_ = 0;  // system number in the top 8 bits, slot index below
    uint32_t generation_ = 0;
};

static_assert(sizeof(Tween) == 8);

}  // namespace engine
