#pragma once

#include <cstddef>
#include <cstdint>

namespace engine {

// Memory for the engine's many small, short-lived things (scene objects, components, routine
// frames, their little lists) from free lists by size class, main thread only. A block given
// back is kept for the next request of its class instead of going back to the heap, so a
// level that is torn down and built again reuses the memory of the one before: the rebuild
// asks the heap only for what the old level did not have. Blocks above kMaxSize go straight
// to the heap. Memory kept here is never returned while the program runs.
class SmallObjectPool {
  public:
    static constexpr size_t kGranule = 16;
    static constexpr size_t kMaxSize = 2048;

    static void* allocate(size_t size);
    // `size` must be the size that was asked for.
    static void release(void* memory, size_t size);
    // Requests served from the free lists since start (for tests and benchmarks).
    static uint64_t reusedCount();
};

// A standard allocator over SmallObjectPool, for the engine's small containers.
template <class T>
struct PoolAllocator {
    using value_type = T;

    PoolAllocator() = default;
    template <class U>
    PoolAllocator(const PoolAllocator<U>&) {}  // NOLINT: converting, like std::allocator

    T* allocate(size_t count) {
        return static_cast<T*>(SmallObjectPool::allocate(count * sizeof(T)));
    }
    void deallocate(T* memory, size_t count) {
        SmallObjectPool::release(memory, count * sizeof(T));
    }

    template <class U>
    bool operator==(const PoolAllocator<U>&) const {
        return true;
    }
};

}  // namespace engine
