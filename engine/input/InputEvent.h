#pragma once

#include <cstdint>

#include "engine/math/Vector2.h"

namespace engine {

// One raw happening reported by an input backend, applied to the frame's state in arrival
// order. Positions are screen pixels with the origin bottom-left (backends convert).
struct InputEvent {
    enum class Kind : uint8_t {
        MouseMove,    // position
        MouseDown,    // code = mouse button (0 left, 1 right, 2 middle), position
        MouseUp,      // code = mouse button, position
        Scroll,       // position = wheel delta (x, y) in notches
        TouchBegin,   // code = finger id, position
        TouchMove,    // code = finger id, position
        TouchEnd,     // code = finger id, position
        TouchCancel,  // code = finger id, position
        ButtonDown,   // code = virtual button id (Input::defineButton)
        ButtonUp,     // code = virtual button id
    };

    Kind kind = Kind::MouseMove;
    int code = 0;
    Vector2 position;
};

}  // namespace engine
