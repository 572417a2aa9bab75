#include "game/common/CharacterAnimationPlay.h"

#include <cstdint>

#include "engine/core/Random.h"

void CharacterAnimationPlay::onEnable() {
    engine::Animator* animator = anim.get();
    // Without clips there is nothing to draw from; the parameter stays as it is.
    if (animator == nullptr || clips.empty()) {
        return;
    }
    const int32_t a = engine::Random::global().range(0, static_cast<int32_t>(clips.size()));
    animator->setInteger(animStateName, a + 1);
    if (clips[static_cast<size_t>(a)]) {
        animator->play(clips[static_cast<size_t>(a)]->name, 0);
    }
}

void CharacterAnimationPlay::TurnOff() {
    if (engine::Animator* animator = anim.get()) {
        animator->setInteger(animStateName, 0);
    }
}
