/*
 * Turns a handle back into its live slot and changes or reads that slot's state. Each call
 * resolves afresh through the system number and the generation, so a stale handle falls through
 * without touching the newer tween in its slot. Callbacks and links go to a hooks record borrowed
 * from the owning system, which takes the tween off the fast stepping path.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <utility>

#include "engine/tween/TweenSlot.h"
#include "engine/tween/TweenSystem.h"

namespace engine {

namespace {
// Must match the packing in TweenSystem::make: 0x02000005 is slot 5 of system 2.
constexpr uint32_t kSlotBits = 24;
constexpr uint32_t kSlotMask = (1u << kSlotBits) - 1;
}  // namespace

TweenSystem* Tween::system() const {
    return TweenSystem::find(packed_ >> kSlotBits);
}

TweenSlot* Tween::resolve() const {
    TweenSystem* owner = system();
    return owner != nullptr ? owner->resolve(packed_ & kSlotMask, generation_) : nullptr;
}

Tween Tween::setEase(Ease ease) const {
    if (TweenSlot* slot = resolve()) {
        slot->ease = ease;
    }
    return *this;
}

Tween Tween::setDelay(float seconds) const {
    if (TweenSlot* slot = resolve()) {
        // With 0 as the first argument, std::max also turns NaN into 0. Once the delay is over, a
        // new value matters only after restart().
        slot->delay = std::max(0.0f, seconds);
    }
    return *this;
}

Tween Tween::setLoops(int count, LoopType type) const {
    if (TweenSlot* slot = resolve()) {
        // Any negative count becomes -1 and 0 becomes 1, so the stepping code can rely on loops -
        // 1 being at least 0 for finite tweens.
        slot->loops = count < 0 ? -1 : std::max(1, count);
        slot->loopType = type;
    }
    return *this;
}

Tween Tween::onUpdate(Callback callback) const {
    if (TweenSlot* slot = resolve()) {
        system()->hooks(*slot).updateCallback = std::move(callback);
    }
    return *this;
}

Tween Tween::onComplete(Callback callback) const {
    if (TweenSlot* slot = resolve()) {
        system()->hooks(*slot).completeCallback = std::move(callback);
    }
    return *this;
}

Tween Tween::setTarget(HandleId target) const {
    if (TweenSlot* slot = resolve()) {
        system()->hooks(*slot).linkId = target;
    }
    return *this;
}

Tween Tween::setUpdateReal(bool real) const {
    if (TweenSlot* slot = resolve()) {
        slot->setUpdateReal(real);
    }
    return *this;
}

Tween Tween::setAutoKill(bool autoKill) const {
    if (TweenSlot* slot = resolve()) {
        slot->setAutoKill(autoKill);
    }
    return *this;
}

Tween Tween::pause() const {
    if (TweenSlot* slot = resolve()) {
        slot->setPlaying(false);
    }
    return *this;
}

Tween Tween::play() const {
    if (TweenSlot* slot = resolve(); slot != nullptr && !slot->finished()) {
        slot->setPlaying(true);
    }
    return *this;
}

Tween Tween::restart() const {
    if (TweenSlot* slot = resolve()) {
        // kStarted stays set, so the start value is not read again. The restarts counter tells a
        // step in progress that its own callback rewound the tween, so that step does not finish
        // it.
        slot->elapsed = 0.0;
        slot->setDelayDone(false);
        slot->loopsDone = 0;
        slot->setFinished(false);
        slot->setPlaying(true);
        ++slot->restarts;
    }
    return *this;
}

void Tween::kill(bool complete) const {
    if (TweenSlot* slot = resolve()) {
        system()->kill(*slot, complete);
    }
}

bool Tween::isActive() const {
    return resolve() != nullptr;
}

bool Tween::isPlaying() const {
    const TweenSlot* slot = resolve();
    return slot != nullptr && slot->playing() && !slot->finished();
}

float Tween::elapsed() const {
    const TweenSlot* slot = resolve();
    // During the delay, slot->elapsed counts delay seconds, which must not be reported as play
    // time.
    if (slot == nullptr || !slot->delayDone()) {
        return 0.0f;
    }
    // Half a second into the third loop of a 2 s tween this gives 2 * 2 + 0.5 = 4.5.
    const double played = static_cast<double>(slot->loopsDone) * slot->duration + slot->elapsed;
    return static_cast<float>(played);
}

float Tween::duration() const {
    const TweenSlot* slot = resolve();
    return slot != nullptr ? slot->duration : 0.0f;
}

}  // namespace engine
