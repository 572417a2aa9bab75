#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"

// Tilts one solar panel after the sun by day: about x from -90 degrees at sunrise through 0 at
// midday to +90 at sunset, keeping its heading. By night the panel keeps its last tilt.
class RotatePanel : public engine::Component {
  public:
    engine::Ref<engine::SceneObject> RotatingObj;

    void onFrame() override;
};
