/*
 * Keeps an object's active flag and component list, and hands activation changes and newly
 * attached components to the scene, which makes the lifecycle calls.
 */
#include "engine/core/SceneObject.h"

#include "engine/core/Scene.h"

namespace engine {

SceneObject::SceneObject(Scene& scene, std::string_view name)
    : scene_(&scene), transform_(*this), name_(name) {}

SceneObject::~SceneObject() = default;

bool SceneObject::activeInHierarchy() const {
    for (const Transform* t = &transform_; t != nullptr; t = t->parent()) {
        if (!t->sceneObject().activeSelf_) {
            return false;
        }
    }
    return true;
}

void SceneObject::setActive(bool active) {
    if (activeSelf_ == active) {
        return;
    }
    // Set before the walk, because refresh reads it through activeInHierarchy.
    activeSelf_ = active;
    refreshActivation();
}

void SceneObject::attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    // Must precede registerComponent, which may refresh at once and read object_.
    c.object_ = this;
    components_.push_back(std::move(component));
    scene_->registerComponent(c);
}

void SceneObject::refreshActivation() {
    // Index loops: a lifecycle call may add components or children while we walk.
    for (size_t i = 0; i < components_.size(); ++i) {
        scene_->refresh(*components_[i]);
    }
    // Children follow the object's own components, so a parent's onEnable or onDisable comes
    // before those below it.
    for (size_t i = 0; i < transform_.children().size(); ++i) {
        transform_.children()[i]->sceneObject().refreshActivation();
    }
}

void SceneObject::removeDestroyedComponents() {
    std::erase_if(components_, [](const std::unique_ptr<Component>& c) { return c->destroyed_; });
}

}  // namespace engine
