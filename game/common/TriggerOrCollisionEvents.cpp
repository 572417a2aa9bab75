/*
 * Filters contacts by tag and passes the matching ones to the configured listener lists. Each
 * engine callback asks carriesTag about the other object, then calls its When method, which
 * invokes the list with the original collider or collision.
 */
#include "game/common/TriggerOrCollisionEvents.h"

#include "engine/core/SceneObject.h"

std::string_view TriggerOrCollisionEvents::CurrentString() const {
    return AllTagsName(allTags);
}

bool TriggerOrCollisionEvents::carriesTag(const engine::SceneObject& object) const {
    const std::string_view tag = CurrentString();
    // An empty tag name matches nothing, so such a setting silences the component.
    return !tag.empty() && object.compareTag(tag);
}

void TriggerOrCollisionEvents::onTriggerEnter(engine::Collider& other) {
    if (carriesTag(other.sceneObject())) {
        WhenTrigEnter(other);
    }
}

void TriggerOrCollisionEvents::onTriggerExit(engine::Collider& other) {
    if (carriesTag(other.sceneObject())) {
        WhenTrigExit(other);
    }
}

void TriggerOrCollisionEvents::onCollisionEnter(const engine::Collision& collision) {
    // This check comes first because the tag test needs the collision's object.
    if (collision.collider == nullptr) {
        return;
    }
    if (carriesTag(collision.sceneObject())) {
        WhenColEnter(collision);
    }
}

void TriggerOrCollisionEvents::WhenTrigEnter(engine::Collider& col) {
    trigEnter.invoke(col);
}

void TriggerOrCollisionEvents::WhenTrigExit(engine::Collider& col) {
    trigExit.invoke(col);
}

void TriggerOrCollisionEvents::WhenColEnter(const engine::Collision& collision) {
    colEnter.invoke(collision);
}
