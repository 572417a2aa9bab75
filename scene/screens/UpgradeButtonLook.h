#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

class UpgradeBtnProperties;

namespace scene {

// Shows an upgrade button's look for its state: the affordable face while the panel lets it
// be pressed, the dimmed one otherwise. Only a change of state touches the image.
class UpgradeButtonLook : public engine::Component {
  public:
    static constexpr int kAffordable = 0;
    static constexpr int kOutOfReach = 1;

    engine::Ref<UpgradeBtnProperties> properties;

    void onLateFrame() override;

  private:
    int shown_ = -1;
};

}  // namespace scene
