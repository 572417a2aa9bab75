#pragma once

#include "engine/core/ListenerList.h"
#include "engine/math/Vector3.h"

// The listener-list types the input adapters hand to the scene.
class EventsNew {
  public:
    using Vector3 = engine::ListenerList<engine::Vector3>;
};
