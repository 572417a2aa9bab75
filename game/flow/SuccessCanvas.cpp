/*
 * Closes a won level in three stages. Activation shows the award, moves the level keys on and
 * starts the sound and particles; the claim adds finalCoins to the saved total; continuing reloads
 * the scene. finalCoins has to be written before activation, because the label is filled only
 * there.
 */
#include "game/flow/SuccessCanvas.h"

#include "engine/anim/Animation.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/tween/TweenSystem.h"
#include "game/common/Extensions.h"
#include "game/common/NumberText.h"
#include "game/flow/AnimationStatesHolder.h"
#include "game/flow/AudioManager.h"
#include "game/flow/LevelManager.h"
#include "game/flow/PersistentCanvas.h"
#include "game/flow/PlayCanvas.h"
#include "game/flow/UiManager.h"

void SuccessCanvas::onEnable() {
    if (animPlayerWin) {
        animPlayerWin->SetWinAnimation();
    }
    if (countAdding) {
        countAdding->setText(NumberText::Decimal(finalCoins));
        if (UiManager::Instance) {
            // Reads the shown level afresh on every activation, so activating the screen twice in
            // one scene moves the level on twice.
            UiManager::Instance->IncrementLevel(LevelManager::LevelDisplay());
        }
    }
    if (AudioManager::Instance) {
        AudioManager::Instance->PlayTrivialSounds(AudioManager::Instance->lvlComplete);
    }
    if (celebrationParticle) {
        celebrationParticle->play();
    }
}

void SuccessCanvas::MoveToNextLevel() {
    if (originalBtn) {
        originalBtn->interactable = false;
    }
    if (!UiManager::Instance) {
        return;
    }
    // The instance is looked up again when the delay ends, since the one that started the wait may
    // be gone by then.
    Extensions::Wait(*UiManager::Instance, kReloadDelaySeconds, [] {
        if (UiManager::Instance) {
            UiManager::Instance->HomeScreenLoad();
        }
    });
}

void SuccessCanvas::SetValuesOriginal(engine::RectTransform& thisRectTransform) {
    engine::Vector3 p = thisRectTransform.transform().position();
    if (thisCanvas && thisCanvas->worldCamera) {
        p = Extensions::SetHandlePositionScreenSpace(thisRectTransform, thisCanvas->planeDistance,
                                                     *thisCanvas->worldCamera);
    }
    // The total is saved before the screens are looked at, so the claim counts even when there is
    // nothing to animate. finalCoins keeps its value, so call this once per award.
    UiManager::SetTotalCoins(Extensions::ClampedSum(UiManager::TotalCoins(), finalCoins));
    const UiManager* ui = UiManager::Instance.get();
    if (ui == nullptr) {
        return;
    }
    // Stays 0 when there is no play screen or its first coin animation has no clip; the coin text
    // tween then gets a zero duration.
    float countSeconds = 0.0f;
    if (const PlayCanvas* playArea = ui->allCanvas.playArea.get()) {
        p.z -= 1.0f;
        Extensions::PlayRealAnim(playArea->coinAnims, p);
        if (!playArea->coinAnims.empty() && playArea->coinAnims.front() &&
            playArea->coinAnims.front()->clip() != nullptr) {
            countSeconds = playArea->coinAnims.front()->clip()->length;
        }
    }
    if (ui->allCanvas.persistent && ui->allCanvas.persistent->coinTxt) {
        engine::TweenSystem::main().textTo(*ui->allCanvas.persistent->coinTxt,
                                           NumberText::Decimal(UiManager::TotalCoins()),
                                           countSeconds, true, engine::ScrambleMode::Numerals);
    }
}
