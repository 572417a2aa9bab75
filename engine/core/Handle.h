#pragma once

#include <cstdint>

namespace engine {

class Tracked;

// Names one tracked thing (a scene object, a component) for its whole life. The generation
// makes a stale id detectable: once the thing is destroyed its slot's generation moves on,
// and every id still naming the old generation resolves to none.
struct HandleId {
    uint32_t index = 0;  // 0 is "none"
    uint32_t generation = 0;

    bool alive() const;
    Tracked* resolve() const;
    bool operator==(const HandleId&) const = default;
};

// Slot table behind HandleId. Main thread only. It grows when things are created (never per
// frame once a scene is built) and reuses freed slots first.
class HandleTable {
  public:
    static HandleId acquire(Tracked* target);
    static void release(HandleId id);
    static Tracked* resolve(HandleId id);
    static uint32_t liveCount();
};

// Base of everything a handle may point at. Not copyable: a copy would share the identity.
class Tracked {
  public:
    Tracked() : id_(HandleTable::acquire(this)) {}
    virtual ~Tracked() { HandleTable::release(id_); }
    Tracked(const Tracked&) = delete;
    Tracked& operator=(const Tracked&) = delete;

    HandleId handleId() const { return id_; }

  private:
    HandleId id_;
};

// A safe reference: reads as none once its target is destroyed. Cheap to copy (8 bytes).
template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(T* target) : id_(target != nullptr ? target->handleId() : HandleId{}) {}  // NOLINT

    T* get() const { return static_cast<T*>(HandleTable::resolve(id_)); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& other) const { return get() == other.get(); }
    bool operator==(const T* other) const { return get() == other; }
    HandleId id() const { return id_; }
    void reset() { id_ = {}; }

    // A reference to a base class of T, for code that holds components by their base.
    template <class U>
    operator Ref<U>() const {  // NOLINT
        return Ref<U>(static_cast<U*>(get()));
    }

  private:
    HandleId id_;
};

}  // namespace engine
