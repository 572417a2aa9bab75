#include "game/grid/PlayerJoystick.h"

#include "engine/core/SceneObject.h"

void PlayerJoystick::onPointerDown(const engine::PointerEvent& event) {
    joyPosition = event.position;
    if (engine::RectTransform* base = background.get()) {
        base->sceneObject().setActive(true);
        // On the canvas plane, so at depth 0 for an overlay canvas.
        base->setScreenPosition(event.position);
    }
    if (engine::RectTransform* knob = handle.get()) {
        knob->setAnchoredPosition(engine::Vector2::zero());
    }
}

void PlayerJoystick::onDrag(const engine::PointerEvent& event) {
    engine::RectTransform* base = background.get();
    const float r = base != nullptr ? base->size().x / 2.0f : 0.0f;
    // The thumb's offset from the base's centre, which the press put under the thumb, in the
    // base's own units like its radius. Screen pixels would not do: the screen's pixels
    // change size under a held thumb when the phone build lowers its resolution, and a press
    // point kept in the old ones would turn the stick away from where the thumb pushes.
    engine::Vector2 d =
        base != nullptr ? base->screenToLocal(event.position) : event.position - joyPosition;
    const float length = d.magnitude();
    if (length > r) {
        d = length <= 0.00001f ? engine::Vector2::zero() : d / length;
    } else if (r > 0.0f) {
        // (A zero-sized base only gets here with d already zero.)
        d = d / r;
    }
    input = d;
    if (JoyStickDirection == ::JoyStickDirection::Vertical) {
        input.x = 0.0f;
    } else if (JoyStickDirection == ::JoyStickDirection::Horizontal) {
        input.y = 0.0f;
    }
    if (engine::RectTransform* knob = handle.get()) {
        knob->setAnchoredPosition({input.x * r * handleLimit, input.y * r * handleLimit});
    }
}

void PlayerJoystick::onPointerUp(const engine::PointerEvent&) {
    Release();
}

void PlayerJoystick::onDisable() {
    Release();
}

void PlayerJoystick::Release() {
    if (engine::RectTransform* base = background.get()) {
        base->sceneObject().setActive(false);
    }
    input = engine::Vector2::zero();
    if (engine::RectTransform* knob = handle.get()) {
        knob->setAnchoredPosition(engine::Vector2::zero());
    }
}

void PlayerJoystick::onCopied(const engine::CopyMap& map) {
    map.remap(background);
    map.remap(handle);
}
