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
    uint8_t restarts = 0;       // lets a step notice that its own callback restarted the tween
    uint8_t state = kAutoKill;  // the flags below

    static constexpr uint8_t kAlive = 1;
    static constexpr uint8_t kPlaying = 2;
    static constexpr uint8_t kDelayDone = 4;
    static constexpr uint8_t kStarted = 8;  // start value read from the target
    static constexpr uint8_t kFinished = 16;
    static constexpr uint8_t kAutoKill = 32;
    static constexpr uint8_t kUpdateReal = 64;
    // Not a plain float tween (another kind, callbacks or targets, no setter, no duration):
    // every step takes the general path.
    static constexpr uint8_t kGeneral = 128;
    // What a plain float tween under way has; one compare tells it from all the rest.
    static constexpr uint8_t kFastMask =
        kAlive | kPlaying | kDelayDone | kStarted | kFinished | kGeneral;
    static constexpr uint8_t kFastRunning = kAlive | kPlaying | kDelayDone | kStarted;

    bool has(uint8_t flag) const { return (state & flag) != 0; }
    void set(uint8_t flag, bool on) { state = on ? (state | flag) : (state & ~flag); }
    bool alive() const { return has(kAlive); }
    bool playing() const { return has(kPlaying); }
    bool delayDone() const { return has(kDelayDone); }
    bool started() const { return has(kStarted); }
    bool finished() const { return has(kFinished); }
    bool autoKill() const { return has(kAutoKill); }
    bool updateReal() const { return has(kUpdateReal); }
    void setAlive(bool on) { set(kAlive, on); }
    void setPlaying(bool on) { set(kPlaying, on); }
    void setDelayDone(bool on) { set(kDelayDone, on); }
    void setStarted(bool on) { set(kStarted, on); }
    void setFinished(bool on) { set(kFinished, on); }
    void setAutoKill(bool on) { set(kAutoKill, on); }
    void setUpdateReal(bool on) { set(kUpdateReal, on); }
};

static_assert(sizeof(TweenSlot) <= 112, "a float tween's slot grew past its budget");

}  // namespace engine
