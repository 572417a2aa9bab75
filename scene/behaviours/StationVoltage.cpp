/*
 * Computes the station's voltage once and then disables itself. The capacity sums a base and the
 * unlocked slots' panel voltages; the first frame that finds a station subtracts the load of the
 * lit houses and stores the result.
 */
#include "scene/behaviours/StationVoltage.h"

#include <vector>

#include "engine/core/SceneObject.h"
#include "game/grid/Holder.h"
#include "game/station/UnlockManager.h"
#include "game/station/Unlocker.h"
#include "scene/tuning/Tuning.h"

namespace scene {

namespace {

// What a lit house takes (the house socket's own rule).
constexpr int kPerLitHouse = 5;

}  // namespace

int StationVoltage::capacity() {
    int volts = tuning::kBaseVoltage;
    const UnlockManager* station = UnlockManager::Instance.get();
    if (station == nullptr) {
        return volts;
    }
    for (const engine::Ref<Unlocker>& entry : station->AvilableSlots) {
        const Unlocker* slot = entry.get();
        // LevelCount indexes kPanelVoltage directly, so a level outside the table adds nothing
        // rather than reading past it.
        if (slot == nullptr || !slot->isUnlock || slot->LevelCount < 0 ||
            slot->LevelCount >= static_cast<int>(tuning::kPanelVoltage.size())) {
            continue;
        }
        volts += tuning::kPanelVoltage[static_cast<size_t>(slot->LevelCount)];
    }
    return volts;
}

void StationVoltage::onFrame() {
    UnlockManager* station = UnlockManager::Instance.get();
    if (station == nullptr) {
        return;
    }
    std::vector<Holder*> houses;
    sceneObject().componentsInChildren(houses, true);
    int lit = 0;
    for (const Holder* house : houses) {
        // A holder that is not open counts as a lit house: three of them take 15.
        lit += house->isOpen ? 0 : 1;
    }
    station->VoltageValue = capacity() - kPerLitHouse * lit;
    setEnabled(false);
}

}  // namespace scene
