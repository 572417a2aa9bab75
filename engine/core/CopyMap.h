#pragma once

#include <utility>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/SmallObjectPool.h"

namespace engine {

// While a template is copied: which object, transform or component of the template became
// which one in the copy. Components use it in onCopied to repoint their references.
class CopyMap {
  public:
    void add(const Tracked& original, Tracked& copy) {
        pairs_.emplace_back(original.handleId(), &copy);
    }

    // The counterpart of `original` in the copy, or `original` itself when it lies outside
    // the template.
    template <class T>
    T* map(T* original) const {
        if (original == nullptr) {
            return nullptr;
        }
        const HandleId id = original->handleId();
        for (const auto& [from, to] : pairs_) {
            if (from == id) {
                return static_cast<T*>(to);
            }
        }
        return original;
    }
    template <class T>
    Ref<T> map(const Ref<T>& original) const {
        return Ref<T>(map(original.get()));
    }
    template <class T>
    void remap(Ref<T>& ref) const {
        ref = map(ref);
    }
    template <class T>
    void remap(T*& pointer) const {
        pointer = map(pointer);
    }

  private:
    // Pooled: a copy made during play reuses the list of the copy before it.
    std::vector<std::pair<HandleId, Tracked*>, PoolAllocator<std::pair<HandleId, Tracked*>>> pairs_;
};

}  // namespace engine
