/*
 * Turns presses into a tempo on every frame step and hands it to UiManager, and refreshes the
 * shared coin label on activation. The text pop and the video cursor are separate services for
 * other code; each quietly does nothing when a scene reference it needs is missing.
 */
#include "game/flow/PlayCanvas.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/common/Extensions.h"
#include "game/common/NumberText.h"
#include "game/flow/PersistentCanvas.h"
#include "game/flow/UiManager.h"

namespace {

// A press of the primary pointer began this frame: the left mouse button or the first finger.
bool primaryPressBegan() {
    if (engine::Input::mouseButtonDown(0)) {
        return true;
    }
    return engine::Input::touchCount() > 0 &&
           engine::Input::touch(0).phase == engine::TouchPhase::Began;
}

}  // namespace

void PlayCanvas::onEnable() {
    const UiManager* ui = UiManager::Instance.get();
    if (ui == nullptr || !ui->allCanvas.persistent || !ui->allCanvas.persistent->coinTxt) {
        return;
    }
    ui->allCanvas.persistent->coinTxt->setText(NumberText::Decimal(UiManager::TotalCoins()));
}

void PlayCanvas::onFrame() {
    MouseDownFunction();
}

void PlayCanvas::MouseDownFunction() {
    UiManager* ui = UiManager::Instance.get();
    // Time is added before the press test, so a counted tap leaves exactly 0 in its own frame. A
    // press while isIdle is true, or without a UiManager, does not reset it.
    lastTime += engine::Time::delta();
    if (primaryPressBegan() && ui != nullptr && !ui->isIdle) {
        lastTime = 0.0f;
        bpm = kTapTempo;
    }
    // With MaxLimit at 2, a tap gives 105 until two seconds have added up, then 25. Until the
    // first tap or the first timeout, bpm keeps its starting value, 0 by default.
    if (lastTime >= MaxLimit) {
        bpm = kRestTempo;
    }
    if (ui != nullptr) {
        ui->BPM = bpm;
    }
}

void PlayCanvas::PlayTxtAppearAnim(std::string_view Txt) {
    if (scaleTxtAnims.empty() || !scaleTxtAnims.front()) {
        return;
    }
    engine::Animation& pop = *scaleTxtAnims.front();
    // Tested before the label is written, so a dropped request cannot change the text of a pop
    // still on screen.
    if (pop.isPlaying()) {
        return;
    }
    const auto& children = pop.transform().children();
    if (!children.empty()) {
        // Without a child or a label on it the animation still plays, just with no new text.
        if (auto* label = children.front()->sceneObject().component<engine::Label>()) {
            label->setText(Txt);
        }
    }
    pop.play();
}

void PlayCanvas::FadeInOut(bool fadeIn) {
    if (!isVideo || !handleParent || !handleToMove) {
        return;
    }
    engine::Image* image = handleToMove->sceneObject().component<engine::Image>();
    if (image == nullptr) {
        return;
    }
    engine::TweenSystem::main().fadeTo(*image, fadeIn ? 1.0f : 0.0f, kCursorFadeSeconds);
}

void PlayCanvas::SetHandlePosition() {
    if (!isVideo || !handleParent || !canvasThis || !canvasThis->worldCamera) {
        return;
    }
    // The canvas's plane distance sets how far from the world camera the cursor is placed, so both
    // are needed.
    handleParent->transform().setPosition(Extensions::SetHandlePositionScreenSpace(
        canvasThis->planeDistance, *canvasThis->worldCamera));
}
