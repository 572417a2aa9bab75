#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/InlineFunction.h"

namespace engine {

// An ordered list of callbacks with zero or one argument, invoked in the order they were
// added. Scene content fills it when the scene is built; code may add to it at run time.
// Listeners added while the list is being invoked run from the next invocation on; a
// listener removed meanwhile does not run.
template <class... Args>
class ListenerList {
  public:
    static_assert(sizeof...(Args) <= 1, "listener lists pass zero or one argument");
    using Listener = InlineFunction<void(Args...)>;

    // Returns an id for remove().
    uint32_t add(Listener listener) {
        entries_.push_back(Entry{++lastId_, std::move(listener)});
        return lastId_;
    }
    void remove(uint32_t id) {
        for (Entry& e : entries_) {
            if (e.id == id) {
                e.listener = nullptr;
            }
        }
        if (depth_ == 0) {
            compact();
        }
    }
    void clear() {
        for (Entry& e : entries_) {
            e.listener = nullptr;
        }
        if (depth_ == 0) {
            entries_.clear();
        }
    }
    size_t count() const {
        size_t n = 0;
        for (const Entry& e : entries_) {
            n += e.listener ? 1 : 0;
        }
        return n;
    }
    bool empty() const { return count() == 0; }

    void invoke(Args... args) {
        const size_t n = entries_.size();
        ++depth_;
        for (size_t i = 0; i < n; ++i) {
            // Copy out: a listener may add to the list and move its storage.
            if (entries_[i].listener) {
                Listener call = entries_[i].listener;
                call(args...);
            }
        }
        if (--depth_ == 0) {
            compact();
        }
    }
    // Callback-chain spelling: `chain += callback`.
    ListenerList& operator+=(Listener listener) {
        add(std::move(listener));
        return *this;
    }

  private:
    struct Entry {
        uint32_t id;
        Listener listener;
    };
    void compact() {
        std::erase_if(entries_, [](const Entry& e) { return !e.listener; });
    }

    std::vector<Entry> entries_;
    uint32_t lastId_ = 0;
    int depth_ = 0;
};

// A chain of callbacks that code combines and runs in order (`chain += f; chain.invoke();`).
// It is a listener list without an argument; the separate name says how it is used.
using CallbackChain = ListenerList<>;

}  // namespace engine
