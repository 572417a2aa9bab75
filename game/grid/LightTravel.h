#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/CopyMap.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

// A small light dot running along a loop of waypoints: pump dots at all times, the others
// only by day (by the clock alone, whatever the game state). By night a day dot hides its
// glow and waits where it is.
class LightTravel : public engine::Component {
  public:
    // The path, followed in order and restarted from the first.
    std::vector<engine::Ref<engine::Transform>> waypoints;
    // Index of the waypoint aimed at.
    int wayPointCount = 0;
    // World units per second.
    float speed = 1.0f;
    engine::Ref<engine::SceneObject> Glow;
    bool isPump = false;

    // Closer than this (world units) a waypoint counts as reached.
    static constexpr float kReachDistance = 0.1f;

    void onFrame() override;
    void onCopied(const engine::CopyMap& map) override;

    void MoveLights();

  private:
    // A path without waypoints is reported once; the dot then stays still.
    bool reportedNoPath_ = false;
};
