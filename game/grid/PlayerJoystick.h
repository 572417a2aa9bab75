#pragma once

#include "engine/core/Component.h"
#include "engine/core/CopyMap.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector2.h"
#include "engine/ui/DragHandler.h"
#include "engine/ui/PointerDownHandler.h"
#include "engine/ui/PointerUpHandler.h"
#include "engine/ui/RectTransform.h"
#include "game/grid/JoyStickDirection.h"

// A floating stick on the joystick's touch area: the base appears where a press begins and
// the thumb's offset from there becomes a value of length at most 1. Polled through `input`;
// it calls nobody.
class PlayerJoystick : public engine::Component,
                       public engine::PointerDownHandler,
                       public engine::DragHandler,
                       public engine::PointerUpHandler {
  public:
    // The base, hidden while no press is active; its half width is the stick's full throw.
    engine::Ref<engine::RectTransform> background;
    // The knob, placed by its anchored position relative to the base's centre.
    engine::Ref<engine::RectTransform> handle;
    // How far out the knob is drawn, as a multiple of the base's radius (editor range 0..2).
    float handleLimit = 1.0f;
    engine::Vector2 input = engine::Vector2::zero();
    ::JoyStickDirection JoyStickDirection = ::JoyStickDirection::Both;

    float horizontal() const { return input.x; }
    // The stick is read-only; assigning the axis properties changes nothing.
    void Sethorizontal(float) {}
    float vertical() const { return input.y; }
    void Setvertical(float) {}

    void onPointerDown(const engine::PointerEvent& event) override;
    void onDrag(const engine::PointerEvent& event) override;
    void onPointerUp(const engine::PointerEvent& event) override;
    // Hidden in the middle of a drag (the night ends under the thumb), the stick lets go: no
    // release would come, and the next showing must not start with the old value.
    void onDisable() override;
    void onCopied(const engine::CopyMap& map) override;

  private:
    void Release();

    // Screen pixels where the current press began.
    engine::Vector2 joyPosition = engine::Vector2::zero();
};
