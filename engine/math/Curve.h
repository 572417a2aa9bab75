#pragma once

#include <cstddef>
#include <initializer_list>
#include <span>
#include <vector>

namespace engine {

// One key of a Curve. Tangents are slopes (value units per time unit): inTangent on the side
// toward the previous key, outTangent toward the next. An infinite tangent makes the segment
// it belongs to a step that holds the left key's value.
struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;

    friend bool operator==(const Keyframe& a, const Keyframe& b) = default;
};

// Storage for a curve's keys. Most curves have two to four keys and a level builds hundreds of
// them (every power mover has its own), so blocks of up to kSmallKeys keys go back to a free
// list of their size when a curve ends and the next level's curves take them again instead of
// asking the heap. Main thread only, like the curves themselves; blocks are kept for the run.
template <class T>
struct KeyframeStorage {
    using value_type = T;
    static constexpr size_t kSmallKeys = 4;

    KeyframeStorage() = default;
    template <class U>
    KeyframeStorage(const KeyframeStorage<U>&) {}

    T* allocate(size_t n) {
        if (n == 0 || n > kSmallKeys) {
            return static_cast<T*>(::operator new(n * sizeof(T)));
        }
        Free*& head = heads()[n];
        if (head == nullptr) {
            return static_cast<T*>(::operator new(kSmallKeys * sizeof(T)));
        }
        Free* block = head;
        head = block->next;
        return reinterpret_cast<T*>(block);
    }
    void deallocate(T* memory, size_t n) {
        if (n == 0 || n > kSmallKeys) {
            ::operator delete(memory);
            return;
        }
        Free* block = reinterpret_cast<Free*>(memory);
        block->next = heads()[n];
        heads()[n] = block;
    }
    friend bool operator==(const KeyframeStorage&, const KeyframeStorage&) { return true; }

  private:
    struct Free {
        Free* next;
    };
    static_assert(sizeof(T) >= sizeof(Free));
    // Every small block is kSmallKeys keys long, so a block freed at one size fits any other;
    // the lists are kept by size only so a reused block is the size its last user asked for.
    static Free** heads() {
        static Free* lists[kSmallKeys + 1] = {};
        return lists;
    }
};

// An animation curve: cubic Hermite segments between keys sorted by time. Before the first key
// it holds the first value, after the last key the last value; an empty curve is 0.
// Keys are set up once; evaluate() does not allocate.
class Curve {
  public:
    Curve() = default;
    Curve(std::initializer_list<Keyframe> keys);

    // Straight line from (t0, v0) to (t1, v1).
    static Curve linear(float t0, float v0, float t1, float v1);
    // A single key: evaluates to v everywhere.
    static Curve constant(float v);
    // S-shaped from (t0, v0) to (t1, v1) with flat ends.
    static Curve easeInOut(float t0, float v0, float t1, float v1);

    // Inserts the key in time order and returns its index. A key already at the same time is
    // replaced (two keys at one time would make a zero-length segment).
    int addKey(Keyframe key);
    int addKey(float time, float value) { return addKey(Keyframe{time, value, 0.0f, 0.0f}); }
    void removeKey(int index);
    void clear() { keys_.clear(); }

    std::span<const Keyframe> keys() const { return keys_; }
    int keyCount() const { return static_cast<int>(keys_.size()); }
    const Keyframe& key(int index) const { return keys_[static_cast<size_t>(index)]; }

    float evaluate(float time) const;

  private:
    std::vector<Keyframe, KeyframeStorage<Keyframe>> keys_;
};

}  // namespace engine
