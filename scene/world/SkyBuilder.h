#pragma once

#include "scene/models/SceneContext.h"

class TimeController;

namespace scene {

// The lights, the sky, the day and night clock with its sun disc, and the cameras: the main
// camera with its brain, the day overview, the character's night camera and the close-up.
class SkyBuilder {
  public:
    explicit SkyBuilder(SceneContext& context) : ctx_(context) {}

    void build();
    // The clock's day bar and upgrade button live on the play screen, built later; the sun's
    // distance waits for the town, whose far edge it stands beyond.
    void wireClock();

  private:
    void buildCameras();
    void buildLights();
    void buildSunDisc();
    void placeSun();

    SceneContext& ctx_;
    TimeController* clock_ = nullptr;
    engine::Transform* sunRig_ = nullptr;
};

}  // namespace scene
