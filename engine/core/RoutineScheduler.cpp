#include "engine/core/RoutineScheduler.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace engine {

// ---- coroutine frames ---------------------------------------------------------------------

namespace {
constexpr size_t kFrameGranule = 64;
constexpr size_t kFrameClasses = 32;  // frames up to 2 KiB are pooled

struct FreeBlock {
    FreeBlock* next;
};

struct FramePool {
    FreeBlock* free[kFrameClasses] = {};
    uint64_t reused = 0;
};

FramePool& framePool() {
    static FramePool pool;
    return pool;
}

size_t frameClass(size_t size) {
    return (size + kFrameGranule - 1) / kFrameGranule;
}
}  // namespace

void* RoutineFrameAllocator::allocate(size_t size) {
    const size_t cls = frameClass(size);
    if (cls >= kFrameClasses) {
        return ::operator new(size);
    }
    FramePool& pool = framePool();
    if (FreeBlock* block = pool.free[cls]) {
        pool.free[cls] = block->next;
        ++pool.reused;
        return block;
    }
    return ::operator new(cls* kFrameGranule);
}

void RoutineFrameAllocator::release(void* memory, size_t size) {
    const size_t cls = frameClass(size);
    if (cls >= kFrameClasses) {
        ::operator delete(memory);
        return;
    }
    FramePool& pool = framePool();
    auto* block = static_cast<FreeBlock*>(memory);
    block->next = pool.free[cls];
    pool.free[cls] = block;
}

uint64_t RoutineFrameAllocator::reusedCount() {
    return framePool().reused;
}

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
    Routine::Handle top;
    coro::coroutine_handle<> leaf;  // the innermost routine of a nested chain; resumed next
    HandleId owner;
    uint32_t generation = 1;
    RoutineWait wait = RoutineWait::None;
    double resumeAt = 0.0;
    uint64_t frame = 0;   // frame in which the wait began
    uint64_t serial = 0;  // pass in which the wait began
    InlineFunction<bool()> condition;
    char name[kNameCapacity + 1] = {};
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
    handle.promise().scheduler = this;
    handle.promise().slot = index;
    const RoutineId id{index, slot.generation};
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
    const HandleId id = owner.handleId();
    for (uint32_t i = 1; i < slots_.size(); ++i) {
        if (slots_[i].live && slots_[i].owner == id) {
            finish(i);
        }
    }
}

void RoutineScheduler::stopNamed(const Component& owner, std::string_view name) {
    const HandleId id = owner.handleId();
    for (uint32_t i = 1; i < slots_.size(); ++i) {
        if (slots_[i].live && slots_[i].owner == id && name == slots_[i].name) {
            finish(i);
        }
    }
}

bool RoutineScheduler::hasNamed(const Component& owner, std::string_view name) const {
    const HandleId id = owner.handleId();
    for (uint32_t i = 1; i < slots_.size(); ++i) {
        const Slot& s = slots_[i];
        if (s.live && !s.stopRequested && s.owner == id && name == s.name) {
            return true;
        }
    }
    return false;
}

void RoutineScheduler::stopAll() {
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
    ++passSerial_;
    // Routines started during the pass are appended beyond n and wait for the next pass.
    const size_t n = order_.size();
    for (size_t i = 0; i < n; ++i) {
        const OrderEntry entry = order_[i];
        const Slot& slot = slots_[entry.index];
        if (!slot.live || slot.generation != entry.generation || slot.stopRequested) {
            continue;
        }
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
    const bool laterFrame = slot.frame < Time::frameCount();
    switch (pass) {
        case Pass::PhysicsStep:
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
    leaf.resume();
    Slot& slot = slots_[index];
    slot.running = false;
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
    Routine::Handle top = slot.top;
    slot.live = false;
    slot.top = {};
    slot.leaf = {};
    slot.condition = nullptr;
    slot.wait = RoutineWait::None;
    ++slot.generation;
    freeSlots_.push_back(index);
    --running_;
    orderDirty_ = true;
    // Destroying the outermost frame also destroys the nested routines it awaits.
    top.destroy();
}

bool RoutineScheduler::ownerCanRun(const Slot& slot) const {
    const Tracked* owner = HandleTable::resolve(slot.owner);
    return owner != nullptr &&
           static_cast<const Component*>(owner)->sceneObject().activeInHierarchy();
}

void RoutineScheduler::compactOrder() {
    std::erase_if(order_, [this](const OrderEntry& e) {
        const Slot& s = slots_[e.index];
        return !s.live || s.generation != e.generation;
    });
    orderDirty_ = false;
}

}  // namespace engine
