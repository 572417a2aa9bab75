/*
 * Turns pointer events and the interactable flag into a click, a tint and a scale. The handlers
 * update pressed_ and call applyTint, which settles the scale before picking the colour. Since the
 * header also calls applyTint from onLateFrame, a change of interactable shows without any event.
 */
#include "engine/ui/Button.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Graphic.h"

namespace engine {

void Button::click() {
    if (interactable && isActiveAndEnabled()) {
        onClick.invoke();
    }
}

void Button::onPointerDown(const PointerEvent& event) {
    if (event.button != 0 || !interactable) {
        return;
    }
    pressed_ = true;
    applyTint();
}

void Button::onPointerUp(const PointerEvent& event) {
    if (event.button != 0) {
        return;
    }
    pressed_ = false;
    applyTint();
}

void Button::onPointerClick(const PointerEvent& event) {
    if (event.button == 0) {
        click();
    }
}

void Button::onDisable() {
    pressed_ = false;
    applyTint();
}

// shrunk_ tells whether the shrink is already applied, so calling this every frame does not
// compound it: at 0.94, a scale of 2 becomes 1.88 once and returns to 2.
void Button::applyScale() {
    const bool shrink = pressed_ && interactable;
    if (shrink == shrunk_) {
        return;
    }
    Transform& t = transform();
    if (shrink) {
        restScale_ = t.localScale();
        t.setLocalScale(restScale_ * pressedScale);
    } else {
        t.setLocalScale(restScale_);
    }
    shrunk_ = shrink;
}

void Button::applyTint() {
    applyScale();
    Graphic* graphic = targetGraphic.get();
    if (graphic == nullptr) {
        graphic = sceneObject().component<Graphic>();
    }
    if (graphic == nullptr) {
        return;
    }
    if (!interactable) {
        graphic->tint = disabledColor;
    } else if (pressed_) {
        graphic->tint = pressedColor;
    } else {
        graphic->tint = normalColor;
    }
}

}  // namespace engine
