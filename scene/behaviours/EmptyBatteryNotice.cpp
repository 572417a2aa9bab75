/*
 * When the player enters the battery's trigger, raises a night guide notice if the hand is empty,
 * the battery still has its cable and the charge is zero or below.
 */
#include "scene/behaviours/EmptyBatteryNotice.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "game/grid/Battery.h"
#include "game/grid/RopEnd.h"
#include "game/grid/WireHandle.h"
#include "scene/behaviours/NightGuide.h"

namespace scene {

void EmptyBatteryNotice::onTriggerEnter(engine::Collider& other) {
    const Battery* cell = battery.get();
    NightGuide* guide = NightGuide::Instance.get();
    if (cell == nullptr || guide == nullptr || !other.sceneObject().compareTag("Player")) {
        return;
    }
    const WireHandle* wire = other.sceneObject().component<WireHandle>();
    const bool handEmpty = wire == nullptr || !wire->ropEnd;
    // Once the RopEnd has left the battery's children there is no cable to wait for, so an empty
    // battery stays silent.
    const bool holdsCable = cell->sceneObject().componentInChildren<RopEnd>() != nullptr;
    if (handEmpty && holdsCable && cell->Electicity <= 0.0f) {
        guide->showNotice(kMessage);
    }
}

}  // namespace scene
