/*
 * Each pose method hands its number to SetState, the one place that writes the animator parameter.
 * A call made without an animator is dropped, not remembered.
 */
#include "game/flow/AnimationStatesHolder.h"

void AnimationStatesHolder::SetState(int32_t value) {
    if (MainAnimator) {
        MainAnimator->setInteger(State, value);
    }
}

void AnimationStatesHolder::SetIdleAnimation() {
    SetState(AnimationStates.idleState);
}

void AnimationStatesHolder::SetRunAnimation() {
    SetState(AnimationStates.runState);
}

void AnimationStatesHolder::SetWinAnimation() {
    SetState(AnimationStates.happyState);
}

void AnimationStatesHolder::SetLoseAnimation() {
    SetState(AnimationStates.sadState);
}
