#pragma once

#include <array>
#include <cstddef>
#include <span>

#include "engine/math/Color.h"

namespace engine {

// A colour ramp over t in [0, 1] with colour and alpha keyed separately. Keys live in fixed
// arrays (at most kMaxKeys of each), so gradients copy and evaluate without touching the heap.
class Gradient {
  public:
    static constexpr int kMaxKeys = 8;

    struct ColorKey {
        Color color;  // its alpha is ignored; alpha comes from the alpha keys
        float time = 0.0f;
    };
    struct AlphaKey {
        float alpha = 1.0f;
        float time = 0.0f;
    };

    Gradient() = default;
    // Keys may come in any order; beyond kMaxKeys of either kind the rest are dropped.
    Gradient(std::span<const ColorKey> colorKeys, std::span<const AlphaKey> alphaKeys);
    void setKeys(std::span<const ColorKey> colorKeys, std::span<const AlphaKey> alphaKeys);

    // Insert in time order; false (and no change) when that kind is already full.
    bool addColorKey(Color color, float time);
    bool addAlphaKey(float alpha, float time);

    std::span<const ColorKey> colorKeys() const {
        return {colorKeys_.data(), static_cast<size_t>(colorCount_)};
    }
    std::span<const AlphaKey> alphaKeys() const {
        return {alphaKeys_.data(), static_cast<size_t>(alphaCount_)};
    }

    // Linear blend between the neighbouring keys, held constant outside the first/last key.
    // No colour keys gives white, no alpha keys gives alpha 1.
    Color evaluate(float t) const;

  private:
    std::array<ColorKey, kMaxKeys> colorKeys_{};
    std::array<AlphaKey, kMaxKeys> alphaKeys_{};
    int colorCount_ = 0;
    int alphaCount_ = 0;
};

}  // namespace engine
