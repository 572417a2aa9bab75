#pragma once

#include "engine/core/Component.h"
#include "engine/core/ListenerList.h"

// Forwards one named action to a listener list, so an animation event, a button or another
// listener list can reach whatever the scene wires to it.
class EventTrigger : public engine::Component {
  public:
    // Scene configuration: filled when the scene is built.
    engine::ListenerList<> onActionPerform;

    void ActionPerform();
};
