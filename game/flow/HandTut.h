#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"

// A pointing hand that follows the finger while the screen is held. Each showing schedules a
// hide 0.3 s (game time) later, so the hand disappears within 0.3 s of release; while the
// finger stays down it is shown again on the next frame step.
class HandTut : public engine::Component {
  public:
    static constexpr double kHideAfterSeconds = 0.3;

    engine::Ref<engine::SceneObject> hand;
    // Taken from `hand` before the first frame step.
    engine::Ref<engine::Image> handImage;

    void onStart() override;
    void onFrame() override;

  private:
    engine::Routine DisableHand();

    // A hide is pending.
    bool filter = false;
};
