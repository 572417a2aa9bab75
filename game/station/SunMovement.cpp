/*
 * Each frame compares the time of day with sunrise, sunset and fixed hours to decide whether the
 * disc is shown, moved, tinted or reset. No phase is stored: the disc's position and the
 * materials' colours are the only progress, and MoveTowards and Tint continue from them.
 */
#include "game/station/SunMovement.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/MathUtil.h"
#include "game/flow/UiManager.h"
#include "game/station/TimeController.h"

namespace {

// Brightening starts at 9:00 and darkening at 16:00; the morning climb lasts while the hour
// is at most 11, the evening sink starts at 13.
constexpr int32_t kBrightenFromHour = 9;
// Whole hours are compared, so the climb lasts through 11:59 and the disc rests from 12:00 until
// 13:00.
constexpr int32_t kLastMorningHour = 11;
constexpr int32_t kFirstAfternoonHour = 13;
constexpr int32_t kDarkenFromHour = 16;

}  // namespace

void SunMovement::onStart() {
    if (SunMat != nullptr) {
        SunMat->setColor(SunColorDark);
    }
    if (SunMat1 != nullptr) {
        SunMat1->setColor(SunColor1Dark);
    }
}

void SunMovement::onFrame() {
    const TimeController* clock = TimeController::Instance.get();
    engine::SceneObject* sun = Sun.get();
    if (clock == nullptr || sun == nullptr) {
        return;
    }
    float step = engine::Time::delta();
    const UiManager* ui = UiManager::Instance.get();
    if (ui != nullptr && ui->BPM > TimeController::kTappedTempo) {
        step = step * 2.0f;
    }
    // On a slow frame step can exceed 1, which is fine as a distance but would carry a colour past
    // its target.
    const float k = engine::clamp(step, 0.0f, 1.0f);
    const TimeController::TimeSpan t = clock->TimeOfDay();
    const int32_t hour = clock->Hour();

    if (t >= clock->sunriseTime) {
        sun->setActive(true);
    }
    if (t > clock->sunriseTime && hour <= kLastMorningHour) {
        if (hour >= kBrightenFromHour) {
            Tint(SunColorBright, SunColor1Bright, k);
        }
        MoveTowards(kMorningX, kMorningY, step);
    }
    if (hour >= kFirstAfternoonHour && t < clock->sunsetTime) {
        if (hour >= kDarkenFromHour) {
            Tint(SunColorDark, SunColor1Dark, k);
        }
        MoveTowards(kEveningX, kEveningY, step);
    }
    if (t >= clock->sunsetTime) {
        sun->setActive(false);
        // Done while the disc is hidden, so the jump back is not seen and the next climb starts
        // from the origin.
        sun->transform().setLocalPosition(engine::Vector3::zero());
    }
}

void SunMovement::Tint(engine::Color target, engine::Color target1, float k) {
    if (SunMat != nullptr) {
        const engine::Color c = SunMat->color();
        SunMat->setColor(c + (target - c) * k);
    }
    if (SunMat1 != nullptr) {
        const engine::Color c = SunMat1->color();
        SunMat1->setColor(c + (target1 - c) * k);
    }
}

// Sun is used without a null test, so call this only after onFrame has found it set.
void SunMovement::MoveTowards(float x, float y, float maxStep) {
    engine::Transform& disc = Sun->transform();
    const engine::Vector3 current = disc.localPosition();
    disc.setLocalPosition(engine::Vector3::moveTowards(current, {x, y, current.z}, maxStep));
}
