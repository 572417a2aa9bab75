/*
 * Refreshes the screen on every activation, not once per scene; the pose, the sound and the number
 * are each skipped separately when their target is absent.
 */
#include "game/flow/GameOverCanvas.h"

#include "game/common/NumberText.h"
#include "game/flow/AnimationStatesHolder.h"
#include "game/flow/AudioManager.h"

void GameOverCanvas::onEnable() {
    if (animPlayerWin) {
        animPlayerWin->SetLoseAnimation();
    }
    if (AudioManager::Instance) {
        AudioManager::Instance->PlayTrivialSounds(AudioManager::Instance->lvlFail);
    }
    if (countAdding) {
        valueToAdd = finalCoins;
        countAdding->setText(NumberText::Decimal(valueToAdd));
    }
}
