#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Vector3.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"

namespace scene {

// Shorthands for drawn scene objects: a mesh with its material at a local position.
class Props {
  public:
    Props() = delete;

    static engine::SceneObject& mesh(engine::Scene& scene, std::string_view name,
                                     engine::Transform* parent,
                                     std::shared_ptr<const engine::Mesh> mesh,
                                     std::shared_ptr<engine::Material> material,
                                     engine::Vector3 position);
    // The name of one of a row of like objects: `base` and its index ("House3").
    static std::string numbered(std::string_view base, int index);
    // The renderer of an object made by mesh().
    static engine::MeshRenderer& renderer(engine::SceneObject& object);
    // A small glowing burst or sparkle; `looping` for steady effects such as sparks.
    static engine::ParticleSystem& particles(engine::Scene& scene, std::string_view name,
                                             engine::Transform* parent,
                                             std::shared_ptr<engine::Material> material,
                                             engine::Vector3 position, bool looping, int burst);
};

}  // namespace scene
