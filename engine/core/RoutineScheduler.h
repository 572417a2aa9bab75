#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Routine.h"

namespace engine {

class Component;

// Names one started routine; stale once it ended, so stopping it twice is harmless.
struct RoutineId {
    uint32_t index = 0;  // 0 is "none"
    uint32_t generation = 0;
    bool operator==(const RoutineId&) const = default;
};

// Runs the started routines of one engine, in start order within each frame phase. Slots are
// reused, so once a scene is warm, starting, waiting and ending routines allocates nothing.
class RoutineScheduler {
  public:
    static constexpr size_t kNameCapacity = 31;

    RoutineScheduler();
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    void reserve(size_t routines);

    // Runs `routine` at once up to its first wait. It belongs to `owner` and stops, without
    // finishing, when the owner's object goes inactive or the owner is destroyed. An owner
    // whose object is inactive cannot start routines: that is logged and nothing runs.
    // `name` tags delayed calls so they can be cancelled by name.
    RoutineId start(Routine routine, Component& owner, std::string_view name = {});
    void stop(RoutineId id);
    void stopOwnedBy(const Component& owner);
    void stopNamed(const Component& owner, std::string_view name);
    bool isRunning(RoutineId id) const;
    bool hasNamed(const Component& owner, std::string_view name) const;
    void stopAll();
    size_t runningCount() const { return running_; }

    // The three places in a frame where waiting routines resume.
    void resumePhysicsStepWaiters();
    void resumeFrameWaiters();
    void resumeEndOfFrameWaiters();

    // Called by the awaitables through suspendRoutine.
    void recordWait(uint32_t slot, coro::coroutine_handle<> leaf, RoutineWait wait, double amount,
                    InlineFunction<bool()>* condition);

  private:
    struct Slot;
    struct OrderEntry {
        uint32_t index;
        uint32_t generation;
    };

    enum class Pass { PhysicsStep, Frame, EndOfFrame };
    void resumePass(Pass pass);
    bool ready(const Slot& slot, Pass pass) const;
    void resume(uint32_t index);
    void finish(uint32_t index);
    bool ownerCanRun(const Slot& slot) const;
    void compactOrder();
    void linkOwner(uint32_t index);
    void unlinkOwner(uint32_t index);
    uint32_t firstOwned(HandleId owner) const;
    template <class Stop>
    void stopOwnedWhere(HandleId owner, Stop stops);

    std::vector<Slot> slots_;
    std::vector<uint32_t> freeSlots_;
    std::vector<OrderEntry> order_;  // live routines in start order; dead entries compacted
    // Live routines of each owner, by the owner's handle index: the head slot of a list linked
    // through the slots in ascending slot order (0 ends it), so stopping an owner's routines
    // visits only them, in the same order a scan of all slots would.
    std::vector<uint32_t> ownerHeads_;
    uint64_t passSerial_ = 0;
    size_t running_ = 0;
    bool orderDirty_ = false;
};

}  // namespace engine
