#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"

// Keeps a money pop-up facing the main camera (forward axis towards the camera, world up as
// up) and ends the whole pop-up when asked.
class lookAt : public engine::Component {
  public:
    void onStart() override;
    void onFrame() override;

    // Bound in the scene (an animation event, say): destroys the object of the nearest
    // MoneyCanvas on this object or above it, so the whole pop-up goes at once.
    void DestroyObj();

  private:
    // The transform of the object tagged "MainCamera", found once before the first frame step.
    engine::Ref<engine::Transform> cam;
};
