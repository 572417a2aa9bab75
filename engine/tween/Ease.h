#pragma once

#include <cstdint>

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

// Maps linear progress t to eased progress. t is clamped to [0, 1]; 0 maps to exactly 0 and
// 1 to exactly 1, so a tween's first and last writes are its exact start and end values. The
// Back eases overshoot in between (below 0 or above 1).
float evaluateEase(Ease ease, float t);

}  // namespace engine
