#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SmallObjectPool.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;

// An entity of a scene: a transform, an active flag, a name, a tag, a layer and components.
// The scene owns every object; destroy one through Scene::destroy (deferred to frame end).
class SceneObject : public Tracked {
  public:
    SceneObject(Scene& scene, std::string_view name);
    ~SceneObject() override;

    // From SmallObjectPool, so that a rebuilt level reuses the memory of the one before.
    static void* operator new(size_t size) { return SmallObjectPool::allocate(size); }
    static void operator delete(void* memory, size_t size) {
        SmallObjectPool::release(memory, size);
    }

    Scene& scene() const { return *scene_; }
    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    const std::string& name() const { return name_; }
    void setName(std::string_view name) { name_.assign(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string_view tag) { tag_.assign(tag); }
    bool compareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void setLayer(int layer) { layer_ = layer; }

    bool activeSelf() const { return activeSelf_; }
    // Itself and every parent active.
    bool activeInHierarchy() const;
    // Activation and deactivation reach every component below at once: onCreate/onEnable on
    // the way in, onDisable (and the end of their routines) on the way out.
    void setActive(bool active);
    bool destroyQueued() const { return destroyQueued_; }

    // Adds a component. Its lifecycle calls start at once when the object is active, unless
    // the scene is deferring them (while a scene is built or a template copied).
    template <class T, class... Args>
    T& addComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "T must derive from engine::Component");
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& component = *owned;
        if constexpr (std::is_copy_constructible_v<T>) {
            owned->clone_ = [](const Component& original) -> std::unique_ptr<Component> {
                return std::make_unique<T>(static_cast<const T&>(original));
            };
        }
        attach(std::move(owned));
        return component;
    }

    // The first component of type T on this object, or nullptr.
    template <class T>
    T* component() const {
        for (const auto& c : components_) {
            if (auto* match = dynamic_cast<T*>(c.get()); match != nullptr && !c->destroyed_) {
                return match;
            }
        }
        return nullptr;
    }
    template <class T>
    void components(std::vector<T*>& out) const {
        for (const auto& c : components_) {
            if (auto* match = dynamic_cast<T*>(c.get()); match != nullptr && !c->destroyed_) {
                out.push_back(match);
            }
        }
    }
    // Depth first, this object first; inactive objects only with includeInactive.
    template <class T>
    T* componentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) {
            return nullptr;
        }
        if (T* own = component<T>()) {
            return own;
        }
        for (Transform* child : transform_.children()) {
            if (T* found = child->sceneObject().componentInChildren<T>(includeInactive)) {
                return found;
            }
        }
        return nullptr;
    }
    template <class T>
    void componentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) {
            return;
        }
        components(out);
        for (Transform* child : transform_.children()) {
            child->sceneObject().componentsInChildren(out, includeInactive);
        }
    }
    // This object first, then each parent up to the root.
    template <class T>
    T* componentInParent() const {
        for (const Transform* t = &transform_; t != nullptr; t = t->parent()) {
            if (T* found = t->sceneObject().component<T>()) {
                return found;
            }
        }
        return nullptr;
    }

    size_t componentCount() const { return components_.size(); }
    Component& componentAt(size_t index) const { return *components_[index]; }

  private:
    friend class Scene;
    friend class Transform;
    friend class Component;
    void attach(std::unique_ptr<Component> component);
    // Brings every component below this object in line with its active state.
    void refreshActivation();
    void removeDestroyedComponents();

    Scene* scene_;
    Transform transform_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool destroyQueued_ = false;
    bool marked_ = false;  // scratch flag for the scene's batch operations (destroy, move)
    std::vector<std::unique_ptr<Component>, PoolAllocator<std::unique_ptr<Component>>> components_;
};

}  // namespace engine
