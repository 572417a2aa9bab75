#include "engine/core/SmallObjectPool.h"

#include <new>

namespace engine {

namespace {

constexpr size_t kClasses = SmallObjectPool::kMaxSize / SmallObjectPool::kGranule + 1;

struct FreeBlock {
    FreeBlock* next;
};

struct Pool {
    FreeBlock* free[kClasses] = {};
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
    if (FreeBlock* block = p.free[cls]) {
        p.free[cls] = block->next;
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
    Pool& p = pool();
    auto* block = static_cast<FreeBlock*>(memory);
    block->next = p.free[cls];
    p.free[cls] = block;
}

uint64_t SmallObjectPool::reusedCount() {
    return pool().reused;
}

}  // namespace engine
