#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/FrameSystem.h"
#include "engine/core/InlineFunction.h"
#include "engine/core/Random.h"
#include "engine/math/Color.h"
#include "engine/tween/TextBlend.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenHooks.h"
#include "engine/tween/TweenRecordPool.h"
#include "engine/tween/TweenSlot.h"
#include "engine/tween/TweenText.h"

namespace engine {

class AlphaTweenTarget;
class ColorTweenTarget;
class TextTweenTarget;

// Receives a float tween's value on every step.
using TweenSetter = InlineFunction<void(float)>;

// Runs tweens from a fixed pool of slots. Size the pool once (setCapacity) before play; then
// making, running and finishing tweens allocates nothing, text tweens included as long as
// their texts fit the reserved buffers (kTextReserve bytes; a longer text grows its record's
// buffer once). Exceeding the capacity grows the pool with a one-time warning in the log.
// A slot holds what a plain float tween needs; callbacks, targets and texts come from pools
// of their own that grow on first use and are reused after, so only text tweens hold text
// buffers.
//
// Stepping: update() advances each playing tween by its time kind. A tween reaches its end
// on the update where its accumulated time reaches its duration (within a tolerance of
// 10 microseconds per second of duration, so sixty float deltas of 1/60 s end a 1 s tween on
// the sixtieth update); duration <= 0 finishes on the first update. Time left over past a
// loop's end (or past the delay) carries into the next loop. Tweens are stepped in the order
// they were made; tweens made during an update (say, in a completion callback) start on the
// next one, and killing any tween during an update is safe.
//
// Main thread only.
class TweenSystem : public FrameSystem {
  public:
    static constexpr uint32_t kDefaultCapacity = 200;
    static constexpr size_t kTextReserve = 128;

    explicit TweenSystem(uint32_t capacity = kDefaultCapacity);
    ~TweenSystem() override;
    TweenSystem(const TweenSystem&) = delete;
    TweenSystem& operator=(const TweenSystem&) = delete;

    // The instance game code uses; the frame loop updates it once per frame after the frame
    // steps and routines.
    static TweenSystem& main();

    // Grows the pool to at least `tweens` slots; never shrinks it.
    void setCapacity(uint32_t tweens);
    uint32_t capacity() const { return static_cast<uint32_t>(slots_.size()); }

    // setter gets from..to eased, and exactly `to` on the final step.
    Tween floatTo(float from, float to, float duration, TweenSetter setter);
    // The end text replaces the target's text (read when the tween starts) from the left, as
    // blendText describes; richText is handed to the target with every write.
    Tween textTo(TextTweenTarget& target, std::string_view endText, float duration,
                 bool richText = false, ScrambleMode scramble = ScrambleMode::None);
    Tween fadeTo(AlphaTweenTarget& target, float endAlpha, float duration);
    Tween colorTo(ColorTweenTarget& target, Color endColor, float duration);

    // Deltas in seconds: scaled (game time) and unscaled (real time).
    void update(float scaledDelta, float unscaledDelta);
    // As a frame system the tweens run after the frame steps and the routines.
    void afterFrameSteps(float delta, float unscaledDelta) override {
        update(delta, unscaledDelta);
    }

    // These act on the tweens that exist when called; tweens made by completion callbacks
    // during killAll(true) keep running.
    void killAll(bool complete = false);
    void pauseAll();
    void playAll();
    // Tweens alive: playing, paused, waiting for their delay or finished but kept.
    uint32_t activeCount() const { return live_; }
    // Whether a tween that ends by itself is yet to write its last value into the target
    // (waiting out its delay included; paused or endless tweens never settle, so they do not
    // count): how a screen tells that it has finished moving in. Linear in the tweens alive.
    bool isWriting(const TextTweenTarget& target) const;
    bool isWriting(const AlphaTweenTarget& target) const;

    // Source of scrambled digits. A stream of its own, so that the number of frames a text
    // tween runs does not shift the game's other random draws. Tests reseed it.
    Random& random() { return random_; }

  private:
    friend class Tween;

    static TweenSystem* find(uint32_t number);
    TweenSlot* resolve(uint32_t index, uint32_t generation);
    Tween make(TweenKind kind, float duration);
    uint32_t acquireSlot();
    void grow(uint32_t newCapacity);
    void compact();

    static bool stepWithinLoop(TweenSlot& slot, double scaled, double unscaled);
    void step(uint32_t index, float scaledDelta, float unscaledDelta);
    bool advanceLoops(TweenSlot& slot);
    float loopPosition(const TweenSlot& slot) const;
    float finalPosition(const TweenSlot& slot) const;
    bool targetsAlive(const TweenSlot& slot);
    TweenHooks& hooks(TweenSlot& slot);
    TweenText& text(TweenSlot& slot);
    void releaseRecords(TweenSlot& slot);
    void start(TweenSlot& slot);
    void write(TweenSlot& slot, float position);
    bool same(uint32_t index, uint32_t generation) const;
    template <class Matches>
    bool anyUnderWay(Matches matches) const;
    void retire(TweenSlot& slot);
    void kill(TweenSlot& slot, bool complete);
    void finish(TweenSlot& slot);

    uint8_t number_ = 0;  // this system's number in Tween handles
    std::vector<std::unique_ptr<TweenSlot[]>> blocks_;
    std::vector<TweenSlot*> slots_;  // stable addresses: a running callback's slot never moves
    std::vector<uint32_t> order_;    // slots in use (alive or awaiting compaction), oldest first
    TweenRecordPool<TweenHooks> hooks_;
    TweenRecordPool<TweenText> texts_;
    static constexpr uint32_t kNoSlot = 0xffffffffu;
    uint32_t freeHead_ = kNoSlot;  // free slots, linked through loopsDone; taken from the head
    uint32_t live_ = 0;
    uint32_t retired_ = 0;  // dead slots still in order_
    int busy_ = 0;          // > 0 while updating or running callbacks: order_ must not shift
    bool warnedGrowth_ = false;
    Random random_;
};

}  // namespace engine
