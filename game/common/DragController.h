#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/ui/BeginDragHandler.h"
#include "engine/ui/DragHandler.h"
#include "engine/ui/EndDragHandler.h"
#include "engine/ui/EventSystem.h"
#include "game/common/EventsNew.h"
#include "game/common/TypeOfControls.h"

// Turns the drag events of its UI element into a normalised drag direction. The reference
// point trails the pointer, so a steady drag keeps reporting its direction.
class DragController : public engine::Component,
                       public engine::BeginDragHandler,
                       public engine::DragHandler,
                       public engine::EndDragHandler {
  public:
    // Scene configuration.
    TypeOfControls typeControls = TypeOfControls::OnlyHorizontal;
    engine::EventSystem* eventSys = nullptr;  // kept for the scene; not read
    engine::Vector2 lastPosition;             // screen pixels
    EventsNew::Vector3 dragStart;             // with (x, y, 0) of the press point
    EventsNew::Vector3 dragEnd;               // with (x, y, 0) of the release point
    EventsNew::Vector3 mainDrag;              // with directionMain, on every drag event
    engine::Vector3 directionMain;

    void onBeginDrag(const engine::PointerEvent& event) override;
    void onDrag(const engine::PointerEvent& event) override;
    void onEndDrag(const engine::PointerEvent& event) override;

    // In play, false stops the reported direction; true, or any call outside play, does
    // nothing.
    void SetMovingStatus(bool status);
    void Dragging() {}
};
