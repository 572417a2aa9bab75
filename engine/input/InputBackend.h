#pragma once

#include <vector>

#include "engine/input/InputEvent.h"

namespace engine {

// Where input comes from on one target: the GLFW window (engine_input_glfw), the browser's
// touch events (BrowserTouchInput), or a script (ScriptedInput, tests and the autoplay).
// InputSystem asks the backend once per frame, before anything else runs.
class InputBackend {
  public:
    virtual ~InputBackend() = default;

    // Appends the events that arrived since the previous call, oldest first. Called once per
    // frame; a scripted backend counts frames by these calls.
    virtual void collectEvents(std::vector<InputEvent>& out) = 0;
    // Whether touches are the primary pointer. Game code that only understands touches
    // simulates one from the mouse when this is false.
    virtual bool touchSupported() const = 0;
    virtual bool mousePresent() const = 0;
};

}  // namespace engine
