#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"

namespace scene {

// Shows its objects by night and hides them by day, following the day and night clock: the
// street lamps and their light cones. With `onlyInPlay` the objects also wait for the level to
// be played: what only the night's walk uses (the pay zones' prices) stays off the home, win,
// loss and settings screens.
class NightSwitch : public engine::Component {
  public:
    std::vector<engine::Ref<engine::SceneObject>> nightObjects;
    bool onlyInPlay = false;

    void onFrame() override;

  private:
    int shown_ = -1;  // -1 until the first frame step decides
};

}  // namespace scene
