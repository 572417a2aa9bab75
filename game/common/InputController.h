#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "engine/input/Touch.h"

namespace InputWrapper {

// One front for pointer, button and touch queries. Where the platform has no touch screen,
// the primary mouse button stands in for one finger (SimulateTouchWithMouse), so touch-driven
// code also works with a mouse.
class InputController {
  public:
    // Named virtual buttons: held, pressed this frame, released this frame.
    static bool GetButton(std::string_view buttonName);
    static bool GetButtonDown(std::string_view buttonName);
    static bool GetButtonUp(std::string_view buttonName);

    // Mouse buttons by number (0 primary, 1 secondary, 2 middle).
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);

    static int TouchCount();
    // Without touch support the index is ignored: there is at most the one simulated touch.
    // With no touch at that index the record is blank (all zero, phase Began); callers ask
    // only while TouchCount() is above the index.
    static engine::Touch GetTouch(int index);
    // Valid until the next input query or frame.
    static std::span<const engine::Touch> Touches();

  private:
    static bool touchSupported();
    static const std::optional<engine::Touch>& fakeTouch();
};

}  // namespace InputWrapper
