#pragma once

#include <cstdint>
#include <memory>
#include <new>
#include <string_view>

#include "engine/core/Handle.h"
#include "engine/core/InlineFunction.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/SmallObjectPool.h"

namespace engine {

class SceneObject;
class Scene;
class Transform;
class CopyMap;
// Contact partners come from the physics layer; the core only passes them on.
class Collider;
struct Collision;

// A piece of behaviour or data on a scene object. Game components derive from it and
// override the calls they need. Lifecycle, in the order of first calls:
//   onCreate       when its object is first active in the hierarchy (once)
//   onEnable       each time it becomes active and enabled
//   onStart        once, before its first frame step
//   onFrame, onLateFrame, onPhysicsStep   while active and enabled
//   onDisable      each time it stops being active and enabled
//   onDestroy      once, when the deferred destroy happens (after onDisable)
// Within a phase, components run in creation order.
class Component : public Tracked {
  public:
    Component() = default;
    // A copy is a new component configured like the original: same fields, fresh identity,
    // no lifecycle calls yet, not attached until the copying code attaches it.
    Component(const Component& other);
    Component& operator=(const Component&) = delete;
    ~Component() override;

    // From SmallObjectPool, so that a rebuilt level reuses the memory of the one before.
    static void* operator new(size_t size) { return SmallObjectPool::allocate(size); }
    static void operator delete(void* memory, size_t size) {
        SmallObjectPool::release(memory, size);
    }
    // Over-aligned types bypass the pool.
    static void* operator new(size_t size, std::align_val_t align) {
        return ::operator new(size, align);
    }
    static void operator delete(void* memory, size_t, std::align_val_t align) {
        ::operator delete(memory, align);
    }

    SceneObject& sceneObject() const { return *object_; }
    Transform& transform() const;
    Scene& scene() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    // Enabled, and its object active in the hierarchy, and its activation calls made.
    bool isActiveAndEnabled() const { return active_; }

    // Timed routines owned by this component (see Routine).
    RoutineId startRoutine(Routine routine);
    void stopRoutine(RoutineId id);
    void stopAllRoutines();
    // A delayed call: `action` runs after `seconds` of game time, unless cancelled by name or
    // stopped with the component's routines.
    RoutineId invokeAfter(std::string_view name, double seconds, Callback action);
    void cancelInvoke(std::string_view name);
    bool isInvoking(std::string_view name) const;

    // Lifecycle calls, overridden by game components.
    virtual void onCreate() {}
    virtual void onEnable() {}
    virtual void onStart() {}
    virtual void onFrame() {}
    virtual void onLateFrame() {}
    virtual void onPhysicsStep() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}

    // Contact calls from the physics layer.
    virtual void onTriggerEnter(Collider&) {}
    virtual void onTriggerStay(Collider&) {}
    virtual void onTriggerExit(Collider&) {}
    virtual void onCollisionEnter(const Collision&) {}
    virtual void onCollisionStay(const Collision&) {}

    // After a copy of a template: repoint references that named objects or components inside
    // the template at their counterparts in the copy. References elsewhere stay as they are.
    virtual void onCopied(const CopyMap&) {}

    // Creation order across the whole engine; what orders components within a phase.
    uint64_t creationOrder() const { return creationOrder_; }

  private:
    friend class SceneObject;
    friend class Scene;
    using CloneFn = std::unique_ptr<Component> (*)(const Component&);

    SceneObject* object_ = nullptr;
    CloneFn clone_ = nullptr;
    uint64_t creationOrder_ = 0;
    bool enabled_ = true;
    bool created_ = false;
    bool active_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool destroyQueued_ = false;
    bool destroyed_ = false;
};

}  // namespace engine
