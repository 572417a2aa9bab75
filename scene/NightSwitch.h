#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"

namespace scene {

// Shows its objects by night and hides them by day, following the day and night clock: the
// street lamps and their light cones.
class NightSwitch : public engine::Component {
  public:
    std::vector<engine::Ref<engine::SceneObject>> nightObjects;

    void onFrame() override;

  private:
    int shown_ = -1;  // -1 until the first frame step decides
};

}  // namespace scene
