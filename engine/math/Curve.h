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
    std::vector<Keyframe> keys_;
};

}  // namespace engine
