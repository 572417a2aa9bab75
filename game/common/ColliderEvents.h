#pragma once

#include "engine/core/ListenerList.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"

// The listener-list types the contact relays hand to the scene.
class ColliderEvents {
  public:
    // Called with the other collider of a trigger contact.
    using Collider = engine::ListenerList<engine::Collider&>;
    // Called with the collision record of a solid contact; valid only during the call.
    using Collision = engine::ListenerList<const engine::Collision&>;
};
