#include "scene/world/Solids.h"

#include <algorithm>

namespace scene {

engine::BoxCollider& Solids::box(engine::Scene& scene, engine::Transform& parent,
                                 engine::Vector3 size, engine::Vector3 center) {
    engine::SceneObject& object = scene.createObject(kName, &parent);
    auto& collider = object.addComponent<engine::BoxCollider>();
    collider.size = size;
    collider.center = center;
    return collider;
}

engine::CapsuleCollider& Solids::post(engine::Scene& scene, engine::Transform& parent, float radius,
                                      float height) {
    engine::SceneObject& object = scene.createObject(kName, &parent);
    auto& collider = object.addComponent<engine::CapsuleCollider>();
    collider.radius = radius;
    collider.height = std::max(height, radius * 2.0f);
    collider.center = {0, collider.height * 0.5f, 0};
    return collider;
}

}  // namespace scene
