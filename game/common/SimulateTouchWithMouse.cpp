/*
 * Turns the mouse state into one touch record on demand. A query goes through update, which
 * measures the movement since the previous update, lets getPhase map button and movement to a
 * phase and has createTouch fill the record. The stored update time gates all of this, so repeated
 * queries do not use up the movement.
 */
#include "game/common/SimulateTouchWithMouse.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"

namespace InputWrapper {

namespace {
// Mouse movement below 0.1 pixel per update (squared: 0.01) counts as holding still.
constexpr float kStationarySqrDistance = 0.01f;
constexpr int kPrimaryButton = 0;
}  // namespace

std::unique_ptr<SimulateTouchWithMouse> SimulateTouchWithMouse::instance;

SimulateTouchWithMouse& SimulateTouchWithMouse::Instance() {
    if (!instance) {
        instance = std::make_unique<SimulateTouchWithMouse>();
    }
    return *instance;
}

const std::optional<engine::Touch>& SimulateTouchWithMouse::FakeTouch() {
    update();
    return fakeTouch;
}

void SimulateTouchWithMouse::update() {
    const float now = static_cast<float>(engine::Time::time());
    if (now == lastUpdateTime) {
        return;
    }
    lastUpdateTime = now;
    const engine::Vector3 mouse = engine::Input::mousePosition();
    const engine::Vector3 delta = mouse - prevMousePos;
    // Stored even while the button is up, so a press reports the movement since the last update,
    // not since the last click.
    prevMousePos = mouse;
    fakeTouch = createTouch(getPhase(delta), delta);
}

std::optional<engine::TouchPhase> SimulateTouchWithMouse::getPhase(engine::Vector3 delta) const {
    // Tested before the held state, because a button that has just gone down can also count as
    // held and would then miss its Began.
    if (engine::Input::mouseButtonDown(kPrimaryButton)) {
        return engine::TouchPhase::Began;
    }
    if (engine::Input::mouseButton(kPrimaryButton)) {
        // A move of (0.06, 0.06) gives 0.0072 and is Stationary; (0.1, 0.1) gives 0.02 and is
        // Moved.
        const float sqr = delta.sqrMagnitude();
        return sqr < kStationarySqrDistance ? engine::TouchPhase::Stationary
                                            : engine::TouchPhase::Moved;
    }
    if (engine::Input::mouseButtonUp(kPrimaryButton)) {
        return engine::TouchPhase::Ended;
    }
    return std::nullopt;
}

std::optional<engine::Touch> SimulateTouchWithMouse::createTouch(
    std::optional<engine::TouchPhase> phase, engine::Vector3 delta) const {
    // An empty phase yields an empty touch, which is how an idle button clears the record left by
    // Ended.
    if (!phase) {
        return std::nullopt;
    }
    const engine::Vector3 mouse = engine::Input::mousePosition();
    engine::Touch touch{};
    touch.fingerId = 0;
    touch.phase = *phase;
    touch.type = engine::TouchType::Indirect;
    touch.tapCount = 1;
    touch.position = engine::Vector2{mouse.x, mouse.y};
    touch.rawPosition = touch.position;
    touch.deltaPosition = engine::Vector2{delta.x, delta.y};
    touch.deltaTime = engine::Time::delta();
    return touch;
}

}  // namespace InputWrapper
