#pragma once

#include <memory>

#include "engine/math/Color.h"
#include "engine/render/Mesh.h"
#include "scene/models/HouseStyle.h"

namespace scene {

// The town's houses: a style drawn from a house's index (HouseStyle.h holds the colours it
// picks from) and the house mesh built to it, windows in slots of their own so a socket lights
// them. Built under the white model material (Palette::model), once per style per process.
class HouseModels {
  public:
    HouseModels() = delete;

    // The style of the index-th house of a street: widths, roof pitch, colours and chimneys vary
    // with the index, the same on every run.
    static HouseStyle houseStyle(int index);
    // A house of a district: the district's roof, wall tints and height on one of a few
    // shapes (few, so the houses of a street share meshes); a terraced house takes the
    // terrace's width and depth so its neighbours meet it wall to wall. A district below 0
    // has no look of its own: houseStyle(index).
    static HouseStyle districtStyle(int index, int district, bool terraced);
    // Walls, trim and door (slot 0, vertex coloured), roof (slot 1, vertex coloured) and the
    // windows: slot kHouseFirstWindowSlot + i holds window pair i (front and back), drawn in the
    // slot's material so a socket lights them. The front (-z) faces the street's socket.
    // `far`: the same house for the far camera, its windows panes without frames, in the same
    // slots.
    static std::shared_ptr<engine::Mesh> house(const HouseStyle& style, bool far = false);
    static constexpr int kHouseBodySlot = 0;
    static constexpr int kHouseRoofSlot = 1;
    static constexpr int kHouseFirstWindowSlot = 2;
    static constexpr int kHouseWindows = 3;
};

}  // namespace scene
