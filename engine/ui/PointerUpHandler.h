#pragma once

#include "engine/ui/PointerEvent.h"

namespace engine {

// Implemented by components that take this pointer event; the event system delivers it to
// every active, enabled component of the object that implements it.
// The press that began here ended, wherever the pointer is now.
class PointerUpHandler {
  public:
    virtual ~PointerUpHandler() = default;
    virtual void onPointerUp(const PointerEvent& event) = 0;
};

}  // namespace engine
