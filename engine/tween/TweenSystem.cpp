/*
 * Plays pooled tweens and writes their values to setters and targets. Each factory takes a slot
 * from a free list, lists its index in order_ and returns a handle made of system number, slot
 * index and generation. update walks order_ in creation order: stepWithinLoop handles the plain
 * case, and step handles delays, start values, loop ends, callbacks and finishing. A tween that
 * ends is only marked by retire; compact later returns its slot and records. Compacting waits
 * until busy_ is 0, so setters and callbacks may make, kill or restart tweens in the middle of a
 * walk.
 */
#include "engine/tween/TweenSystem.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/math/MathUtil.h"
#include "engine/tween/AlphaTweenTarget.h"
#include "engine/tween/ColorTweenTarget.h"
#include "engine/tween/TextTweenTarget.h"

namespace engine {

namespace {
constexpr uint32_t kMaxSystems = 256;  // handle bits: 8 for the system, 24 for the slot
constexpr uint32_t kSlotBits = 24;
constexpr uint32_t kSlotMask = (1u << kSlotBits) - 1;

// Entry 0 stays null because numbering starts at 1, so a default-made handle, whose packed bits
// are all 0, finds no system.
TweenSystem* gSystems[kMaxSystems] = {};

// One counter for all systems: a handle to a destroyed system whose number was reused can
// never match a tween of the new one.
uint32_t gNextGeneration = 1;

uint32_t nextGeneration() {
    const uint32_t generation = gNextGeneration++;
    // Skips 0 when the counter wraps: 0 is the generation of a default-made handle and of a slot
    // not yet used.
    if (gNextGeneration == 0) {
        gNextGeneration = 1;
    }
    return generation;
}

// Float frame deltas that add up to a duration may land a hair short of it; counting those
// as arrived keeps a 1 s tween at 50 fps ending on update 50, not 51.
double reachTolerance(double seconds) {
    // Fixed at 1e-5 s up to one second and proportional above it: a 60 s tween counts as arrived
    // 0.0006 s early.
    return 1e-5 * std::max(1.0, seconds);
}

// The ends are returned as they are because from + (to - from) * 1 can miss to in float: from 1e8
// to 1 it gives 0. Other values, including the overshoot of the Back eases, go through the
// unclamped lerp.
float mix(float from, float to, float eased) {
    if (eased == 0.0f) {
        return from;
    }
    if (eased == 1.0f) {
        return to;
    }
    return lerpUnclamped(from, to, eased);
}

Color mix(Color from, Color to, float eased) {
    if (eased == 0.0f) {
        return from;
    }
    if (eased == 1.0f) {
        return to;
    }
    return Color::lerpUnclamped(from, to, eased);
}
}  // namespace

TweenSystem::TweenSystem(uint32_t capacity) {
    for (uint32_t number = 1; number < kMaxSystems; ++number) {
        if (gSystems[number] == nullptr) {
            gSystems[number] = this;
            number_ = static_cast<uint8_t>(number);
            break;
        }
    }
    if (number_ == 0) {
        Log::error("Too many tween systems: handles of this one will not resolve.");
    }
    // At least one slot, since acquireSlot grows by doubling and twice 0 would still be 0.
    grow(std::max<uint32_t>(capacity, 1));
}

// Clearing the entry turns every handle still around stale, since find then returns null for its
// number.
TweenSystem::~TweenSystem() {
    if (number_ != 0) {
        gSystems[number_] = nullptr;
    }
}

TweenSystem& TweenSystem::main() {
    static TweenSystem instance;
    return instance;
}

TweenSystem* TweenSystem::find(uint32_t number) {
    return number < kMaxSystems ? gSystems[number] : nullptr;
}

// Only ever grows the pool; a smaller number is ignored.
void TweenSystem::setCapacity(uint32_t tweens) {
    if (tweens > capacity()) {
        grow(tweens);
    }
}

Tween TweenSystem::floatTo(float from, float to, float duration, TweenSetter setter) {
    const Tween tween = make(TweenKind::Float, duration);
    TweenSlot& slot = *slots_[tween.packed_ & kSlotMask];
    slot.fromValue = from;
    slot.toValue = to;
    slot.setter = std::move(setter);
    if (!slot.setter) {
        // stepWithinLoop calls the setter without testing it, so a tween without one has to go
        // through step, where write does test.
        slot.set(TweenSlot::kGeneral, true);
    }
    return tween;
}

// The end text is copied into a pooled buffer, so the caller's view need only last for this call.
// The start text is not read here but in start, once the delay is over.
Tween TweenSystem::textTo(TextTweenTarget& target, std::string_view endText, float duration,
                          bool richText, ScrambleMode scramble) {
    const Tween tween = make(TweenKind::Text, duration);
    TweenSlot& slot = *slots_[tween.packed_ & kSlotMask];
    TweenHooks& extra = hooks(slot);
    extra.textTarget = &target;
    extra.targetId = target.tweenTargetId();
    TweenText& texts = text(slot);
    texts.toText.assign(endText);
    texts.richText = richText;
    texts.scramble = scramble;
    return tween;
}

Tween TweenSystem::fadeTo(AlphaTweenTarget& target, float endAlpha, float duration) {
    const Tween tween = make(TweenKind::Alpha, duration);
    TweenSlot& slot = *slots_[tween.packed_ & kSlotMask];
    TweenHooks& extra = hooks(slot);
    extra.alphaTarget = &target;
    extra.targetId = target.tweenTargetId();
    slot.toValue = endAlpha;
    return tween;
}

Tween TweenSystem::colorTo(ColorTweenTarget& target, Color endColor, float duration) {
    const Tween tween = make(TweenKind::Color, duration);
    TweenSlot& slot = *slots_[tween.packed_ & kSlotMask];
    TweenHooks& extra = hooks(slot);
    extra.colorTarget = &target;
    extra.targetId = target.tweenTargetId();
    extra.toColor = endColor;
    return tween;
}

// Most steps of most tweens: a plain float tween, under way, that stays inside its current
// loop. Doing those here, without the general step's checks, is what keeps 10,000 tweens
// cheap; anything else (a delay, a loop's end, callbacks, targets) takes the general step.
[[gnu::always_inline]] inline bool TweenSystem::stepWithinLoop(TweenSlot& slot, double scaled,
                                                               double unscaled) {
    // One compare covers alive, playing, past the delay, started, not finished and not general.
    // Borrowing a hooks record sets kGeneral, so slot.hooks needs no test of its own. A new
    // tween's first step fails here, as its delay and start are still to be handled.
    if ((slot.state & TweenSlot::kFastMask) != TweenSlot::kFastRunning) {
        return false;
    }
    const double duration = slot.duration;
    const double elapsed = slot.elapsed + (slot.updateReal() ? unscaled : scaled);
    // Tested before anything is stored: on false the slot is untouched, and step can add the same
    // delta itself without counting it twice.
    if (elapsed + reachTolerance(duration) >= duration) {
        return false;
    }
    slot.elapsed = elapsed;
    // 0 <= elapsed < duration here, so the progress is already within [0, 1].
    const float progress = static_cast<float>(elapsed / duration);
    // Yoyo plays odd loops backward along the same curve: with loopsDone 1 and progress 0.25, the
    // ease is evaluated at 0.75.
    const bool forward = slot.loopType == LoopType::Restart || slot.loopsDone % 2 == 0;
    const float eased = evaluateEase(slot.ease, forward ? progress : 1.0f - progress);
    // The setter may kill or restart this very tween, so the slot is not read again after the
    // call.
    slot.setter(mix(slot.fromValue, slot.toValue, eased));
    return true;
}

void TweenSystem::update(float scaledDelta, float unscaledDelta) {
    ++busy_;
    const double scaled = std::max(0.0f, scaledDelta);
    const double unscaled = std::max(0.0f, unscaledDelta);
    // Tweens made from here on sit past `count` and wait for the next update.
    const size_t count = order_.size();
    // Walks by position rather than by iterator, because a callback that makes a tween appends to
    // order_ and may reallocate it.
    for (size_t i = 0; i < count; ++i) {
        const uint32_t index = order_[i];
        if (!stepWithinLoop(*slots_[index], scaled, unscaled)) {
            step(index, scaledDelta, unscaledDelta);
        }
    }
    --busy_;
    // An update called from inside a callback finds busy_ still raised and leaves the compacting
    // to the outer one.
    if (busy_ == 0 && retired_ > 0) {
        compact();
    }
}

// Tweens made by completion callbacks during the walk lie past count and survive. The dead slots
// are not freed here: the next update does that, or acquireSlot when the free list runs out.
void TweenSystem::killAll(bool complete) {
    ++busy_;
    const size_t count = order_.size();
    for (size_t i = 0; i < count; ++i) {
        kill(*slots_[order_[i]], complete);
    }
    --busy_;
}

template <class Matches>
bool TweenSystem::anyUnderWay(Matches matches) const {
    for (const uint32_t index : order_) {
        const TweenSlot& slot = *slots_[index];
        // A tween still in its delay counts as under way, an endless one does not. Without hooks
        // there is no target to match, and record 0 is never lent.
        if (!slot.alive() || !slot.playing() || slot.finished() || slot.loops < 0 ||
            slot.hooks == 0) {
            continue;
        }
        if (matches(hooks_.at(slot.hooks))) {
            return true;
        }
    }
    return false;
}

bool TweenSystem::isWriting(const TextTweenTarget& target) const {
    return anyUnderWay([&target](const TweenHooks& h) { return h.textTarget == &target; });
}

bool TweenSystem::isWriting(const AlphaTweenTarget& target) const {
    return anyUnderWay([&target](const TweenHooks& h) { return h.alphaTarget == &target; });
}

void TweenSystem::pauseAll() {
    for (uint32_t index : order_) {
        slots_[index]->setPlaying(false);
    }
}

// Also resumes tweens that were paused one by one, as nothing records who paused them. Retired
// slots stay in order_ until compact, so they are skipped, as are finished tweens.
void TweenSystem::playAll() {
    for (uint32_t index : order_) {
        TweenSlot& slot = *slots_[index];
        if (slot.alive() && !slot.finished()) {
            slot.setPlaying(true);
        }
    }
}

TweenSlot* TweenSystem::resolve(uint32_t index, uint32_t generation) {
    if (index >= slots_.size() || !same(index, generation)) {
        return nullptr;
    }
    return slots_[index];
}

Tween TweenSystem::make(TweenKind kind, float duration) {
    const uint32_t index = acquireSlot();
    TweenSlot& slot = *slots_[index];
    // The reset loses nothing: acquireSlot has already read the free-list link out of loopsDone,
    // and compact gave the slot's records back before freeing it.
    slot = TweenSlot{};
    slot.generation = nextGeneration();
    slot.setAlive(true);
    slot.setPlaying(true);
    slot.kind = kind;
    slot.duration = duration;
    // A duration of zero or less is general from the start, so stepWithinLoop can divide by the
    // duration without a check.
    slot.set(TweenSlot::kGeneral, kind != TweenKind::Float || !(duration > 0.0f));
    ++live_;
    return Tween((static_cast<uint32_t>(number_) << kSlotBits) | index, slot.generation);
}

TweenHooks& TweenSystem::hooks(TweenSlot& slot) {
    if (slot.hooks == 0) {
        slot.hooks = hooks_.borrow();
        slot.set(TweenSlot::kGeneral, true);
        TweenHooks& fresh = hooks_.at(slot.hooks);
        // A returned record keeps its old contents, so everything is reset here except the
        // callbacks, which releaseRecords has already emptied.
        fresh.targetId = {};
        fresh.linkId = {};
        fresh.textTarget = nullptr;
        fresh.alphaTarget = nullptr;
        fresh.colorTarget = nullptr;
        fresh.fromColor = {};
        fresh.toColor = {};
        fresh.text = 0;
    }
    return hooks_.at(slot.hooks);
}

TweenText& TweenSystem::text(TweenSlot& slot) {
    TweenHooks& extra = hooks(slot);
    if (extra.text == 0) {
        extra.text = texts_.borrow();
        TweenText& fresh = texts_.at(extra.text);
        // The buffers keep their capacity from earlier text tweens; a new record gets its
        // reserve once.
        for (std::string* buffer : {&fresh.fromText, &fresh.toText, &fresh.shownText}) {
            buffer->clear();
            if (buffer->capacity() < kTextReserve) {
                buffer->reserve(kTextReserve);
            }
        }
        fresh.scramble = ScrambleMode::None;
        fresh.richText = false;
    }
    return texts_.at(extra.text);
}

// compact calls this while busy_ is 0. Clearing a callback that is still running would destroy the
// captures it is using.
void TweenSystem::releaseRecords(TweenSlot& slot) {
    if (slot.hooks == 0) {
        return;
    }
    TweenHooks& extra = hooks_.at(slot.hooks);
    // Captures may hold references of their own; drop them now rather than on reuse.
    extra.updateCallback = nullptr;
    extra.completeCallback = nullptr;
    if (extra.text != 0) {
        texts_.giveBack(extra.text);
        extra.text = 0;
    }
    hooks_.giveBack(slot.hooks);
    slot.hooks = 0;
}

// Prefers a free slot, then slots of retired tweens, and only then new memory. While busy_ is
// raised, retired slots cannot be reclaimed, so a callback that makes many tweens can force
// growth.
uint32_t TweenSystem::acquireSlot() {
    if (freeHead_ == kNoSlot && retired_ > 0 && busy_ == 0) {
        compact();
    }
    if (freeHead_ == kNoSlot) {
        const uint32_t grown = capacity() * 2;
        if (!warnedGrowth_) {
            warnedGrowth_ = true;
            Log::warning("Tween capacity of " + std::to_string(capacity()) +
                         " exceeded; growing to " + std::to_string(grown) +
                         ". Size the pool with setCapacity before play.");
        }
        grow(grown);
    }
    const uint32_t index = freeHead_;
    freeHead_ = slots_[index]->loopsDone;
    order_.push_back(index);
    return index;
}

// Adds a block and leaves existing ones in place, so a TweenSlot reference held across a callback
// stays valid. Growing from 4 to 8 adds one block of 4 and links slots 4, 5, 6, 7 in front of the
// free list.
void TweenSystem::grow(uint32_t newCapacity) {
    const uint32_t oldCapacity = capacity();
    if (newCapacity <= oldCapacity) {
        return;
    }
    // The handle has 24 bits for the slot index, so indices stop at 16,777,215.
    if (newCapacity > kSlotMask + 1) {
        newCapacity = kSlotMask + 1;
    }
    const uint32_t added = newCapacity - oldCapacity;
    blocks_.push_back(std::make_unique<TweenSlot[]>(added));
    TweenSlot* block = blocks_.back().get();
    slots_.reserve(newCapacity);
    for (uint32_t i = 0; i < added; ++i) {
        slots_.push_back(&block[i]);
    }
    // A slot is in order_ at most once, from acquireSlot until compact frees it, so this reserve
    // lets acquireSlot append without allocating.
    order_.reserve(newCapacity);
    // Highest index pushed first, so the lowest new slot is taken next.
    for (uint32_t index = newCapacity; index > oldCapacity; --index) {
        slots_[index - 1]->loopsDone = freeHead_;
        freeHead_ = index - 1;
    }
}

// Must run only while busy_ is 0, as it moves entries that a walk would be reading. Survivors
// slide left in their old order: {3, 5, 7} with 5 dead becomes {3, 7}, and slot 5 heads the free
// list.
void TweenSystem::compact() {
    size_t kept = 0;
    for (uint32_t index : order_) {
        TweenSlot& slot = *slots_[index];
        if (slot.alive()) {
            order_[kept++] = index;
            continue;
        }
        slot.setter = nullptr;
        releaseRecords(slot);
        slot.loopsDone = freeHead_;
        freeHead_ = index;
    }
    order_.resize(kept);
    retired_ = 0;
}

void TweenSystem::step(uint32_t index, float scaledDelta, float unscaledDelta) {
    TweenSlot& slot = *slots_[index];
    if (!slot.alive()) {
        return;
    }
    // Checked before the playing test, so that a paused or finished tween whose target has gone is
    // retired too.
    if (slot.hooks != 0 && !targetsAlive(slot)) {
        retire(slot);
        return;
    }
    if (!slot.playing() || slot.finished()) {
        return;
    }
    double delta = std::max(0.0f, slot.updateReal() ? unscaledDelta : scaledDelta);
    if (!slot.delayDone()) {
        slot.elapsed += delta;
        if (slot.elapsed + reachTolerance(slot.delay) < slot.delay) {
            return;
        }
        // Time beyond the delay goes into the first loop: with a delay of 0.5, 0.4 already waited
        // and a delta of 0.2, the loop starts 0.1 in. A zero delay passes the whole delta on.
        delta = std::max(0.0, slot.elapsed - slot.delay);
        slot.elapsed = 0.0;
        slot.setDelayDone(true);
    }
    if (!slot.started()) {
        start(slot);
    }
    slot.elapsed += delta;
    const bool done = advanceLoops(slot);
    // write and the update callback run outside code that may kill or restart this tween; these
    // two values tell afterwards whether it is still the same run.
    const uint32_t generation = slot.generation;
    const uint8_t restarts = slot.restarts;
    write(slot, done ? finalPosition(slot) : loopPosition(slot));
    if (slot.hooks == 0) {
        // No callbacks: only the setter itself could have killed or restarted the tween.
        if (done && same(index, generation) && slot.restarts == restarts) {
            finish(slot);
        }
        return;
    }
    if (!same(index, generation)) {
        return;
    }
    if (hooks_.at(slot.hooks).updateCallback) {
        hooks_.at(slot.hooks).updateCallback();
        if (!same(index, generation)) {
            return;
        }
    }
    // A tween restarted by its own callback must not be finished now, or its new run would end at
    // once.
    if (done && slot.restarts == restarts) {
        finish(slot);
    }
}

// Moves whole loops out of elapsed and tells whether the last one is over. With duration 1 and 3
// loops, elapsed 2.25 becomes loopsDone 2 and elapsed 0.25. Elapsed 3.1 returns true and leaves
// loopsDone 2 and elapsed 1, the end of the last loop.
bool TweenSystem::advanceLoops(TweenSlot& slot) {
    if (slot.duration <= 0.0f) {
        return slot.loops >= 0;  // an endless zero-length tween sits at its end for good
    }
    const double duration = slot.duration;
    const double tolerance = reachTolerance(duration);
    if (slot.elapsed + tolerance < duration) {
        return false;
    }
    const double whole = std::floor((slot.elapsed + tolerance) / duration);
    if (slot.loops >= 0 && static_cast<double>(slot.loopsDone) + whole >= slot.loops) {
        slot.loopsDone = static_cast<uint32_t>(slot.loops - 1);
        slot.elapsed = duration;
        return true;
    }
    // Goes through 64 bits because converting a double too large for uint32_t is undefined, while
    // narrowing an integer wraps and keeps the parity yoyo needs.
    slot.loopsDone += static_cast<uint32_t>(static_cast<uint64_t>(whole));
    // A loop counted a hair early would leave a tiny negative remainder, hence the floor at 0.
    slot.elapsed = std::max(0.0, slot.elapsed - whole * duration);
    return false;
}

float TweenSystem::loopPosition(const TweenSlot& slot) const {
    // Reached by an endless tween without length: it is never done, so it writes its end value on
    // every step.
    if (slot.duration <= 0.0f) {
        return finalPosition(slot);
    }
    const float progress = clamp01(static_cast<float>(slot.elapsed / slot.duration));
    const bool forward = slot.loopType == LoopType::Restart || slot.loopsDone % 2 == 0;
    return forward ? progress : 1.0f - progress;
}

float TweenSystem::finalPosition(const TweenSlot& slot) const {
    if (slot.loops < 0 || slot.loopType == LoopType::Restart) {
        return 1.0f;
    }
    // A yoyo with an even number of loops ends where it began: 2 loops give 0, 3 give 1.
    return (slot.loops - 1) % 2 == 0 ? 1.0f : 0.0f;
}

bool TweenSystem::targetsAlive(const TweenSlot& slot) {
    if (slot.hooks == 0) {
        return true;
    }
    const TweenHooks& extra = hooks_.at(slot.hooks);
    // An index of 0 means nothing is tracked, which counts as alive.
    const bool targetAlive = extra.targetId.index == 0 || extra.targetId.alive();
    const bool linkAlive = extra.linkId.index == 0 || extra.linkId.alive();
    return targetAlive && linkAlive;
}

void TweenSystem::start(TweenSlot& slot) {
    slot.setStarted(true);
    switch (slot.kind) {
        case TweenKind::Float:
            return;
        case TweenKind::Text: {
            TweenText& texts = text(slot);
            // Copied, because the writes that follow replace the text this view may point into.
            texts.fromText.assign(hooks(slot).textTarget->tweenText());
            // blendText never needs more than the end text plus the longer of both lengths.
            texts.shownText.reserve(texts.toText.size() +
                                    std::max(texts.fromText.size(), texts.toText.size()));
            return;
        }
        case TweenKind::Alpha:
            slot.fromValue = hooks(slot).alphaTarget->tweenAlpha();
            return;
        case TweenKind::Color: {
            TweenHooks& extra = hooks(slot);
            extra.fromColor = extra.colorTarget->tweenColor();
            return;
        }
    }
}

void TweenSystem::write(TweenSlot& slot, float position) {
    const float eased = evaluateEase(slot.ease, position);
    switch (slot.kind) {
        case TweenKind::Float:
            if (slot.setter) {
                slot.setter(mix(slot.fromValue, slot.toValue, eased));
            }
            return;
        case TweenKind::Text: {
            TweenText& texts = text(slot);
            // Back eases leave [0, 1]; a clamped text just holds its start or end meanwhile, while
            // floats, alphas and colours are given the overshoot.
            blendText(texts.fromText, texts.toText, clamp01(eased), texts.scramble, random_,
                      texts.shownText);
            hooks(slot).textTarget->setTweenText(texts.shownText, texts.richText);
            return;
        }
        case TweenKind::Alpha:
            hooks(slot).alphaTarget->setTweenAlpha(mix(slot.fromValue, slot.toValue, eased));
            return;
        case TweenKind::Color: {
            TweenHooks& extra = hooks(slot);
            extra.colorTarget->setTweenColor(mix(extra.fromColor, extra.toColor, eased));
            return;
        }
    }
}

bool TweenSystem::same(uint32_t index, uint32_t generation) const {
    const TweenSlot& slot = *slots_[index];
    return slot.alive() && slot.generation == generation;
}

// Only marks and counts. The setter and hooks stay in place, because the call may come from inside
// one of them and kill still writes through them afterwards. Call it once per tween, or live_ and
// retired_ go wrong.
void TweenSystem::retire(TweenSlot& slot) {
    slot.setAlive(false);
    slot.setPlaying(false);
    --live_;
    ++retired_;
}

void TweenSystem::kill(TweenSlot& slot, bool complete) {
    if (!slot.alive()) {
        return;
    }
    // A finished tween kept alive has already written its end value and run its completion
    // callback, so it just goes.
    if (!complete || slot.finished() || !targetsAlive(slot)) {
        retire(slot);
        return;
    }
    // Retired first, so that a callback killing the same tween again does nothing; busy_
    // keeps the slot (and its callbacks) from being reused until they have returned.
    ++busy_;
    // A tween killed before its first step has no start value yet, and a yoyo with an even loop
    // count ends on exactly that.
    if (!slot.started()) {
        start(slot);
    }
    retire(slot);
    write(slot, finalPosition(slot));
    if (slot.hooks != 0 && hooks_.at(slot.hooks).completeCallback) {
        hooks_.at(slot.hooks).completeCallback();
    }
    --busy_;
}

void TweenSystem::finish(TweenSlot& slot) {
    ++busy_;
    if (slot.autoKill()) {
        retire(slot);
    } else {
        // Set before the callback runs, so that a restart made inside it is not overwritten.
        slot.setFinished(true);
        slot.setPlaying(false);
    }
    if (slot.hooks != 0 && hooks_.at(slot.hooks).completeCallback) {
        hooks_.at(slot.hooks).completeCallback();
    }
    --busy_;
}

}  // namespace engine
