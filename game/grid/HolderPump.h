#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/CopyMap.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "game/grid/WireHandle.h"

// The socket of a pump. Takes one transformer cable from the character, once, and then
// switches the pump's lights on one after the other. Changes no voltage. Cars stopping
// beside it read isOpen to tell a connected pump from an unconnected one.
class HolderPump : public engine::Component {
  public:
    // The socket still takes a cable; a scene may place it closed (already plugged).
    bool isOpen = true;
    // The plug point; the plug-in burst plays at its position.
    engine::Ref<engine::Transform> wirePoint;

  private:
    engine::Ref<WireHandle> wireHandle;

  public:
    // Shown one by one in this order; they stay on.
    std::vector<engine::Ref<engine::SceneObject>> allLights;
    // Seconds of real time between two lights.
    float delay = 0.5f;

    void onStart() override;
    void onTriggerEnter(engine::Collider& other) override;
    void onCopied(const engine::CopyMap& map) override;

  private:
    void TakeWireFromPlayer();
    engine::Routine StartLightsToMov();
};
