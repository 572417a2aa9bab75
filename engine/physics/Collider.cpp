/*
 * Keeps the list of enabled colliders, their cached world shapes and a change counter. Enabling
 * rebuilds the shape and inserts the collider, while disabling or destroying an enabled one
 * removes it; each such change raises the counter, so a reader that remembers its last value can
 * tell when derived data is stale. Point queries use the cached shape, so after moving an object
 * call refreshShape() first.
 */
#include "engine/physics/Collider.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/physics/Collision.h"
#include "engine/physics/ContactGeometry.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {
// Grows only when colliders are enabled; kept sorted by creation order so that every step
// walks them in the same order.
std::vector<Collider*>& registry() {
    static std::vector<Collider*> colliders;
    return colliders;
}

uint64_t gChanges = 0;

bool earlier(const Collider* a, const Collider* b) {
    return a->creationOrder() < b->creationOrder();
}
}  // namespace

SceneObject& Collision::sceneObject() const {
    return collider->sceneObject();
}

// registered_ stays false because the copy is not in the registry; carrying it over would make
// onEnable skip the insertion.
Collider::Collider(const Collider& other)
    : Component(other), isTrigger(other.isTrigger), shape_(other.shape_) {}

// The registry holds raw pointers, so a collider destroyed while enabled must take itself out.
Collider::~Collider() {
    if (registered_) {
        std::erase(registry(), this);
        noteChange();
    }
}

Rigidbody* Collider::attachedRigidbody() const {
    for (const Transform* t = &transform(); t != nullptr; t = t->parent()) {
        if (Rigidbody* body = t->sceneObject().component<Rigidbody>()) {
            return body;
        }
    }
    return nullptr;
}

void Collider::refreshShape() {
    buildShape(shape_);
    noteChange();
}

Vector3 Collider::closestPoint(Vector3 point) const {
    const ShapeContact c = contact_geometry::pointContact(shape_, point);
    return c.distance <= 0.0f ? point : c.point;
}

float Collider::signedDistance(Vector3 point, Vector3& normal) const {
    const ShapeContact c = contact_geometry::pointContact(shape_, point);
    normal = c.normal;
    return c.distance;
}

void Collider::onEnable() {
    refreshShape();
    if (registered_) {
        return;
    }
    auto& all = registry();
    // Inserting at the sorted place keeps creation order however late a collider is enabled: 5
    // goes between 4 and 7.
    all.insert(std::upper_bound(all.begin(), all.end(), this, earlier), this);
    registered_ = true;
    noteChange();
}

void Collider::onDisable() {
    if (!registered_) {
        return;
    }
    std::erase(registry(), this);
    registered_ = false;
    noteChange();
}

const std::vector<Collider*>& Collider::enabledColliders() {
    return registry();
}

uint64_t Collider::changes() {
    return gChanges;
}

void Collider::noteChange() {
    ++gChanges;
}

}  // namespace engine
