/*
 * Fills the caption once at start and schedules the cover's removal; the cover is tested when the
 * delay ends, not when it is scheduled.
 */
#include "game/flow/HomeCanvas.h"

#include <string>

#include "game/common/Extensions.h"
#include "game/common/NumberText.h"
#include "game/flow/LevelManager.h"

void HomeCanvas::onStart() {
    if (levelTxt) {
        levelTxt->setText("Level " + NumberText::DecimalTwoDigits(LevelManager::LevelDisplay()));
    }
    Extensions::Wait(*this, kUnblockDelaySeconds, [this] {
        if (blockingImg) {
            blockingImg->setActive(false);
        }
    });
}
