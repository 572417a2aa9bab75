#pragma once

#include <cmath>
#include <cstdint>

#include "engine/math/MathUtil.h"

namespace engine {

// The shape of a tween's progress over time. New tweens use OutQuad (kDefaultEase): it
// starts fast and settles, which reads well for counters and fades alike.
enum class Ease : uint8_t {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InBack,
    OutBack,
    InOutBack,
};

inline constexpr Ease kDefaultEase = Ease::OutQuad;

namespace ease_detail {
// The usual overshoot of the Back eases: about 10 percent past the end.
inline constexpr float kBack = 1.70158f;
inline constexpr float kBackInOut = kBack * 1.525f;

inline float cube(float x) {
    return x * x * x;
}
}  // namespace ease_detail

// Maps linear progress t to eased progress. t is clamped to [0, 1]; 0 maps to exactly 0 and
// 1 to exactly 1, so a tween's first and last writes are its exact start and end values. The
// Back eases overshoot in between (below 0 or above 1). Inline: the tween system calls it
// once per tween and frame.
[[gnu::always_inline]] inline float evaluateEase(Ease ease, float t) {
    using ease_detail::cube;
    using ease_detail::kBack;
    using ease_detail::kBackInOut;
    if (t <= 0.0f) {
        return 0.0f;
    }
    if (t >= 1.0f) {
        return 1.0f;
    }
    const float u = 1.0f - t;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1.0f - std::cos(t * kPi * 0.5f);
        case Ease::OutSine:
            return std::sin(t * kPi * 0.5f);
        case Ease::InOutSine:
            return 0.5f * (1.0f - std::cos(t * kPi));
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return 1.0f - u * u;
        case Ease::InOutQuad:
            return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * u * u;
        case Ease::InCubic:
            return cube(t);
        case Ease::OutCubic:
            return 1.0f - cube(u);
        case Ease::InOutCubic:
            return t < 0.5f ? 4.0f * cube(t) : 1.0f - 4.0f * cube(u);
        case Ease::InBack:
            return t * t * ((kBack + 1.0f) * t - kBack);
        case Ease::OutBack:
            return 1.0f - u * u * ((kBack + 1.0f) * u - kBack);
        case Ease::InOutBack: {
            if (t < 0.5f) {
                const float x = 2.0f * t;
                return 0.5f * x * x * ((kBackInOut + 1.0f) * x - kBackInOut);
            }
            const float x = 2.0f * u;
            return 1.0f - 0.5f * x * x * ((kBackInOut + 1.0f) * x - kBackInOut);
        }
    }
    return t;
}

}  // namespace engine
