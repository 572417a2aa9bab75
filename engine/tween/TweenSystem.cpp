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

TweenSystem* gSystems[kMaxSystems] = {};

// One counter for all systems: a handle to a destroyed system whose number was reused can
// never match a tween of the new one.
uint32_t gNextGeneration = 1;

uint32_t nextGeneration() {
    const uint32_t generation = gNextGeneration++;
    if (gNextGeneration == 0) {
        gNextGeneration = 1;
    }
    return generation;
}

// Float frame deltas that add up to a duration may land a hair short of it; counting those
// as arrived keeps a 1 s tween at 50 fps ending on update 50, not 51.
double reachTolerance(double seconds) {
    return 1e-5 * std::max(1.0, seconds);
}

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
    grow(std::max<uint32_t>(capacity, 1));
}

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
    return tween;
}

Tween TweenSystem::textTo(TextTweenTarget& target, std::string_view endText, float duration,
                          bool richText, ScrambleMode scramble) {
    const Tween tween = make(TweenKind::Text, duration);
    TweenSlot& slot = *slots_[tween.packed_ & kSlotMask];
    slot.textTarget = &target;
    slot.targetId = target.tweenTargetId();
    slot.toText.assign(endText);
    slot.richText = richText;
    slot.scramble = scramble;
    return tween;
}

Tween TweenSystem::fadeTo(AlphaTweenTarget& target, float endAlpha, float duration) {
    const Tween tween = make(TweenKind::Alpha, duration);
    TweenSlot& slot = *slots_[tween.packed_ & kSlotMask];
    slot.alphaTarget = &target;
    slot.targetId = target.tweenTargetId();
    slot.toValue = endAlpha;
    return tween;
}

Tween TweenSystem::colorTo(ColorTweenTarget& target, Color endColor, float duration) {
    const Tween tween = make(TweenKind::Color, duration);
    TweenSlot& slot = *slots_[tween.packed_ & kSlotMask];
    slot.colorTarget = &target;
    slot.targetId = target.tweenTargetId();
    slot.toColor = endColor;
    return tween;
}

void TweenSystem::update(float scaledDelta, float unscaledDelta) {
    ++busy_;
    // Tweens made from here on sit past `count` and wait for the next update.
    const size_t count = order_.size();
    for (size_t i = 0; i < count; ++i) {
        step(order_[i], scaledDelta, unscaledDelta);
    }
    --busy_;
    if (busy_ == 0 && retired_ > 0) {
        compact();
    }
}

void TweenSystem::killAll(bool complete) {
    ++busy_;
    const size_t count = order_.size();
    for (size_t i = 0; i < count; ++i) {
        kill(*slots_[order_[i]], complete);
    }
    --busy_;
}

void TweenSystem::pauseAll() {
    for (uint32_t index : order_) {
        slots_[index]->playing = false;
    }
}

void TweenSystem::playAll() {
    for (uint32_t index : order_) {
        TweenSlot& slot = *slots_[index];
        if (slot.alive && !slot.finished) {
            slot.playing = true;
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
    // Reset every field but keep the text buffers (and their capacity) of the slot.
    std::string fromText = std::move(slot.fromText);
    std::string toText = std::move(slot.toText);
    std::string shownText = std::move(slot.shownText);
    slot = TweenSlot{};
    slot.fromText = std::move(fromText);
    slot.toText = std::move(toText);
    slot.shownText = std::move(shownText);
    slot.fromText.clear();
    slot.toText.clear();
    slot.shownText.clear();

    slot.generation = nextGeneration();
    slot.alive = true;
    slot.playing = true;
    slot.kind = kind;
    slot.duration = duration;
    ++live_;
    return Tween((static_cast<uint32_t>(number_) << kSlotBits) | index, slot.generation);
}

uint32_t TweenSystem::acquireSlot() {
    if (free_.empty() && retired_ > 0 && busy_ == 0) {
        compact();
    }
    if (free_.empty()) {
        const uint32_t grown = capacity() * 2;
        if (!warnedGrowth_) {
            warnedGrowth_ = true;
            Log::warning("Tween capacity of " + std::to_string(capacity()) +
                         " exceeded; growing to " + std::to_string(grown) +
                         ". Size the pool with setCapacity before play.");
        }
        grow(grown);
    }
    const uint32_t index = free_.back();
    free_.pop_back();
    order_.push_back(index);
    return index;
}

void TweenSystem::grow(uint32_t newCapacity) {
    const uint32_t oldCapacity = capacity();
    if (newCapacity <= oldCapacity) {
        return;
    }
    if (newCapacity > kSlotMask + 1) {
        newCapacity = kSlotMask + 1;
    }
    const uint32_t added = newCapacity - oldCapacity;
    blocks_.push_back(std::make_unique<TweenSlot[]>(added));
    TweenSlot* block = blocks_.back().get();
    slots_.reserve(newCapacity);
    for (uint32_t i = 0; i < added; ++i) {
        block[i].fromText.reserve(kTextReserve);
        block[i].toText.reserve(kTextReserve);
        block[i].shownText.reserve(kTextReserve);
        slots_.push_back(&block[i]);
    }
    order_.reserve(newCapacity);
    free_.reserve(newCapacity);
    // Highest index first, so the lowest free slot is taken next.
    for (uint32_t index = newCapacity; index > oldCapacity; --index) {
        free_.push_back(index - 1);
    }
}

void TweenSystem::compact() {
    size_t kept = 0;
    for (uint32_t index : order_) {
        TweenSlot& slot = *slots_[index];
        if (slot.alive) {
            order_[kept++] = index;
            continue;
        }
        // Captures may hold references of their own; drop them now rather than on reuse.
        slot.setter = nullptr;
        slot.updateCallback = nullptr;
        slot.completeCallback = nullptr;
        free_.push_back(index);
    }
    order_.resize(kept);
    retired_ = 0;
}

void TweenSystem::step(uint32_t index, float scaledDelta, float unscaledDelta) {
    TweenSlot& slot = *slots_[index];
    if (!slot.alive) {
        return;
    }
    if (!targetsAlive(slot)) {
        retire(slot);
        return;
    }
    if (!slot.playing || slot.finished) {
        return;
    }
    double delta = std::max(0.0f, slot.updateReal ? unscaledDelta : scaledDelta);
    if (!slot.delayDone) {
        slot.delayElapsed += delta;
        if (slot.delayElapsed + reachTolerance(slot.delay) < slot.delay) {
            return;
        }
        delta = std::max(0.0, slot.delayElapsed - slot.delay);
        slot.delayDone = true;
    }
    if (!slot.started) {
        start(slot);
    }
    slot.elapsed += delta;
    const bool done = advanceLoops(slot);
    const uint32_t generation = slot.generation;
    const uint32_t restarts = slot.restarts;
    write(slot, done ? finalPosition(slot) : loopPosition(slot));
    if (!same(index, generation)) {
        return;
    }
    if (slot.updateCallback) {
        slot.updateCallback();
        if (!same(index, generation)) {
            return;
        }
    }
    if (done && slot.restarts == restarts) {
        finish(slot);
    }
}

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
        slot.loopsDone = slot.loops - 1;
        slot.elapsed = duration;
        return true;
    }
    slot.loopsDone += static_cast<int64_t>(whole);
    slot.elapsed = std::max(0.0, slot.elapsed - whole * duration);
    return false;
}

float TweenSystem::loopPosition(const TweenSlot& slot) const {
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
    return (slot.loops - 1) % 2 == 0 ? 1.0f : 0.0f;
}

bool TweenSystem::targetsAlive(const TweenSlot& slot) const {
    const bool targetAlive = slot.targetId.index == 0 || slot.targetId.alive();
    const bool linkAlive = slot.linkId.index == 0 || slot.linkId.alive();
    return targetAlive && linkAlive;
}

void TweenSystem::start(TweenSlot& slot) {
    slot.started = true;
    switch (slot.kind) {
        case TweenKind::Float:
            return;
        case TweenKind::Text:
            slot.fromText.assign(slot.textTarget->tweenText());
            // blendText never needs more than the end text plus the longer of both lengths.
            slot.shownText.reserve(slot.toText.size() +
                                   std::max(slot.fromText.size(), slot.toText.size()));
            return;
        case TweenKind::Alpha:
            slot.fromValue = slot.alphaTarget->tweenAlpha();
            return;
        case TweenKind::Color:
            slot.fromColor = slot.colorTarget->tweenColor();
            return;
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
        case TweenKind::Text:
            blendText(slot.fromText, slot.toText, clamp01(eased), slot.scramble, random_,
                      slot.shownText);
            slot.textTarget->setTweenText(slot.shownText, slot.richText);
            return;
        case TweenKind::Alpha:
            slot.alphaTarget->setTweenAlpha(mix(slot.fromValue, slot.toValue, eased));
            return;
        case TweenKind::Color:
            slot.colorTarget->setTweenColor(mix(slot.fromColor, slot.toColor, eased));
            return;
    }
}

bool TweenSystem::same(uint32_t index, uint32_t generation) const {
    const TweenSlot& slot = *slots_[index];
    return slot.alive && slot.generation == generation;
}

void TweenSystem::retire(TweenSlot& slot) {
    slot.alive = false;
    slot.playing = false;
    --live_;
    ++retired_;
}

void TweenSystem::kill(TweenSlot& slot, bool complete) {
    if (!slot.alive) {
        return;
    }
    if (!complete || slot.finished || !targetsAlive(slot)) {
        retire(slot);
        return;
    }
    // Retired first, so that a callback killing the same tween again does nothing; busy_
    // keeps the slot (and its callbacks) from being reused until they have returned.
    ++busy_;
    if (!slot.started) {
        start(slot);
    }
    retire(slot);
    write(slot, finalPosition(slot));
    if (slot.completeCallback) {
        slot.completeCallback();
    }
    --busy_;
}

void TweenSystem::finish(TweenSlot& slot) {
    ++busy_;
    if (slot.autoKill) {
        retire(slot);
    } else {
        slot.finished = true;
        slot.playing = false;
    }
    if (slot.completeCallback) {
        slot.completeCallback();
    }
    --busy_;
}

}  // namespace engine
