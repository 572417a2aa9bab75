/*
 * Keeps keyframes sorted by time with no two at the same time, and evaluates the cubic between the
 * neighbours of a given time. The constructor and factories insert through addKey, which upholds
 * that order; evaluate relies on it for its binary search and for dividing by the segment length.
 */
#include "engine/math/Curve.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Keys may be listed in any order; of several at one time the last listed wins.
Curve::Curve(std::initializer_list<Keyframe> keys) {
    keys_.reserve(keys.size());
    for (const Keyframe& k : keys) {
        addKey(k);
    }
}

Curve Curve::linear(float t0, float v0, float t1, float v1) {
    // Equal times would divide by zero. addKey then replaces the first key with the second,
    // leaving a constant v1.
    const float slope = t1 == t0 ? 0.0f : (v1 - v0) / (t1 - t0);
    return Curve{{t0, v0, slope, slope}, {t1, v1, slope, slope}};
}

Curve Curve::constant(float v) {
    return Curve{{0.0f, v, 0.0f, 0.0f}};
}

Curve Curve::easeInOut(float t0, float v0, float t1, float v1) {
    return Curve{{t0, v0, 0.0f, 0.0f}, {t1, v1, 0.0f, 0.0f}};
}

int Curve::addKey(Keyframe key) {
    const auto at = std::lower_bound(keys_.begin(), keys_.end(), key.time,
                                     [](const Keyframe& k, float t) { return k.time < t; });
    const int index = static_cast<int>(at - keys_.begin());
    if (at != keys_.end() && at->time == key.time) {
        *at = key;
        return index;
    }
    keys_.insert(at, key);
    return index;
}

// An index out of range is ignored; removing a key shifts the indices of later ones down by one.
void Curve::removeKey(int index) {
    if (index < 0 || index >= keyCount()) {
        return;
    }
    keys_.erase(keys_.begin() + index);
}

float Curve::evaluate(float time) const {
    if (keys_.empty()) {
        return 0.0f;
    }
    if (time <= keys_.front().time) {
        return keys_.front().value;
    }
    if (time >= keys_.back().time) {
        return keys_.back().value;
    }
    // First key strictly after time; the segment is [right - 1, right].
    const auto right = std::upper_bound(keys_.begin(), keys_.end(), time,
                                        [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& k0 = *(right - 1);
    const Keyframe& k1 = *right;
    // Must come before the cubic: an infinite tangent multiplied by a zero weight would give NaN.
    if (!std::isfinite(k0.outTangent) || !std::isfinite(k1.inTangent)) {
        return k0.value;
    }

    const float span = k1.time - k0.time;
    const float s = (time - k0.time) / span;
    const float s2 = s * s;
    const float s3 = s2 * s;
    // Hermite basis; tangents are slopes per time unit, so they scale by the segment length.
    const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    const float h10 = s3 - 2.0f * s2 + s;
    const float h01 = -2.0f * s3 + 3.0f * s2;
    const float h11 = s3 - s2;
    // For linear(0, 0, 2, 6) at time 1, s is 0.5, span 2 and both slopes 3: 0 + 0.75 + 3 - 0.75 =
    // 3.
    return h00 * k0.value + h10 * span * k0.outTangent + h01 * k1.value + h11 * span * k1.inTangent;
}

}  // namespace engine
