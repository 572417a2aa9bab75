#include "scene/behaviours/UpgradePanelLookup.h"

#include "engine/core/Handle.h"
#include "engine/core/Scene.h"
#include "game/station/ClickerUpgradeSystem.h"
#include "game/station/UnlockManager.h"

namespace scene {

ClickerUpgradeSystem* UpgradePanelLookup::find() {
    static engine::Ref<UnlockManager> searched;
    static engine::Ref<ClickerUpgradeSystem> found;
    UnlockManager* station = UnlockManager::Instance.get();
    if (station == nullptr) {
        return nullptr;
    }
    // Searched again while none is found: a first call may come before the new scene's panel
    // exists, and keeping that miss would leave the night without the day's purchases.
    if (searched.get() != station || found.get() == nullptr) {
        searched = station;
        found = station->scene().firstComponent<ClickerUpgradeSystem>();
    }
    return found.get();
}

}  // namespace scene
