#pragma once

#include <vector>

#include "engine/render/SkinnedMeshRenderer.h"

#include "scene/models/SceneContext.h"

class Battery;
class Unlocker;

namespace scene {

// The power station: eight solar slots (locked look, panel models of the five levels, a pipe
// that grows toward the battery line, light points, a tilting panel and a power mover), the
// three batteries, the transformer with its input and output points and sparks, the money
// pop-up template, the station manager and the upgrade panel's logic.
class StationBuilder {
  public:
    explicit StationBuilder(SceneContext& context) : ctx_(context) {}

    void build();
    // Needs the character (the manager hides and shows it) and the screens' buttons.
    void wire();

  private:
    void buildGround();
    Unlocker& buildSlot(int index, engine::Transform& parent);
    // One level's look of a slot's panel (Unlocker::Upgrades shows one at a time).
    engine::SceneObject& buildPanelLevel(engine::Transform& unlocked, int level);
    // The movers a panel of this level carries beyond the slot's own, in its level's look.
    void addExtraMovers(engine::SceneObject& group, engine::SkinnedMeshRenderer& pipe, int level);
    Battery& buildBattery(int index, engine::Transform& parent);
    void buildTransformer();
    void buildMoneyPopup();
    void buildUpgradeSystem();

    SceneContext& ctx_;
    std::vector<Unlocker*> slots_;
    std::vector<Battery*> batteries_;
};

}  // namespace scene
