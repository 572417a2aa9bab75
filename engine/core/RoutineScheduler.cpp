/*
 * Runs coroutines across frames from a table of slots. Starting one takes a slot, links it to its
 * owner and runs it at once; its awaits record a wait on the slot, and the pass for the matching
 * frame phase resumes it when that wait is over. Finishing frees the slot and moves its generation
 * on, which makes old ids and order entries stale. Routines may start or stop others while they
 * run or are destroyed, so code here must not hold a slot reference across either.
 */
#include "engine/core/RoutineScheduler.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/SmallObjectPool.h"
#include "engine/core/Time.h"

namespace engine {

// ---- coroutine frames ---------------------------------------------------------------------

namespace {
uint64_t gFramesReused = 0;
}  // namespace

void* RoutineFrameAllocator::allocate(size_t size) {
    // Whether this frame reused memory is read from the pool's counter moving during the call.
    const uint64_t before = SmallObjectPool::reusedCount();
    void* memory = SmallObjectPool::allocate(size);
    if (SmallObjectPool::reusedCount() != before) {
        ++gFramesReused;
    }
    return memory;
}

void RoutineFrameAllocator::release(void* memory, size_t size) {
    SmallObjectPool::release(memory, size);
}

uint64_t RoutineFrameAllocator::reusedCount() {
    return gFramesReused;
}

// Once this returns, the coroutine goes to its final suspend point, so a routine awaiting it
// carries on as after a normal end.
void Routine::promise_type::unhandled_exception() noexcept {
    Log::error("a timed routine threw an exception and was ended");
}

void suspendRoutine(Routine::Handle handle, RoutineWait wait, double amount,
                    InlineFunction<bool()>* condition) {
    Routine::promise_type& promise = handle.promise();
    if (promise.scheduler == nullptr) {
        Log::error("a timed routine waited without being started; it will not resume");
        return;
    }
    promise.scheduler->recordWait(promise.slot, handle, wait, amount, condition);
}

// ---- scheduler ----------------------------------------------------------------------------

struct RoutineScheduler::Slot {
    // The outermost frame, owned by the slot from start() until finish() destroys it.
    Routine::Handle top;
    coro::coroutine_handle<> leaf;  // the innermost routine of a nested chain; resumed next
    HandleId owner;
    uint32_t generation = 1;
    RoutineWait wait = RoutineWait::None;
    // Measured on the scaled or the real clock, depending on the wait.
    double resumeAt = 0.0;
    uint64_t frame = 0;   // frame in which the wait began
    uint64_t serial = 0;  // pass in which the wait began
    InlineFunction<bool()> condition;
    char name[kNameCapacity + 1] = {};
    uint32_t ownerPrev = 0;  // neighbours among the owner's live routines, 0 = none
    uint32_t ownerNext = 0;
    bool live = false;
    bool running = false;
    bool stopRequested = false;
};

RoutineScheduler::RoutineScheduler() {
    reserve(64);
}

RoutineScheduler::~RoutineScheduler() {
    stopAll();
}

void RoutineScheduler::reserve(size_t routines) {
    slots_.reserve(routines + 1);
    freeSlots_.reserve(routines + 1);
    order_.reserve(routines + 1);
    if (slots_.empty()) {
        slots_.emplace_back();  // slot 0 stands for "none"
    }
}

// If the owner is inactive, the frame stays with `routine` and is freed on return; after release()
// the slot owns it. A routine that never waits has already ended when this returns, so its id is
// stale from the outset.
RoutineId RoutineScheduler::start(Routine routine, Component& owner, std::string_view name) {
    if (!owner.sceneObject().activeInHierarchy()) {
        Log::warning("a routine was not started because '" + owner.sceneObject().name() +
                     "' is inactive");
        return {};
    }
    Routine::Handle handle = routine.release();
    if (!handle) {
        return {};
    }
    uint32_t index = 0;
    if (!freeSlots_.empty()) {
        index = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        index = static_cast<uint32_t>(slots_.size());
        slots_.emplace_back();
        // Room for every slot, so that finish() can free one without allocating.
        freeSlots_.reserve(slots_.capacity());
        order_.reserve(slots_.capacity());
    }
    Slot& slot = slots_[index];
    slot.top = handle;
    slot.leaf = handle;
    slot.owner = owner.handleId();
    slot.wait = RoutineWait::None;
    slot.live = true;
    slot.running = false;
    slot.stopRequested = false;
    const size_t length = std::min(name.size(), kNameCapacity);
    if (length > 0) {
        std::memcpy(slot.name, name.data(), length);
    }
    slot.name[length] = '\0';
    linkOwner(index);
    handle.promise().scheduler = this;
    handle.promise().slot = index;
    // Taken before resume(), which may grow slots_ and, if the routine ends at once, moves the
    // generation on.
    const RoutineId id{index, slot.generation};
    // Queued before it first runs, so routines it starts come after it in the order.
    order_.push_back({index, slot.generation});
    ++running_;
    resume(index);
    return id;
}

void RoutineScheduler::stop(RoutineId id) {
    if (isRunning(id)) {
        finish(id.index);
    }
}

bool RoutineScheduler::isRunning(RoutineId id) const {
    if (id.index == 0 || id.index >= slots_.size()) {
        return false;
    }
    const Slot& slot = slots_[id.index];
    return slot.live && slot.generation == id.generation && !slot.stopRequested;
}

void RoutineScheduler::stopOwnedBy(const Component& owner) {
    if (running_ == 0) {
        return;
    }
    stopOwnedWhere(owner.handleId(), [](const Slot&) { return true; });
}

void RoutineScheduler::stopNamed(const Component& owner, std::string_view name) {
    stopOwnedWhere(owner.handleId(), [name](const Slot& s) { return name == s.name; });
}

bool RoutineScheduler::hasNamed(const Component& owner, std::string_view name) const {
    const HandleId id = owner.handleId();
    for (uint32_t i = firstOwned(id); i != 0; i = slots_[i].ownerNext) {
        const Slot& s = slots_[i];
        // Lists are keyed by the owner's index alone, so the whole id is compared: a new component
        // may reuse the index while routines of a destroyed one are still linked.
        if (!s.stopRequested && s.owner == id && name == s.name) {
            return true;
        }
    }
    return false;
}

// Finishing a routine destroys its frame, whose destructors may start or stop routines and
// so relink the list being walked: the walk goes on from the finished slot's follower while
// that is still one of the owner's routines, and from the head again (past the slots already
// done) when it is not.
template <class Stop>
void RoutineScheduler::stopOwnedWhere(HandleId owner, Stop stops) {
    uint32_t after = 0;  // every wanted slot up to this one is done
    uint32_t i = firstOwned(owner);
    while (i != 0) {
        const Slot& s = slots_[i];
        const uint32_t following = s.ownerNext;
        // Skipping slots up to `after` also spares a routine that the destructors started in the
        // slot just freed.
        if (i <= after || s.stopRequested || s.owner != owner || !stops(s)) {
            i = following;
            continue;
        }
        after = i;
        finish(i);  // may grow slots_: no reference into it survives this call
        // Slot 0 exists, so this is valid even without a follower. With slots 2, 5 and 9 owned,
        // finishing 2 leads to 5; if destroying 2 also stopped 5, the walk restarts at the head,
        // now 9.
        const Slot& f = slots_[following];
        i = following != 0 && f.live && f.owner.index == owner.index ? following
                                                                     : firstOwned(owner);
    }
}

uint32_t RoutineScheduler::firstOwned(HandleId owner) const {
    return owner.index < ownerHeads_.size() ? ownerHeads_[owner.index] : 0;
}

// Keeps each owner's list in rising slot order, which stopOwnedWhere() relies on to tell what it
// has already done.
void RoutineScheduler::linkOwner(uint32_t index) {
    Slot& slot = slots_[index];
    const uint32_t key = slot.owner.index;
    if (key >= ownerHeads_.size()) {
        // At least doubles, to keep growth rare: with 64 heads, key 64 makes 128 and key 200 makes
        // 201.
        ownerHeads_.resize(std::max<size_t>(key + 1, ownerHeads_.size() * 2), 0);
    }
    // Owners seldom run more than a few routines at once: a short walk keeps the list sorted.
    uint32_t prev = 0;
    uint32_t next = ownerHeads_[key];
    while (next != 0 && next < index) {
        prev = next;
        next = slots_[next].ownerNext;
    }
    slot.ownerPrev = prev;
    slot.ownerNext = next;
    if (prev != 0) {
        slots_[prev].ownerNext = index;
    } else {
        ownerHeads_[key] = index;
    }
    if (next != 0) {
        slots_[next].ownerPrev = index;
    }
}

void RoutineScheduler::unlinkOwner(uint32_t index) {
    Slot& slot = slots_[index];
    // No previous neighbour means this slot is the head of its owner's list.
    if (slot.ownerPrev != 0) {
        slots_[slot.ownerPrev].ownerNext = slot.ownerNext;
    } else if (slot.owner.index < ownerHeads_.size()) {
        ownerHeads_[slot.owner.index] = slot.ownerNext;
    }
    if (slot.ownerNext != 0) {
        slots_[slot.ownerNext].ownerPrev = slot.ownerPrev;
    }
    slot.ownerPrev = 0;
    slot.ownerNext = 0;
}

void RoutineScheduler::stopAll() {
    // The size is read again each turn, because a destroyed frame may start routines and grow
    // slots_.
    for (uint32_t i = 1; i < slots_.size(); ++i) {
        if (slots_[i].live) {
            finish(i);
        }
    }
}

void RoutineScheduler::resumePhysicsStepWaiters() {
    resumePass(Pass::PhysicsStep);
}
void RoutineScheduler::resumeFrameWaiters() {
    resumePass(Pass::Frame);
}
void RoutineScheduler::resumeEndOfFrameWaiters() {
    resumePass(Pass::EndOfFrame);
}

void RoutineScheduler::recordWait(uint32_t index, coro::coroutine_handle<> leaf, RoutineWait wait,
                                  double amount, InlineFunction<bool()>* condition) {
    Slot& slot = slots_[index];
    // The waiting frame may be a nested one; the next resume goes straight to it, not to the
    // outermost routine.
    slot.leaf = leaf;
    slot.wait = wait;
    slot.frame = Time::frameCount();
    slot.serial = passSerial_;
    switch (wait) {
        case RoutineWait::ScaledSeconds:
            slot.resumeAt = Time::time() + amount;
            break;
        case RoutineWait::RealSeconds:
            slot.resumeAt = Time::realTimeSinceStartup() + amount;
            break;
        case RoutineWait::Condition:
            slot.condition = condition != nullptr ? std::move(*condition) : nullptr;
            break;
        default:
            break;
    }
}

void RoutineScheduler::resumePass(Pass pass) {
    // A wait recorded between passes 7 and 8 carries 7, so pass 8 may end it; one recorded during
    // pass 8 holds until a later pass.
    ++passSerial_;
    // Routines started during the pass are appended beyond n and wait for the next pass.
    const size_t n = order_.size();
    for (size_t i = 0; i < n; ++i) {
        // Copied, since a resumed routine may start another and move the storage of order_.
        const OrderEntry entry = order_[i];
        const Slot& slot = slots_[entry.index];
        if (!slot.live || slot.generation != entry.generation || slot.stopRequested) {
            continue;
        }
        // A destroyed or inactive owner ends its routines here even if they are not due;
        // activating it again does not bring them back.
        if (!ownerCanRun(slot)) {
            finish(entry.index);
            continue;
        }
        if (ready(slot, pass)) {
            resume(entry.index);
        }
    }
    if (orderDirty_) {
        compactOrder();
    }
}

bool RoutineScheduler::ready(const Slot& slot, Pass pass) const {
    // A wait begun in frame 10 ends in frame 11 at the earliest, even for 0 seconds or a condition
    // that already holds.
    const bool laterFrame = slot.frame < Time::frameCount();
    switch (pass) {
        case Pass::PhysicsStep:
            // Passes are compared instead of frames, so a routine can run in each of several
            // physics steps within one frame.
            return slot.wait == RoutineWait::PhysicsStep && slot.serial < passSerial_;
        case Pass::EndOfFrame:
            return slot.wait == RoutineWait::EndOfFrame && slot.serial < passSerial_;
        case Pass::Frame:
            break;
    }
    switch (slot.wait) {
        case RoutineWait::NextFrame:
            return laterFrame;
        case RoutineWait::ScaledSeconds:
            return laterFrame && Time::time() >= slot.resumeAt;
        case RoutineWait::RealSeconds:
            return laterFrame && Time::realTimeSinceStartup() >= slot.resumeAt;
        case RoutineWait::Condition:
            return laterFrame && (!slot.condition || slot.condition());
        default:
            return false;
    }
}

void RoutineScheduler::resume(uint32_t index) {
    // No reference into slots_ across the resume: the routine may start others and grow it.
    slots_[index].running = true;
    slots_[index].wait = RoutineWait::None;
    coro::coroutine_handle<> leaf = slots_[index].leaf;
    // A nested routine that ends hands control to its awaiter inside this same call, so one resume
    // can run through several frames.
    leaf.resume();
    Slot& slot = slots_[index];
    slot.running = false;
    // A wait still at None means the routine suspended without recording one; no pass would resume
    // it, so it ends here.
    if (slot.top.done() || slot.stopRequested || slot.wait == RoutineWait::None) {
        finish(index);
    }
}

void RoutineScheduler::finish(uint32_t index) {
    Slot& slot = slots_[index];
    if (!slot.live) {
        return;
    }
    if (slot.running) {
        // It is on the stack right now; it ends when it next waits.
        slot.stopRequested = true;
        return;
    }
    // The slot is unlinked and freed before the frame is destroyed, because the frame's
    // destructors may call start() and be given this very slot.
    Routine::Handle top = slot.top;
    unlinkOwner(index);
    slot.live = false;
    slot.top = {};
    slot.leaf = {};
    slot.condition = nullptr;
    slot.wait = RoutineWait::None;
    ++slot.generation;
    freeSlots_.push_back(index);
    --running_;
    // The entry in order_ stays for now: erasing it here would shift the entries under a running
    // resumePass().
    orderDirty_ = true;
    // Destroying the outermost frame also destroys the nested routines it awaits.
    top.destroy();
}

bool RoutineScheduler::ownerCanRun(const Slot& slot) const {
    // start() takes the owner id from a Component, which is what allows the unchecked cast below.
    const Tracked* owner = HandleTable::resolve(slot.owner);
    return owner != nullptr &&
           static_cast<const Component*>(owner)->sceneObject().activeInHierarchy();
}

void RoutineScheduler::compactOrder() {
    std::erase_if(order_, [this](const OrderEntry& e) {
        const Slot& s = slots_[e.index];
        // Being live is not enough: the slot may already hold a newer routine with an entry of its
        // own.
        return !s.live || s.generation != e.generation;
    });
    orderDirty_ = false;
}

}  // namespace engine
