#pragma once

#include "engine/ui/PointerEvent.h"

namespace engine {

// Implemented by components that take this pointer event; the event system delivers it to
// every active, enabled component of the object that implements it.
// A press that began here moved past the drag threshold; it now belongs to this element until
// release.
class BeginDragHandler {
  public:
    virtual ~BeginDragHandler() = default;
    virtual void onBeginDrag(const PointerEvent& event) = 0;
};

}  // namespace engine
