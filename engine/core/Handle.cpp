#include "engine/core/Handle.h"

#include <vector>

namespace engine {

namespace {
struct Slot {
    Tracked* target = nullptr;
    uint32_t generation = 1;
    uint32_t nextFree = 0;
};

struct Table {
    std::vector<Slot> slots = std::vector<Slot>(1);  // slot 0 is never handed out
    uint32_t firstFree = 0;
    uint32_t live = 0;
};

// Never destroyed: tracked things held in other statics (shared materials, say) release their
// slot during static destruction, in an order no one controls, so the table outlives them all.
Table& table() {
    static Table* instance = new Table;
    return *instance;
}
}  // namespace

bool HandleId::alive() const {
    return resolve() != nullptr;
}
Tracked* HandleId::resolve() const {
    return HandleTable::resolve(*this);
}

HandleId HandleTable::acquire(Tracked* target) {
    Table& t = table();
    uint32_t index = t.firstFree;
    if (index != 0) {
        t.firstFree = t.slots[index].nextFree;
    } else {
        index = static_cast<uint32_t>(t.slots.size());
        t.slots.emplace_back();
    }
    Slot& slot = t.slots[index];
    slot.target = target;
    slot.nextFree = 0;
    ++t.live;
    return HandleId{index, slot.generation};
}

void HandleTable::release(HandleId id) {
    Table& t = table();
    if (id.index == 0 || id.index >= t.slots.size()) {
        return;
    }
    Slot& slot = t.slots[id.index];
    if (slot.generation != id.generation) {
        return;
    }
    slot.target = nullptr;
    ++slot.generation;
    slot.nextFree = t.firstFree;
    t.firstFree = id.index;
    --t.live;
}

Tracked* HandleTable::resolve(HandleId id) {
    const Table& t = table();
    if (id.index == 0 || id.index >= t.slots.size()) {
        return nullptr;
    }
    const Slot& slot = t.slots[id.index];
    return slot.generation == id.generation ? slot.target : nullptr;
}

uint32_t HandleTable::liveCount() {
    return table().live;
}

}  // namespace engine
