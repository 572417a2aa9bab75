/*
 * Answers button and mouse queries straight from engine::Input, and touch queries from one of two
 * sources. TouchCount, GetTouch and Touches each test touchSupported first, so the count and the
 * records agree: real touches where supported, otherwise the optional touch held by
 * SimulateTouchWithMouse.
 */
#include "game/common/InputController.h"

#include "engine/input/Input.h"
#include "game/common/SimulateTouchWithMouse.h"

namespace InputWrapper {

bool InputController::touchSupported() {
    return engine::Input::touchSupported();
}

// Returns a reference to the stored touch, not a copy, because Touches hands out a span over it.
const std::optional<engine::Touch>& InputController::fakeTouch() {
    return SimulateTouchWithMouse::Instance().FakeTouch();
}

bool InputController::GetButton(std::string_view buttonName) {
    return engine::Input::button(buttonName);
}

bool InputController::GetButtonDown(std::string_view buttonName) {
    return engine::Input::buttonDown(buttonName);
}

bool InputController::GetButtonUp(std::string_view buttonName) {
    return engine::Input::buttonUp(buttonName);
}

bool InputController::GetMouseButton(int button) {
    return engine::Input::mouseButton(button);
}

bool InputController::GetMouseButtonDown(int button) {
    return engine::Input::mouseButtonDown(button);
}

bool InputController::GetMouseButtonUp(int button) {
    return engine::Input::mouseButtonUp(button);
}

int InputController::TouchCount() {
    if (touchSupported()) {
        return engine::Input::touchCount();
    }
    return fakeTouch() ? 1 : 0;
}

engine::Touch InputController::GetTouch(int index) {
    if (touchSupported()) {
        return engine::Input::touch(index);
    }
    const std::optional<engine::Touch>& touch = fakeTouch();
    return touch ? *touch : engine::Touch{};
}

std::span<const engine::Touch> InputController::Touches() {
    if (touchSupported()) {
        return engine::Input::touches();
    }
    const std::optional<engine::Touch>& touch = fakeTouch();
    if (!touch) {
        return {};
    }
    // A span of one over the simulator's own record; copying the touch into a local first would
    // leave the span dangling on return.
    return std::span<const engine::Touch>(&*touch, 1);
}

}  // namespace InputWrapper
