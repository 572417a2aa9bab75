/*
 * Compares the clock with the state last applied and switches the listed objects only on a change.
 */
#include "scene/behaviours/NightSwitch.h"

#include "game/flow/UiManager.h"
#include "game/station/TimeController.h"

namespace scene {

void NightSwitch::onFrame() {
    const TimeController* clock = TimeController::Instance.get();
    if (clock == nullptr) {
        return;
    }
    const bool wanted = !onlyInPlay || UiManager::IsPlaying();
    const int night = wanted && !clock->IsDay() ? 1 : 0;
    if (night == shown_) {
        return;
    }
    // Starting from -1, the first pass with a clock differs from either state and sets every
    // object.
    shown_ = night;
    for (const engine::Ref<engine::SceneObject>& object : nightObjects) {
        if (object) {
            object->setActive(night == 1);
        }
    }
}

}  // namespace scene
