#pragma once

#include "engine/ui/PointerEvent.h"

namespace engine {

// Implemented by components that take this pointer event; the event system delivers it to
// every active, enabled component of the object that implements it.
// The dragged pointer moved (called from the drag's first frame on).
class DragHandler {
  public:
    virtual ~DragHandler() = default;
    virtual void onDrag(const PointerEvent& event) = 0;
};

}  // namespace engine
