#include "engine/core/SmallObjectPool.h"

#include <cstdlib>
#include <new>

// Under AddressSanitizer the blocks on the free lists are poisoned, so that a use after
// release is still caught although the memory never goes back to the heap; their list then
// lives beside them (in plain malloc memory, which the counting allocator of the tests does
// not see and the leak checker scans) instead of inside them.
#if defined(__SANITIZE_ADDRESS__)
#define SUNWIRE_POOL_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SUNWIRE_POOL_ASAN 1
#endif
#endif
#ifdef SUNWIRE_POOL_ASAN
#include <sanitizer/asan_interface.h>
#endif

namespace engine {

namespace {

constexpr size_t kClasses = SmallObjectPool::kMaxSize / SmallObjectPool::kGranule + 1;

#ifdef SUNWIRE_POOL_ASAN
struct FreeList {
    void** blocks = nullptr;
    size_t count = 0;
    size_t capacity = 0;

    void push(void* block, size_t size) {
        if (count == capacity) {
            capacity = capacity == 0 ? 64 : capacity * 2;
            blocks = static_cast<void**>(std::realloc(blocks, capacity * sizeof(void*)));
            if (blocks == nullptr) {
                std::abort();
            }
        }
        blocks[count++] = block;
        ASAN_POISON_MEMORY_REGION(block, size);
    }
    void* pop(size_t size) {
        if (count == 0) {
            return nullptr;
        }
        void* block = blocks[--count];
        ASAN_UNPOISON_MEMORY_REGION(block, size);
        return block;
    }
};
#else
// The list runs through the free blocks themselves.
struct FreeList {
    struct Block {
        Block* next;
    };
    Block* head = nullptr;

    void push(void* memory, size_t) {
        auto* block = static_cast<Block*>(memory);
        block->next = head;
        head = block;
    }
    void* pop(size_t) {
        Block* block = head;
        if (block != nullptr) {
            head = block->next;
        }
        return block;
    }
};
#endif

struct Pool {
    FreeList free[kClasses];
    uint64_t reused = 0;
};

// Never destroyed: objects released during static destruction still find their lists.
Pool& pool() {
    static Pool* const instance = new Pool;
    return *instance;
}

size_t sizeClass(size_t size) {
    return (size + SmallObjectPool::kGranule - 1) / SmallObjectPool::kGranule;
}

}  // namespace

void* SmallObjectPool::allocate(size_t size) {
    if (size == 0) {
        size = 1;
    }
    if (size > kMaxSize) {
        return ::operator new(size);
    }
    const size_t cls = sizeClass(size);
    Pool& p = pool();
    if (void* block = p.free[cls].pop(cls * kGranule)) {
        ++p.reused;
        return block;
    }
    return ::operator new(cls* kGranule);
}

void SmallObjectPool::release(void* memory, size_t size) {
    if (memory == nullptr) {
        return;
    }
    if (size == 0) {
        size = 1;
    }
    if (size > kMaxSize) {
        ::operator delete(memory);
        return;
    }
    const size_t cls = sizeClass(size);
    pool().free[cls].push(memory, cls * kGranule);
}

uint64_t SmallObjectPool::reusedCount() {
    return pool().reused;
}

}  // namespace engine
