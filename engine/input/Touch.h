#pragma once

#include <cstdint>

#include "engine/math/Vector2.h"

namespace engine {

// Where a finger is in its life. The numbers are part of the contract: game code stores and
// compares them.
enum class TouchPhase : uint8_t { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

// What made the contact: a finger on the screen, something off-screen (a mouse standing in for
// a finger) or a pen.
enum class TouchType : uint8_t { Direct = 0, Indirect = 1, Stylus = 2 };

// One contact as seen in the current frame. Positions are screen pixels, origin bottom-left.
// Fields the platform does not measure stay 0 (pressure reads 1 on devices without pressure).
struct Touch {
    int fingerId = 0;
    Vector2 position;
    Vector2 rawPosition;     // where the contact began; not smoothed or filtered
    Vector2 deltaPosition;   // pixels moved since the previous frame
    float deltaTime = 0.0f;  // real seconds between the last two position reports
    int tapCount = 0;        // 1 for a single tap, 2 for a quick second tap nearby, ...
    TouchPhase phase = TouchPhase::Began;
    TouchType type = TouchType::Direct;
    float pressure = 0.0f;
    float maximumPossiblePressure = 0.0f;
    float radius = 0.0f;
    float radiusVariance = 0.0f;
    float altitudeAngle = 0.0f;  // radians, stylus only
    float azimuthAngle = 0.0f;   // radians, stylus only
};

}  // namespace engine
