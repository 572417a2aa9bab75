/*
 * Drives components from registration through creation, enabling, start and frame phases to
 * destruction. Activation changes pass through refresh, which compares a component's recorded
 * state with the wanted one and makes the calls that are due; the frame phases then visit
 * components that are both active and started. Destroys are only queued until flushDestroys, so
 * pointers in components_ stay usable during a phase. Copies and deferrals hold lifecycle calls
 * back until the outermost DeferLifecycle ends.
 */
#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
// Shared by all scenes, so a component that moveTree carries over keeps a number distinct from
// those in its new scene.
uint64_t nextCreationOrder = 0;
}

Scene::Scene(Engine& engine, int number) : engine_(&engine), number_(number) {
    startQueue_.reserve(64);
    destroyObjects_.reserve(64);
    destroyComponents_.reserve(64);
}

void Scene::reserve(size_t objects, size_t components) {
    objects_.reserve(objects);
    components_.reserve(components);
    deferred_.reserve(components);
    startQueue_.reserve(components);
}

Scene::~Scene() {
    // Makes refresh return at once, so an onDisable or onDestroy that adds or toggles components
    // sets off no further lifecycle calls.
    tearingDown_ = true;
    // Everything goes inactive first, then everything is destroyed, both in creation order.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component& c = *components_[i];
        if (c.active_) {
            c.active_ = false;
            c.onDisable();
        }
    }
    for (size_t i = 0; i < components_.size(); ++i) {
        retireComponent(*components_[i]);
    }
    // The raw pointers go before the objects that own the components.
    components_.clear();
    objects_.clear();
}

SceneObject& Scene::createObject(std::string_view name, Transform* parent) {
    objects_.push_back(std::make_unique<SceneObject>(*this, name));
    SceneObject& object = *objects_.back();
    if (parent != nullptr) {
        object.transform().setParent(parent, false);
    }
    return object;
}

void Scene::destroy(SceneObject& object) {
    if (object.destroyQueued_) {
        return;
    }
    object.destroyQueued_ = true;
    destroyObjects_.emplace_back(&object);
}

void Scene::destroy(Component& component) {
    if (component.destroyQueued_) {
        return;
    }
    component.destroyQueued_ = true;
    destroyComponents_.emplace_back(&component);
}

SceneObject& Scene::copy(const SceneObject& original, Transform* parent) {
    // Declared first and so destroyed last: the lifecycle calls it releases come after onCopied
    // has run on the whole copy. Inside an outer deferral they wait for that one instead.
    DeferLifecycle defer(*this);
    CopyMap map;
    CopiedComponents copies;
    SceneObject& root = copyTree(original, parent, map, copies);
    for (Component* c : copies) {
        c->onCopied(map);
    }
    return root;
}

SceneObject& Scene::copy(const SceneObject& original, const Vector3& position,
                         const Quaternion& rotation, Transform* parent) {
    DeferLifecycle defer(*this);
    CopyMap map;
    CopiedComponents copies;
    SceneObject& root = copyTree(original, parent, map, copies);
    // Replaces the pose copied from the original before onCopied or onCreate can read it.
    root.transform().setPositionAndRotation(position, rotation);
    for (Component* c : copies) {
        c->onCopied(map);
    }
    return root;
}

SceneObject& Scene::copyTree(const SceneObject& original, Transform* parent, CopyMap& map,
                             CopiedComponents& copies) {
    SceneObject& object = createObject(original.name(), parent);
    object.tag_ = original.tag_;
    object.layer_ = original.layer_;
    object.activeSelf_ = original.activeSelf_;
    const Transform& from = original.transform();
    object.transform().setLocalPosition(from.localPosition());
    object.transform().setLocalRotation(from.localRotation());
    object.transform().setLocalScale(from.localScale());
    // Original and copy are paired for objects, transforms and components alike, so onCopied can
    // look up the counterpart of whatever the original pointed to within the tree.
    map.add(original, object);
    map.add(original.transform(), object.transform());
    for (const auto& component : original.components_) {
        if (component->destroyed_) {
            continue;
        }
        if (component->clone_ == nullptr) {
            Log::error("a component of '" + original.name() +
                       "' cannot be copied; the copy lacks it");
            continue;
        }
        std::unique_ptr<Component> clone = component->clone_(*component);
        // Lets the clone be copied in its turn.
        clone->clone_ = component->clone_;
        map.add(*component, *clone);
        copies.push_back(clone.get());
        object.attach(std::move(clone));
    }
    for (const Transform* child : from.children()) {
        copyTree(child->sceneObject(), &object.transform(), map, copies);
    }
    return object;
}

SceneObject* Scene::find(std::string_view name) const {
    for (const auto& object : objects_) {
        if (object->name_ == name && !object->marked_ && object->activeInHierarchy()) {
            return object.get();
        }
    }
    return nullptr;
}

SceneObject* Scene::findWithTag(std::string_view tag) const {
    for (const auto& object : objects_) {
        if (object->tag_ == tag && !object->marked_ && object->activeInHierarchy()) {
            return object.get();
        }
    }
    return nullptr;
}

void Scene::findAllWithTag(std::string_view tag, std::vector<SceneObject*>& out) const {
    for (const auto& object : objects_) {
        if (object->tag_ == tag && !object->marked_ && object->activeInHierarchy()) {
            out.push_back(object.get());
        }
    }
}

Scene::DeferLifecycle::DeferLifecycle(Scene& scene) : scene_(scene) {
    ++scene_.deferDepth_;
}

Scene::DeferLifecycle::~DeferLifecycle() {
    // Only the outermost deferral releases the calls: with two nested, the inner one takes the
    // depth from 2 to 1 and nothing runs.
    if (--scene_.deferDepth_ == 0) {
        scene_.endDeferral();
    }
}

void Scene::endDeferral() {
    // Batches, not one pass: an onCreate that copies a template opens and closes a deferral of
    // its own, which runs its copies' calls and must not drop the rest of this batch.
    while (!deferred_.empty()) {
        std::vector<Ref<Component>> batch;
        batch.swap(deferred_);
        for (const Ref<Component>& entry : batch) {
            if (Component* c = entry.get()) {
                refresh(*c);
            }
        }
    }
}

void Scene::registerComponent(Component& component) {
    component.creationOrder_ = ++nextCreationOrder;
    components_.push_back(&component);
    if (deferDepth_ > 0) {
        deferred_.emplace_back(&component);
        return;
    }
    refresh(component);
}

// Brings one component in line with its enabled flag and its object's activity; calling it again
// without a change makes no lifecycle call. For example, a disabled component on an active object
// gets onCreate but no onEnable; enabling it later finds created_ set and goes straight to
// onEnable.
void Scene::refresh(Component& c) {
    if (c.destroyed_ || tearingDown_) {
        return;
    }
    const bool objectActive = c.object_->activeInHierarchy();
    if (!c.created_) {
        // Stays uncreated until a later refresh, from endDeferral or from the object's activation.
        if (deferDepth_ > 0 || !objectActive) {
            return;
        }
        c.created_ = true;
        c.onCreate();
        if (c.destroyed_) {
            return;
        }
    }
    // Activity is read again because onCreate may have switched the object or the component off.
    const bool want = c.enabled_ && c.object_->activeInHierarchy();
    if (want && !c.active_) {
        // Set before onEnable, so a nested refresh from inside that call sees the change as done
        // and doesn't repeat it.
        c.active_ = true;
        // started_ keeps onStart to one call per component, and startQueued_ prevents a second
        // entry when it is switched off and on before runStarts.
        if (!c.started_ && !c.startQueued_) {
            c.startQueued_ = true;
            startQueue_.emplace_back(&c);
        }
        c.onEnable();
    } else if (!want && c.active_) {
        c.active_ = false;
        c.onDisable();
    }
    // Depends on the object, not on enabled_: disabling just the component doesn't stop its
    // routines here.
    if (!c.object_->activeInHierarchy()) {
        engine_->routines().stopOwnedBy(c);
    }
}

void Scene::runStarts() {
    // Starts queued by an onStart wait for the next call. With 3 entries and one more added on the
    // way, n stays 3, the first 3 are erased and the new one remains.
    const size_t n = startQueue_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = startQueue_[i].get();
        if (c == nullptr) {
            continue;
        }
        // A component inactive at this point loses its entry but not its start: started_ is still
        // false, so the next enabling queues it again.
        c->startQueued_ = false;
        if (c->active_ && !c->started_) {
            c->started_ = true;
            c->onStart();
        }
    }
    startQueue_.erase(startQueue_.begin(), startQueue_.begin() + static_cast<std::ptrdiff_t>(n));
}

// Components added during a phase are beyond n and join from the next frame (after their
// onStart), so a phase never sees a half-initialised component.
void Scene::runPhysicsSteps() {
    const size_t n = components_.size();
    // Indexed because a step may add components and make the vector reallocate.
    for (size_t i = 0; i < n; ++i) {
        Component* c = components_[i];
        if (c->active_ && c->started_) {
            c->onPhysicsStep();
        }
    }
}

void Scene::runFrameSteps() {
    const size_t n = components_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = components_[i];
        if (c->active_ && c->started_) {
            c->onFrame();
        }
    }
}

void Scene::runLateFrameSteps() {
    const size_t n = components_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = components_[i];
        if (c->active_ && c->started_) {
            c->onLateFrame();
        }
    }
}

// Ends a component without freeing it; flushDestroys or the destructor does that later. One that
// never got onCreate gets no onDestroy either.
void Scene::retireComponent(Component& c) {
    if (c.destroyed_) {
        return;
    }
    if (c.active_) {
        c.active_ = false;
        c.onDisable();
    }
    engine_->routines().stopOwnedBy(c);
    // Set before onDestroy, so a nested retire returns at once and refresh ignores the component.
    c.destroyed_ = true;
    if (c.created_) {
        c.onDestroy();
    }
}

void Scene::collectSubtree(SceneObject& object, std::vector<SceneObject*>& out) {
    out.push_back(&object);
    for (Transform* child : object.transform().children()) {
        collectSubtree(child->sceneObject(), out);
    }
}

void Scene::destroyNow(SceneObject& object) {
    std::vector<SceneObject*> subtree;
    collectSubtree(object, subtree);
    // Marking comes before any call, so lookups made from onDisable no longer find the dying
    // objects, and flushDestroys skips a child queued separately from its parent.
    for (SceneObject* o : subtree) {
        o->marked_ = true;
    }
    // As if deactivated first, then destroyed: every onDisable before any onDestroy.
    for (SceneObject* o : subtree) {
        for (size_t i = 0; i < o->components_.size(); ++i) {
            Component& c = *o->components_[i];
            if (c.active_) {
                c.active_ = false;
                c.onDisable();
            }
        }
    }
    for (SceneObject* o : subtree) {
        for (size_t i = 0; i < o->components_.size(); ++i) {
            retireComponent(*o->components_[i]);
        }
    }
    // Only the top leaves its parent; links inside the subtree die with it.
    object.transform().detachFromParent();
}

void Scene::flushDestroys() {
    // A destroy call may queue more destroys; keep going until none are left.
    while (!destroyObjects_.empty() || !destroyComponents_.empty()) {
        bool objectsDied = false;
        // The size is read each round, so objects queued by these calls are handled in this same
        // loop. Those queued by the component loop below arrive after the clear and take another
        // turn of the outer loop.
        for (size_t i = 0; i < destroyObjects_.size(); ++i) {
            SceneObject* o = destroyObjects_[i].get();
            if (o != nullptr && !o->marked_) {
                destroyNow(*o);
                objectsDied = true;
            }
        }
        destroyObjects_.clear();
        for (size_t i = 0; i < destroyComponents_.size(); ++i) {
            if (Component* c = destroyComponents_[i].get()) {
                // Does nothing for a component already retired with its object, whose memory is
                // still held at this point.
                retireComponent(*c);
            }
        }
        destroyComponents_.clear();

        // Pointers are dropped before their owners free the components. Marked objects are passed
        // over next because they are freed whole.
        std::erase_if(components_, [](const Component* c) { return c->destroyed_; });
        for (const auto& object : objects_) {
            if (!object->marked_) {
                object->removeDestroyedComponents();
            }
        }
        if (objectsDied) {
            std::erase_if(objects_,
                          [](const std::unique_ptr<SceneObject>& o) { return o->marked_; });
        }
    }
}

void Scene::moveTree(SceneObject& root, Scene& target) {
    std::vector<SceneObject*> subtree;
    collectSubtree(root, subtree);
    for (SceneObject* o : subtree) {
        // Borrowed as a membership flag, so one pass over objects_ moves the subtree in creation
        // order; it is cleared again as each object moves.
        o->marked_ = true;
        o->scene_ = &target;
    }
    for (auto& object : objects_) {
        if (object->marked_) {
            object->marked_ = false;
            target.objects_.push_back(std::move(object));
        }
    }
    std::erase_if(objects_, [](const std::unique_ptr<SceneObject>& o) { return o == nullptr; });
    for (Component*& c : components_) {
        // True for the moved components because scene_ was switched above.
        if (&c->object_->scene() == &target) {
            target.components_.push_back(c);
            // The flag travels with the component and bars refresh from queuing it again, so
            // without this entry the target would never call its onStart.
            if (c->startQueued_) {
                target.startQueue_.emplace_back(c);
            }
            c = nullptr;
        }
    }
    std::erase(components_, nullptr);
}

}  // namespace engine
