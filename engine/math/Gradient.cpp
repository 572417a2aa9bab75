#include "engine/math/Gradient.h"

#include "engine/math/MathUtil.h"

namespace engine {

namespace {

// Inserts key into the first count entries of keys, keeping them sorted by time; keys at equal
// times keep their insertion order. Returns false when keys is full.
template <typename Key>
bool insertSorted(std::array<Key, Gradient::kMaxKeys>& keys, int& count, const Key& key) {
    if (count >= Gradient::kMaxKeys) {
        return false;
    }
    int i = count;
    while (i > 0 && keys[static_cast<size_t>(i - 1)].time > key.time) {
        keys[static_cast<size_t>(i)] = keys[static_cast<size_t>(i - 1)];
        --i;
    }
    keys[static_cast<size_t>(i)] = key;
    ++count;
    return true;
}

// Index of the first key with time > t among count sorted keys (count if none).
template <typename Key>
int upperKey(const std::array<Key, Gradient::kMaxKeys>& keys, int count, float t) {
    int i = 0;
    while (i < count && keys[static_cast<size_t>(i)].time <= t) {
        ++i;
    }
    return i;
}

// Blend weight of t between two key times; 1 for keys at the same time.
float segmentWeight(float t0, float t1, float t) {
    if (t1 <= t0) {
        return 1.0f;
    }
    return clamp01((t - t0) / (t1 - t0));
}

}  // namespace

Gradient::Gradient(std::span<const ColorKey> colorKeys, std::span<const AlphaKey> alphaKeys) {
    setKeys(colorKeys, alphaKeys);
}

void Gradient::setKeys(std::span<const ColorKey> colorKeys, std::span<const AlphaKey> alphaKeys) {
    colorCount_ = 0;
    alphaCount_ = 0;
    for (const ColorKey& k : colorKeys) {
        insertSorted(colorKeys_, colorCount_, k);
    }
    for (const AlphaKey& k : alphaKeys) {
        insertSorted(alphaKeys_, alphaCount_, k);
    }
}

bool Gradient::addColorKey(Color color, float time) {
    return insertSorted(colorKeys_, colorCount_, ColorKey{color, time});
}

bool Gradient::addAlphaKey(float alpha, float time) {
    return insertSorted(alphaKeys_, alphaCount_, AlphaKey{alpha, time});
}

Color Gradient::evaluate(float t) const {
    Color result = Color::white();
    if (colorCount_ > 0) {
        const int hi = upperKey(colorKeys_, colorCount_, t);
        const ColorKey& a = colorKeys_[static_cast<size_t>(hi == 0 ? 0 : hi - 1)];
        const ColorKey& b = colorKeys_[static_cast<size_t>(hi == colorCount_ ? hi - 1 : hi)];
        result = Color::lerpUnclamped(a.color, b.color, segmentWeight(a.time, b.time, t));
    }
    result.a = 1.0f;
    if (alphaCount_ > 0) {
        const int hi = upperKey(alphaKeys_, alphaCount_, t);
        const AlphaKey& a = alphaKeys_[static_cast<size_t>(hi == 0 ? 0 : hi - 1)];
        const AlphaKey& b = alphaKeys_[static_cast<size_t>(hi == alphaCount_ ? hi - 1 : hi)];
        result.a = lerpUnclamped(a.alpha, b.alpha, segmentWeight(a.time, b.time, t));
    }
    return result;
}

}  // namespace engine
