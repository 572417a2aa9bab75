/*
 * Counts unbroken night play time and, once it reaches the delay, hands the lesson to the night
 * guide and stores the level.
 */
#include "scene/behaviours/LessonNotice.h"

#include "engine/core/Time.h"
#include "engine/prefs/Prefs.h"
#include "game/flow/UiManager.h"
#include "game/station/TimeController.h"
#include "scene/behaviours/NightGuide.h"

namespace scene {

bool LessonNotice::said() const {
    return engine::Prefs::get(kSaidKey, 0) >= level;
}

void LessonNotice::onFrame() {
    if (lesson.empty() || said()) {
        return;
    }
    const TimeController* clock = TimeController::Instance.get();
    const bool night = clock != nullptr && !clock->IsDay() && UiManager::IsPlaying();
    nightSeconds_ = night ? nightSeconds_ + engine::Time::delta() : 0.0f;
    NightGuide* guide = NightGuide::Instance.get();
    if (nightSeconds_ < kDelaySeconds || guide == nullptr) {
        return;
    }
    guide->showNotice(lesson);
    // Stored only after a guide took the notice; with no guide the time runs on and a later frame
    // tries again.
    engine::Prefs::set(kSaidKey, level);
}

}  // namespace scene
