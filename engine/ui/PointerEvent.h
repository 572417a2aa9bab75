#pragma once

#include "engine/math/Vector2.h"

namespace engine {

// What a UI element hears about a pointer. Screen pixels, origin bottom-left.
struct PointerEvent {
    int pointerId = 0;  // a touch's finger id, or EventSystem::kMousePointerId - button
    Vector2 position;
    Vector2 delta;          // moved since the previous frame
    Vector2 pressPosition;  // where the press began
    int button = 0;         // 0 left (and every touch), 1 right, 2 middle
};

}  // namespace engine
