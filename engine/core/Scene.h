#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/CopyMap.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/core/SmallObjectPool.h"

namespace engine {

class Engine;

// The loaded scene: owns its objects (and through them their components), runs the
// components' frame phases in creation order, and carries out destroys at the frame's end.
class Scene {
  public:
    Scene(Engine& engine, int number);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    Engine& engine() const { return *engine_; }
    int number() const { return number_; }

    SceneObject& createObject(std::string_view name, Transform* parent = nullptr);

    // Deferred to the end of the frame. Destroying an object destroys everything below it.
    void destroy(SceneObject& object);
    void destroy(Component& component);

    // A copy of `original` and everything below it, as a child of `parent` (nullptr: a root),
    // its components configured like the original's. Lifecycle calls of the copy start
    // after the whole copy is made and repointed.
    SceneObject& copy(const SceneObject& original, Transform* parent = nullptr);
    SceneObject& copy(const SceneObject& original, const Vector3& position,
                      const Quaternion& rotation, Transform* parent = nullptr);

    // Lookups over objects active in the hierarchy, in creation order.
    SceneObject* find(std::string_view name) const;
    SceneObject* findWithTag(std::string_view tag) const;
    void findAllWithTag(std::string_view tag, std::vector<SceneObject*>& out) const;
    template <class T>
    T* firstComponent(bool includeInactive = false) const {
        for (Component* c : components_) {
            if (c->destroyed_ || (!includeInactive && !c->sceneObject().activeInHierarchy())) {
                continue;
            }
            if (auto* match = dynamic_cast<T*>(c)) {
                return match;
            }
        }
        return nullptr;
    }
    template <class T>
    void allComponents(std::vector<T*>& out, bool includeInactive = false) const {
        for (Component* c : components_) {
            if (c->destroyed_ || (!includeInactive && !c->sceneObject().activeInHierarchy())) {
                continue;
            }
            if (auto* match = dynamic_cast<T*>(c)) {
                out.push_back(match);
            }
        }
    }
    size_t objectCount() const { return objects_.size(); }
    size_t componentCount() const { return components_.size(); }
    // Room for this many objects and components (and their first starts) before a build, so
    // that a level built again grows no lists.
    void reserve(size_t objects, size_t components);
    const std::vector<std::unique_ptr<SceneObject>>& objects() const { return objects_; }

    // While one of these lives, components added to the scene get no lifecycle calls; they
    // get them, in creation order, when the last one ends. Scene building and template copies
    // use it so that onCreate sees a fully configured object.
    class DeferLifecycle {
      public:
        explicit DeferLifecycle(Scene& scene);
        ~DeferLifecycle();
        DeferLifecycle(const DeferLifecycle&) = delete;
        DeferLifecycle& operator=(const DeferLifecycle&) = delete;

      private:
        Scene& scene_;
    };
    bool deferringLifecycle() const { return deferDepth_ > 0; }

    // Frame phases, called by the engine.
    void runStarts();
    void runPhysicsSteps();
    void runFrameSteps();
    void runLateFrameSteps();
    void flushDestroys();

  private:
    friend class Engine;
    friend class SceneObject;
    friend class Component;

    void registerComponent(Component& component);
    void refresh(Component& component);
    void endDeferral();
    // Pooled, as CopyMap's pairs: copying a template during play reuses the lists of the
    // copies before it.
    using CopiedComponents = std::vector<Component*, PoolAllocator<Component*>>;
    SceneObject& copyTree(const SceneObject& original, Transform* parent, CopyMap& map,
                          CopiedComponents& copies);
    void destroyNow(SceneObject& object);
    void collectSubtree(SceneObject& object, std::vector<SceneObject*>& out);
    void retireComponent(Component& component);
    // Moves a root object and everything below it into `target` (scene loads keep survivors).
    void moveTree(SceneObject& root, Scene& target);

    Engine* engine_;
    int number_;
    std::vector<std::unique_ptr<SceneObject>> objects_;
    std::vector<Component*> components_;  // creation order
    std::vector<Ref<Component>> startQueue_;
    std::vector<Ref<SceneObject>> destroyObjects_;
    std::vector<Ref<Component>> destroyComponents_;
    std::vector<Ref<Component>> deferred_;
    int deferDepth_ = 0;
    bool tearingDown_ = false;
};

}  // namespace engine
