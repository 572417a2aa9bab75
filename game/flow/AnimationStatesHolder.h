#pragma once

#include <cstdint>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/flow/AnimatorStateIndex.h"

// Switches a character's pose (idle, run, win, lose) through the animator's "State" parameter.
// A holder without an animator does nothing.
class AnimationStatesHolder : public engine::Component {
  public:
    // The parameter id of "State", resolved once.
    static inline const int32_t State = engine::Animator::stringToHash("State");

    AnimatorStateIndex AnimationStates;
    engine::Ref<engine::Animator> MainAnimator;

    void SetIdleAnimation();
    void SetRunAnimation();
    void SetWinAnimation();
    void SetLoseAnimation();

  private:
    void SetState(int32_t value);
};
