/*
 * Charges a battery by one unit at timed intervals during the day and pays coins for each unit.
 * onTriggerStay remembers the touched battery and delivers when Count is 0; deliver raises Count
 * and restarts the timer, and onFrame returns Count to 0 once the interval has passed. The
 * interval follows the battery's level and the hour. onFrame also moves this object along with the
 * pipe's blend shape.
 */
#include "game/grid/blendMovers.h"

#include <iterator>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "game/common/Extensions.h"
#include "game/common/NumberText.h"
#include "game/flow/PersistentCanvas.h"
#include "game/flow/UiManager.h"
#include "game/station/MoneyCanvas.h"
#include "game/station/TimeController.h"
#include "game/station/UnlockManager.h"

// With timeforPower 3, hours 8 to 11 and 17 to 19 give 3 and hours 13 to 15 give 2. Other hours,
// such as 12 and 16, give -1, which the caller reads as no re-arming.
float blendMovers::Threshold(int hour, float timeforPower) {
    if ((hour >= 8 && hour <= 11) || (hour >= 17 && hour <= 19)) {
        return timeforPower;
    }
    if (hour >= 13 && hour <= 15) {
        return timeforPower - 1.0f;
    }
    return -1.0f;
}

void blendMovers::onFrame() {
    if (const Battery* battery = btry.get()) {
        const int32_t level = battery->BatteryCount;
        // A level outside the table keeps the interval already in force.
        if (level >= 0 && level < static_cast<int32_t>(std::size(kIntervalByLevel))) {
            TimeforPower = kIntervalByLevel[level];
        }
    }
    if (const engine::SkinnedMeshRenderer* pipe = renderer.get()) {
        engine::Vector3 local = transform().localPosition();
        // Blend weights run to 100 while the curve is read from 0 to 1, so a weight of 50 samples
        // it at 0.5.
        local.z = curve.evaluate(pipe->blendShapeWeight(0) / 100.0f);
        transform().setLocalPosition(local);
    }
    const TimeController* clock = TimeController::Instance.get();
    if (clock == nullptr || !clock->IsDay() || !UiManager::IsPlaying()) {
        return;
    }
    const UiManager* ui = UiManager::Instance.get();
    const bool tapped = ui != nullptr && ui->BPM > kTappedTempo;
    // Fast tapping doubles the clock: an interval of 3 passes in 1.5 seconds. Time also builds up
    // in hours without a threshold, so the next active hour can re-arm at once.
    time += tapped ? engine::Time::delta() * 2.0f : engine::Time::delta();
    const float threshold = Threshold(clock->Hour(), TimeforPower);
    if (threshold < 0.0f) {
        return;
    }
    const Battery* battery = btry.get();
    // A battery at 100 or more doesn't re-arm the delivery; the timer keeps running, so it resumes
    // as soon as the charge drops below.
    if (time > threshold && battery != nullptr && battery->Electicity < 100.0f) {
        Count = 0;
    }
}

void blendMovers::onTriggerStay(engine::Collider& other) {
    engine::SceneObject& touched = other.sceneObject();
    if (!touched.compareTag("Btry")) {
        return;
    }
    Battery* battery = touched.component<Battery>();
    if (battery == nullptr) {
        // Tagged but no battery on it: a set-up fault; the last battery stays known.
        return;
    }
    btry = battery;
    // This runs on every physics step of contact, so the count is what limits it to one delivery
    // per interval.
    if (Count > 0) {
        return;
    }
    deliver(*battery);
}

void blendMovers::deliver(Battery& battery) {
    // Count and timer change before the station check, so the charge and the interval hold even
    // when no station exists to pay for them.
    Count += 1;
    time = 0.0f;
    battery.Electicity += 1.0f;
    UnlockManager* station = UnlockManager::Instance.get();
    if (station == nullptr) {
        return;
    }
    const engine::SceneObject* popUp = station->MoneyObj.get();
    if (popUp != nullptr) {
        const engine::Transform* from = battery.RopStartPoint.get();
        const engine::Vector3 at =
            from != nullptr ? from->position() : battery.transform().position();
        engine::SceneObject& copy =
            scene().copy(*popUp, at, popUp->transform().rotation(), station->MoneyParent.get());
        if (MoneyCanvas* money = copy.componentInChildren<MoneyCanvas>(true)) {
            // The search includes hidden children, and the amount is set before the copy is
            // activated below.
            money->money = station->MoneyValue;
        }
        // The template may sit hidden in the scene; the pop-up itself shows.
        copy.setActive(true);
    }
    // Both come from the store: the sum stops at the ends of the range instead of wrapping.
    UiManager::SetTotalCoins(Extensions::ClampedSum(UiManager::TotalCoins(), station->MoneyValue));
    const UiManager* ui = UiManager::Instance.get();
    const PersistentCanvas* bar = ui != nullptr ? ui->allCanvas.persistent.get() : nullptr;
    if (bar != nullptr && bar->coinTxt) {
        // Reads the total back from the store, so the bar shows the clamped sum.
        bar->coinTxt->setText(NumberText::Decimal(UiManager::TotalCoins()));
    }
}

void blendMovers::onCopied(const engine::CopyMap& map) {
    map.remap(renderer);
    map.remap(btry);
}
