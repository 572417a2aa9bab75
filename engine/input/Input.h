#pragma once

#include <span>
#include <string_view>

#include "engine/input/InputEvent.h"
#include "engine/input/Touch.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

// The pointer, touch and button state of the current frame, for everything that polls input.
// InputSystem rebuilds it at the start of each frame from its backend's events, so a
// "...Down" or "...Up" flag is true in exactly one frame and positions do not change while
// the frame runs. Screen pixels, origin bottom-left.
class Input {
  public:
    static constexpr int kMouseButtons = 3;  // left, right, middle
    static constexpr int kMaxTouches = 10;
    // A touch that begins within this long (real seconds) and this far (pixels) of the
    // previous tap's end counts as the next tap of a series.
    static constexpr double kMultiTapSeconds = 0.3;
    static constexpr float kMultiTapPixels = 40.0f;

    // z is always 0; kept three-dimensional because game code mixes it with world vectors.
    static Vector3 mousePosition();
    static Vector2 pointerPosition();
    // Pixels the mouse moved during this frame's events.
    static Vector2 mouseDelta();
    static Vector2 mouseScrollDelta();
    static bool mouseButton(int button);
    static bool mouseButtonDown(int button);
    static bool mouseButtonUp(int button);

    // Virtual buttons by name ("Jump", "Cancel", ...). A name no backend defined reads as
    // never pressed.
    static bool button(std::string_view name);
    static bool buttonDown(std::string_view name);
    static bool buttonUp(std::string_view name);
    // The id backends put into button events; defines the name on first use.
    static int defineButton(std::string_view name);

    static int touchCount();
    // The touch at `index` in the order the touches began; a blank record when out of range.
    static const Touch& touch(int index);
    static std::span<const Touch> touches();

    static bool touchSupported();
    static bool mousePresent();
    static int screenWidth();
    static int screenHeight();

    // Forgets all state (held buttons, touches, names stay defined). Tests and a new
    // InputSystem start from here.
    static void reset();

  private:
    friend class InputSystem;
    // Starts a frame: clears the one-frame flags, retires ended touches and
    // marks the others stationary.
    static void beginFrame();
    // Applies one event; false when it must wait for the next frame (a release of something
    // pressed in this very frame), so that every press and every release is seen.
    static bool apply(const InputEvent& event, double now);
    static void endEvents();
    static void setCapabilities(bool touchSupported, bool mousePresent);
};

}  // namespace engine
