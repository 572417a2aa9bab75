#pragma once

#include "engine/ui/PointerEvent.h"

namespace engine {

// Implemented by components that take this pointer event; the event system delivers it to
// every active, enabled component of the object that implements it.
// A press began on the element (or on a child without its own handler).
class PointerDownHandler {
  public:
    virtual ~PointerDownHandler() = default;
    virtual void onPointerDown(const PointerEvent& event) = 0;
};

}  // namespace engine
