#pragma once

#include <vector>

#include "scene/models/SceneContext.h"

class Battery;
class Unlocker;

namespace scene {

// The power station: eight solar slots (locked look, panel models of the five levels, a pipe
// that grows toward the battery line, light points, a tilting panel and a power mover), the
// three batteries, the transformer with its input and output points and sparks, the money
// pop-up template, the station manager and the upgrade panel's logic. The slots and the
// upgrade panel's logic have builders of their own (SlotBuilder, UpgradeSystemBuilder).
class StationBuilder {
  public:
    explicit StationBuilder(SceneContext& context) : ctx_(context) {}

    void build();
    // Needs the character (the manager hides and shows it) and the screens' buttons.
    void wire();

  private:
    void buildGround();
    Battery& buildBattery(int index, engine::Transform& parent);
    void buildTransformer();
    void buildMoneyPopup();

    SceneContext& ctx_;
    std::vector<Unlocker*> slots_;
    std::vector<Battery*> batteries_;
};

}  // namespace scene
