#pragma once

#include "engine/ui/PointerEvent.h"

namespace engine {

// Implemented by components that take this pointer event; the event system delivers it to
// every active, enabled component of the object that implements it.
// The dragged pointer was released (or the touch cancelled).
class EndDragHandler {
  public:
    virtual ~EndDragHandler() = default;
    virtual void onEndDrag(const PointerEvent& event) = 0;
};

}  // namespace engine
