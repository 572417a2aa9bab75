#pragma once

#include <memory>

#include "engine/math/Color.h"
#include "engine/render/Mesh.h"

namespace scene {

// The night's character, part by part (each on a transform of its own, so the walk cycle swings
// them): body, head with cap, and limbs. Built under the white model material, once per
// process.
class CharacterModels {
  public:
    CharacterModels() = delete;

    // The character's parts, each on its own transform: body (hips at origin), head, cap, and a
    // limb hanging down from its joint at the origin.
    static std::shared_ptr<engine::Mesh> characterBody();
    static std::shared_ptr<engine::Mesh> characterHead();
    static std::shared_ptr<engine::Mesh> characterLimb(float length, float thickness,
                                                       engine::Color color, engine::Color end);
};

}  // namespace scene
