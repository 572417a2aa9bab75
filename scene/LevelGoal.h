#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

class Holder;
class HolderPump;
class LevelPassFail;

namespace scene {

// Level content that ends a level: once every house and pump socket below its object is
// plugged during play, it awards the level's coins (shown by the success screen) and wins
// the level, once.
class LevelGoal : public engine::Component {
  public:
    engine::Ref<LevelPassFail> passFail;
    int bonus = 0;
    float step = 1.0f;

    void onStart() override;
    void onFrame() override;

    int socketCount() const { return static_cast<int>(houses_.size() + pumps_.size()); }
    int litCount() const;

  private:
    std::vector<engine::Ref<Holder>> houses_;
    std::vector<engine::Ref<HolderPump>> pumps_;
    bool won_ = false;
};

}  // namespace scene
