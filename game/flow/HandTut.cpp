/*
 * Each frame step with the pointer held moves the hand and shows it, while one timed routine at a
 * time hides it again. The filter flag links the two.
 */
#include "game/flow/HandTut.h"

#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"

namespace {

// The primary pointer: the left mouse button, or the first finger on a touch screen.
bool primaryHeld() {
    if (engine::Input::mouseButton(0)) {
        return true;
    }
    if (engine::Input::touchCount() == 0) {
        return false;
    }
    const engine::TouchPhase phase = engine::Input::touch(0).phase;
    return phase != engine::TouchPhase::Ended && phase != engine::TouchPhase::Canceled;
}

engine::Vector2 primaryPosition() {
    // Same precedence as primaryHeld: a held left button wins over a touch, so position and held
    // state come from one source.
    if (!engine::Input::mouseButton(0) && engine::Input::touchCount() > 0) {
        return engine::Input::touch(0).position;
    }
    return engine::Input::pointerPosition();
}

}  // namespace

void HandTut::onStart() {
    if (!hand) {
        return;
    }
    handImage = hand->component<engine::Image>();
    hand->setActive(false);
}

void HandTut::onFrame() {
    if (!hand || !primaryHeld()) {
        return;
    }
    const engine::Vector2 screen = primaryPosition();
    if (engine::RectTransform* rect = hand->component<engine::RectTransform>()) {
        rect->setScreenPosition(screen);
    } else {
        hand->transform().setPosition({screen.x, screen.y, 0.0f});
    }
    hand->setActive(true);
    // A press at 0 s sets the hide for 0.3 s; further held frames add no timer. Released at 0.2 s,
    // the hand still goes at 0.3 s.
    if (!filter) {
        startRoutine(DisableHand());
    }
}

engine::Routine HandTut::DisableHand() {
    filter = true;
    co_await engine::waitSeconds(kHideAfterSeconds);
    // The hand may have been destroyed during the wait, so it is tested again.
    if (hand) {
        hand->setActive(false);
    }
    filter = false;
}
