/*
 * Polls the button late in each frame and passes on only changes; shown_ starts at -1, which
 * matches neither state, so the first look is always written.
 */
#include "scene/screens/UpgradeButtonLook.h"

#include "engine/ui/Button.h"
#include "game/station/UpgradeBtnProperties.h"

namespace scene {

void UpgradeButtonLook::onLateFrame() {
    UpgradeBtnProperties* look = properties.get();
    const engine::Button* button = look != nullptr ? look->btn.get() : nullptr;
    if (button == nullptr) {
        return;
    }
    const int state = button->interactable ? kAffordable : kOutOfReach;
    if (state == shown_) {
        return;
    }
    shown_ = state;
    look->SetStateCoinValue(state);
}

}  // namespace scene
