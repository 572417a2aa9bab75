#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"

class TutorialSteps;
class WireHandle;

namespace scene {

// Level content of the first level's tutorial: watches the game for the moment each step
// begins and ends (the day is sped up, a panel bought, a battery cable taken, the transformer
// plugged, a house lit) and asks the tutorial for that step's start and finish. Day lessons
// show by day and cable lessons by night: one still undone when its phase ends goes from the
// screen and starts again when the phase returns. The tutorial itself decides whether a step
// may run (first level, in order, once per install).
class TutorialDriver : public engine::Component {
  public:
    static constexpr int kSteps = 5;

    engine::Ref<TutorialSteps> steps;
    // Shown while a lesson is on screen (the pointing hand's holder); optional.
    engine::Ref<engine::SceneObject> lessonHand;

    void onFrame() override;

  private:
    void step();
    bool mayStart(int step) const;
    bool isDone(int step);
    WireHandle* hand();

    engine::Ref<WireHandle> hand_;
    int next_ = 0;
    bool started_ = false;
};

}  // namespace scene
