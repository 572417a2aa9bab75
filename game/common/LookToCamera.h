#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"

// Turns an object (a world-space label, say) so that its forward axis points from the level's
// camera system object through the object, on every late frame step.
class LookToCamera : public engine::Component {
  public:
    // Scene configuration: the object that is turned.
    engine::Ref<engine::Transform> myTransform;
    // The current level's camera system object, looked up once before the first frame step.
    engine::Ref<engine::Transform> gameCameraTransform;

    void onStart() override;
    void onLateFrame() override;

  private:
    engine::Vector3 direction;  // from the object to the camera system object
};
