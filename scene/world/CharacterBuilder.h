#pragma once

#include "scene/models/SceneContext.h"

namespace scene {

class WalkCycle;

// The night-time character (body, collider tagged "Player", physics body, animator, cable
// record, hand point, warning marker), the cable template with its running light, the rope
// solver object, the plug-in burst, the cable manager with its allowance tables and the cable
// length warning.
class CharacterBuilder {
  public:
    explicit CharacterBuilder(SceneContext& context) : ctx_(context) {}

    void build();

  private:
    void buildCharacter();
    void buildCables();
    WalkCycle& buildFigure(engine::Transform& body);

    SceneContext& ctx_;
};

}  // namespace scene
