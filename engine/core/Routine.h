#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>

#include "engine/core/CoroutineShim.h"
#include "engine/core/InlineFunction.h"

namespace engine {

class RoutineScheduler;

// What a suspended routine waits for. The scheduler resumes it in the frame phase that
// matches (see Engine::frame for the order).
enum class RoutineWait : uint8_t {
    None,
    NextFrame,
    ScaledSeconds,
    RealSeconds,
    EndOfFrame,
    PhysicsStep,
    Condition,
};

// Frames of routines come from a small free list instead of the heap: a routine started
// during play reuses the memory of one that ended, so a warm scene allocates nothing.
class RoutineFrameAllocator {
  public:
    static void* allocate(size_t size);
    static void release(void* memory, size_t size);
    // Number of frames served from the free list since start (for tests and benchmarks).
    static uint64_t reusedCount();
};

// A timed routine: a C++20 coroutine that runs across frames on a component.
//
//   engine::Routine Blink(Light& light) {
//       for (;;) { light.toggle(); co_await engine::waitSeconds(0.5f); }
//   }
//   startRoutine(Blink(light));
//
// Creating one does nothing; Component::startRoutine runs it at once up to its first wait.
// A routine can co_await another Routine, which then runs to its end before the outer one
// goes on. The routine owns its coroutine frame until it is started or dropped.
class [[nodiscard]] Routine {
  public:
    struct promise_type;
    using Handle = coro::coroutine_handle<promise_type>;

    struct promise_type {
        RoutineScheduler* scheduler = nullptr;
        uint32_t slot = 0;  // the scheduler slot this routine (or its outermost caller) runs in
        coro::coroutine_handle<> continuation;  // the routine awaiting this one, if nested

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        auto final_suspend() noexcept {
            struct FinalAwaiter {
                bool await_ready() noexcept { return false; }
                coro::coroutine_handle<> await_suspend(Handle h) noexcept {
                    coro::coroutine_handle<> next = h.promise().continuation;
                    return next ? next : coro::noop_coroutine();
                }
                void await_resume() noexcept {}
            };
            return FinalAwaiter{};
        }
        void return_void() {}
        // Exceptions are off the table in game code; one escaping a routine is a bug.
        void unhandled_exception() noexcept;

        static void* operator new(size_t size) { return RoutineFrameAllocator::allocate(size); }
        static void operator delete(void* memory, size_t size) {
            RoutineFrameAllocator::release(memory, size);
        }
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { destroy(); }

    bool valid() const { return static_cast<bool>(handle_); }
    Handle release() { return std::exchange(handle_, {}); }

    // Awaiting a routine from another runs it, nested, to its end.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    template <class Promise>
    coro::coroutine_handle<> await_suspend(coro::coroutine_handle<Promise> outer) noexcept {
        promise_type& inner = handle_.promise();
        inner.scheduler = outer.promise().scheduler;
        inner.slot = outer.promise().slot;
        inner.continuation = outer;
        return handle_;
    }
    void await_resume() const noexcept {}

  private:
    explicit Routine(Handle handle) : handle_(handle) {}
    void destroy() {
        if (handle_) {
            handle_.destroy();
            handle_ = {};
        }
    }

    Handle handle_;
};

// Records a wait on the scheduler slot of the awaiting routine; defined in RoutineScheduler.
void suspendRoutine(Routine::Handle handle, RoutineWait wait, double amount,
                    InlineFunction<bool()>* condition);

// The awaitables. Each is a small value; `co_await` one to wait.
struct RoutineAwaiter {
    RoutineWait wait = RoutineWait::NextFrame;
    double amount = 0.0;
    InlineFunction<bool()> condition;

    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) {
        suspendRoutine(handle, wait, amount, condition ? &condition : nullptr);
    }
    void await_resume() const noexcept {}
};

inline RoutineAwaiter nextFrame() {
    return {RoutineWait::NextFrame, 0.0, {}};
}
// Game time, scaled by the time scale: a time scale of 0 holds the routine.
inline RoutineAwaiter waitSeconds(double seconds) {
    return {RoutineWait::ScaledSeconds, seconds, {}};
}
inline RoutineAwaiter waitRealSeconds(double seconds) {
    return {RoutineWait::RealSeconds, seconds, {}};
}
inline RoutineAwaiter endOfFrame() {
    return {RoutineWait::EndOfFrame, 0.0, {}};
}
inline RoutineAwaiter nextPhysicsStep() {
    return {RoutineWait::PhysicsStep, 0.0, {}};
}
// Checked once per frame after the frame steps; resumes on the first frame it holds.
inline RoutineAwaiter waitUntil(InlineFunction<bool()> condition) {
    return {RoutineWait::Condition, 0.0, std::move(condition)};
}

}  // namespace engine
