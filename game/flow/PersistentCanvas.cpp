/*
 * Rewrites the coin label from UiManager's stored total on each activation.
 */
#include "game/flow/PersistentCanvas.h"

#include "game/common/NumberText.h"
#include "game/flow/UiManager.h"

void PersistentCanvas::onEnable() {
    if (coinTxt) {
        coinTxt->setText(NumberText::Decimal(UiManager::TotalCoins()));
    }
}
