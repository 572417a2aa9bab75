#pragma once

#include "scene/models/SceneContext.h"

namespace scene {

// The upgrade panel's logic: the three upgrade buttons' rules (UpgradeRules.h) and the merge
// button's, wired to the buttons and texts the screens made.
class UpgradeSystemBuilder {
  public:
    explicit UpgradeSystemBuilder(SceneContext& context) : ctx_(context) {}

    void build();

  private:
    SceneContext& ctx_;
};

}  // namespace scene
