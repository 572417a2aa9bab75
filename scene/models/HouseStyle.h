#pragma once

#include "engine/math/Color.h"

namespace scene {

// The look of one house: sizes in world units, colours baked into the mesh.
struct HouseStyle {
    float width = 6.0f;
    float depth = 5.0f;
    float wallHeight = 3.2f;
    float roofHeight = 1.9f;
    engine::Color wall{0.98f, 0.9f, 0.75f, 1};
    engine::Color roof{0.85f, 0.3f, 0.25f, 1};
    engine::Color trim{1.0f, 1.0f, 0.98f, 1};
    engine::Color door{0.55f, 0.33f, 0.22f, 1};
    bool chimney = true;
    bool porch = false;
};

// The colours a house's style picks from by its index (HouseModels::houseStyle).
namespace housecolours {

inline constexpr engine::Color kWalls[] = {{0.98f, 0.9f, 0.75f, 1}, {0.8f, 0.9f, 0.98f, 1},
                                           {0.98f, 0.8f, 0.72f, 1}, {0.86f, 0.95f, 0.8f, 1},
                                           {1.0f, 0.96f, 0.88f, 1}, {0.95f, 0.85f, 0.95f, 1}};
inline constexpr engine::Color kRoofs[] = {{0.85f, 0.3f, 0.25f, 1},
                                           {0.3f, 0.45f, 0.8f, 1},
                                           {0.45f, 0.3f, 0.25f, 1},
                                           {0.25f, 0.55f, 0.45f, 1},
                                           {0.9f, 0.55f, 0.2f, 1}};
inline constexpr engine::Color kDoors[] = {
    {0.55f, 0.33f, 0.22f, 1}, {0.2f, 0.45f, 0.6f, 1}, {0.7f, 0.2f, 0.2f, 1}, {0.3f, 0.5f, 0.3f, 1}};

}  // namespace housecolours

}  // namespace scene
