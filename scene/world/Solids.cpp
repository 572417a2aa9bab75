/*
 * Both builders take the same path: create a child object under the parent, add one collider to
 * it, set its shape and return that collider by reference, so a caller can still adjust it.
 */
#include "scene/world/Solids.h"

#include <algorithm>
#include <string>

#include "engine/core/Transform.h"

namespace scene {

namespace {

// Named after what it belongs to: the character's bump writes this name to the log.
std::string solidName(const engine::Transform& parent) {
    return parent.sceneObject().name() + std::string(Solids::kSuffix);
}

}  // namespace

// The centre is used as given: for a base at the parent's origin, pass a y of half the height.
engine::BoxCollider& Solids::box(engine::Scene& scene, engine::Transform& parent,
                                 engine::Vector3 size, engine::Vector3 center) {
    engine::SceneObject& object = scene.createObject(solidName(parent), &parent);
    auto& collider = object.addComponent<engine::BoxCollider>();
    collider.size = size;
    collider.center = center;
    return collider;
}

engine::CapsuleCollider& Solids::post(engine::Scene& scene, engine::Transform& parent, float radius,
                                      float height) {
    engine::SceneObject& object = scene.createObject(solidName(parent), &parent);
    auto& collider = object.addComponent<engine::CapsuleCollider>();
    collider.radius = radius;
    // A capsule can't be shorter than its two round caps: radius 0.5 with height 0.6 becomes 1.0.
    collider.height = std::max(height, radius * 2.0f);
    // Uses the raised height, not the argument, so the bottom stays at y 0; in that example the
    // centre is 0.5.
    collider.center = {0, collider.height * 0.5f, 0};
    return collider;
}

}  // namespace scene
