#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

// Starts a randomly chosen clip each time its object becomes active: the animator's integer
// parameter gets the clip's number plus one and layer 0 jumps to the state named like the
// clip. The animator may sit anywhere (before or after this component, or on a child model):
// a jump asked for before it is active is kept through its activation.
class CharacterAnimationPlay : public engine::Component {
  public:
    // Scene configuration.
    std::vector<std::shared_ptr<const engine::AnimationClip>> clips;
    engine::Ref<engine::Animator> anim;
    std::string animStateName = "State";

    void onEnable() override;

  private:
    void TurnOff();
};
