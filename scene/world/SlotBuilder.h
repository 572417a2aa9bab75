#pragma once

#include "engine/render/SkinnedMeshRenderer.h"
#include "scene/models/SceneContext.h"

class Unlocker;

namespace scene {

// One solar slot of the station: its locked look, the panel models of the five levels (each
// tilting after the sun and turned to stay readable), the pipe that grows toward the battery
// line, its light points and the power movers riding the pipe.
class SlotBuilder {
  public:
    explicit SlotBuilder(SceneContext& context) : ctx_(context) {}

    Unlocker& build(int index, engine::Transform& parent);

  private:
    // One level's look of a slot's panel (Unlocker::Upgrades shows one at a time).
    engine::SceneObject& buildPanelLevel(engine::Transform& unlocked, int level);
    // The movers a panel of this level carries beyond the slot's own, in its level's look.
    void addExtraMovers(engine::SceneObject& group, engine::SkinnedMeshRenderer& pipe, int level);

    SceneContext& ctx_;
};

}  // namespace scene
