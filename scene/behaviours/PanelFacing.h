#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"

namespace scene {

// Keeps a solar panel readable from the day camera at every hour. The panel's pivot tilts
// after the sun through a half turn, which at some hour stands a flat panel edge-on to a
// camera looking down the station; this object, between the pivot and the panel models,
// takes back part of the tilt and leans the rest toward the camera, so the panel still
// follows the sun but never shows its edge or its back.
class PanelFacing : public engine::Component {
  public:
    engine::Ref<engine::SceneObject> pivot;
    // Share of the pivot's tilt taken back, and the lean toward the camera (degrees about x;
    // negative leans the top face toward -z, where the day camera stands).
    float share = 0.5f;
    float lean = -45.0f;

    void onLateFrame() override;
};

}  // namespace scene
