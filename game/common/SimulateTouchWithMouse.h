#pragma once

#include <memory>
#include <optional>

#include "engine/input/Touch.h"
#include "engine/math/Vector3.h"

namespace InputWrapper {

// Stands one finger in for the primary mouse button on devices without a touch screen, so
// touch-driven code also runs with a mouse. The touch is rebuilt at most once per game time
// value: every query within one frame sees the same record, and while the time scale is 0 the
// record of the last frame in which time advanced stays as it was.
class SimulateTouchWithMouse {
  public:
    // Created on the first query of a fake touch and kept for the rest of the run. Tests reset
    // it to start from a fresh instance.
    static std::unique_ptr<SimulateTouchWithMouse> instance;

    float lastUpdateTime = 0.0f;   // scaled game seconds of the last update
    engine::Vector3 prevMousePos;  // screen pixels at the last update
    std::optional<engine::Touch> fakeTouch;

    static SimulateTouchWithMouse& Instance();

    // Updates, then returns the touch of the current frame (none while the button is up).
    const std::optional<engine::Touch>& FakeTouch();

    void update();
    std::optional<engine::TouchPhase> getPhase(engine::Vector3 delta) const;
    std::optional<engine::Touch> createTouch(std::optional<engine::TouchPhase> phase,
                                             engine::Vector3 delta) const;
};

}  // namespace InputWrapper
