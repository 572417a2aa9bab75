#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

class Holder;
class HolderPump;
class LevelPassFail;

namespace scene {

// Level content that ends a level: once every house and pump socket below its object is
// plugged during play, it wins the level, once; the level's coins are awarded as the success
// screen comes (which counts them into the coin bar).
class LevelGoal : public engine::Component {
  public:
    engine::Ref<LevelPassFail> passFail;
    int bonus = 0;
    float step = 1.0f;

    void onStart() override;
    void onFrame() override;
    // Wins the level, once: what lighting the last socket does. Its coins come with the
    // success screen (AwardPlayedLevel).
    void Win();
    // Awards the coins of the level being played, once per level: the flow calls it as the
    // success screen comes.
    static void AwardPlayedLevel();

    int socketCount() const { return static_cast<int>(houses_.size() + pumps_.size()); }
    int litCount() const;

  private:
    std::vector<engine::Ref<Holder>> houses_;
    std::vector<engine::Ref<HolderPump>> pumps_;
    bool won_ = false;
    bool awarded_ = false;
};

}  // namespace scene
