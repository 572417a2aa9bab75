/*
 * Holds the values in a map and counts the changes: setting an equal value or removing an absent
 * key returns early, before the counter moves.
 */
#include "engine/prefs/MemoryPrefsStore.h"

namespace engine {

int32_t MemoryPrefsStore::get(std::string_view key, int32_t defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) {
        return defaultValue;
    }
    return it->second;
}

void MemoryPrefsStore::set(std::string_view key, int32_t value) {
    auto it = values_.find(key);
    if (it != values_.end()) {
        if (it->second == value) {
            return;
        }
        it->second = value;
        ++writeCount_;
        return;
    }
    values_.emplace(std::string(key), value);
    ++writeCount_;
}

bool MemoryPrefsStore::has(std::string_view key) const {
    return values_.find(key) != values_.end();
}

void MemoryPrefsStore::remove(std::string_view key) {
    auto it = values_.find(key);
    if (it == values_.end()) {
        return;
    }
    values_.erase(it);
    ++writeCount_;
}

void MemoryPrefsStore::clear() {
    // The write counter stays as it was, so a count taken across a clear doesn't show the dropped
    // entries.
    values_.clear();
}

}  // namespace engine
