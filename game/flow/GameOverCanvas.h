#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Label.h"

class AnimationStatesHolder;

// The game-over screen: the character's lose pose, the fail sound and the shown value.
class GameOverCanvas : public engine::Component {
  public:
    engine::Ref<engine::Label> countAdding;
    int32_t finalCoins = 0;
    engine::Ref<AnimationStatesHolder> animPlayerWin;

    void onEnable() override;

  private:
    // The value shown on the last activation.
    int32_t valueToAdd = 0;
};
