/*
 * Polls the clock on each frame and switches its objects only when the reading differs from the
 * last one applied.
 */
#include "scene/NightSwitch.h"

#include "game/station/TimeController.h"

namespace scene {

void NightSwitch::onFrame() {
    const TimeController* clock = TimeController::Instance.get();
    if (clock == nullptr) {
        return;
    }
    const int night = clock->IsDay() ? 0 : 1;
    // The initial -1 matches neither value, so the first reading is applied whichever it is.
    if (night == shown_) {
        return;
    }
    shown_ = night;
    for (const engine::Ref<engine::SceneObject>& object : nightObjects) {
        if (object) {
            object->setActive(night == 1);
        }
    }
}

}  // namespace scene
