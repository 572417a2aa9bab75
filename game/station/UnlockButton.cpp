/*
 * Takes coins from the shared total while the player stands in the trigger, then runs a timed
 * reveal once the price is covered. Enter and stay contacts both lead to one payment step, which
 * lowers the price, refreshes the labels and, at zero or below, turns the trigger off and starts
 * the reveal routine. That routine ends by storing a flag under the revealed object's name, which
 * the start step reads to restore the paid state without payment, sound or waits.
 */
#include "game/station/UnlockButton.h"

#include <string>

#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/prefs/Prefs.h"
#include "game/common/NumberText.h"
#include "game/flow/AudioManager.h"
#include "game/flow/PersistentCanvas.h"
#include "game/flow/UiManager.h"
#include "game/grid/PlayerController.h"

void UnlockButton::onStart() {
    const engine::SceneObject* revealed = enableObject.get();
    // Without an object to reveal there is no key to read, so the zone counts as unpaid.
    const int32_t stored = revealed != nullptr ? engine::Prefs::get(revealed->name(), 0) : 0;
    isDone = stored != 0;
    if (isDone) {
        if (engine::SceneObject* shown = enableObject.get()) {
            shown->setActive(true);
        }
        if (engine::SceneObject* hidden = disableObject.get()) {
            hidden->setActive(false);
        }
        SetTriggerEnabled(false);
        return;
    }
    if (engine::Label* label = unlockText.get()) {
        label->setText(NumberText::Decimal(unlockPrice));
    }
}

void UnlockButton::onTriggerEnter(engine::Collider& other) {
    PayStep(other);
}

void UnlockButton::onTriggerStay(engine::Collider& other) {
    PayStep(other);
}

void UnlockButton::PayStep(engine::Collider& other) {
    if (!other.sceneObject().compareTag("Player")) {
        return;
    }
    if (unlockPrice > 0) {
        // A configured step of zero or less falls back to 100, so each payment lowers the price.
        // Only whole steps are taken: a price of 250 at 100 a step goes 150, 50, -50 and costs 300
        // coins.
        const int32_t step = coinsPerStep > 0 ? coinsPerStep : kCoinsPerStep;
        if (UiManager::TotalCoins() >= step && StandsStill(other)) {
            UiManager::SetTotalCoins(UiManager::TotalCoins() - step);
            MainValue = UiManager::TotalCoins();
            unlockPrice -= step;
            if (engine::Label* label = unlockText.get()) {
                label->setText(NumberText::Decimal(unlockPrice));
            }
            const UiManager* ui = UiManager::Instance.get();
            const PersistentCanvas* bar = ui != nullptr ? ui->allCanvas.persistent.get() : nullptr;
            if (engine::Label* coins = bar != nullptr ? bar->coinTxt.get() : nullptr) {
                coins->setText(NumberText::Decimal(MainValue));
            }
        }
        // Also reached when nothing was paid in this step. A price configured at zero or less
        // skips the payment block and reveals on first contact, even while the player moves.
        if (unlockPrice > 0) {
            return;
        }
    }
    // Off before the reveal starts, so no further stay calls (and no second reveal) come.
    SetTriggerEnabled(false);
    // The routine waits this long twice, so a reveal lasts 3 seconds with a camera and 1 second
    // without.
    startRoutine(deactiveObj(Camera.get() != nullptr ? kCameraWaitSeconds : kPlainWaitSeconds));
}

bool UnlockButton::StandsStill(const engine::Collider& other) {
    const PlayerController* player = other.sceneObject().componentInParent<PlayerController>();
    if (player == nullptr) {
        return false;  // no stick to read: never counted as standing
    }
    return player->direction.magnitude() <= kStandStillLength;
}

void UnlockButton::SetTriggerEnabled(bool on) {
    if (engine::Collider* trigger = sceneObject().component<engine::Collider>()) {
        trigger->setEnabled(on);
    }
}

engine::Routine UnlockButton::deactiveObj(float sec) {
    if (engine::VirtualCamera* camera = Camera.get()) {
        if (engine::SceneObject* revealed = enableObject.get()) {
            camera->lookAt = &revealed->transform();
            camera->follow = &revealed->transform();
        }
        camera->setPriority(kRevealPriority);
    }
    co_await engine::waitSeconds(sec);
    // Looked up again after the wait, so no raw pointer is carried across the suspension.
    if (engine::SceneObject* revealed = enableObject.get()) {
        revealed->setActive(true);
    }
    if (AudioManager* audio = AudioManager::Instance.get()) {
        audio->PlayTrivialSounds(audio->upgradeBtSource);
    }
    MakeInvisibleThis();
    co_await engine::waitSeconds(sec);
    if (engine::VirtualCamera* camera = Camera.get()) {
        camera->setPriority(kAfterRevealPriority);
    }
    // The flag is written only here, after both waits, and under the same name that onStart reads.
    if (const engine::SceneObject* revealed = enableObject.get()) {
        engine::Prefs::set(revealed->name(), 1);
    }
    if (engine::SceneObject* hidden = disableObject.get()) {
        hidden->setActive(false);
    }
}

// Deactivates the direct children only; the zone's own object stays active.
void UnlockButton::MakeInvisibleThis() {
    engine::Transform& own = transform();
    for (size_t i = 0; i < own.childCount(); ++i) {
        own.child(i).sceneObject().setActive(false);
    }
}
