/*
 * Reaches the scene and the engine's routine scheduler through the owning object, so the accessors
 * and routine calls need an attached component, while setEnabled also works before that.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

namespace engine {

namespace {
// The action is taken by value, so the coroutine frame owns it through the wait; an empty one is
// skipped.
Routine delayedCall(double seconds, Callback action) {
    co_await waitSeconds(seconds);
    if (action) {
        action();
    }
}
}  // namespace

Component::Component(const Component& other) : Tracked(), enabled_(other.enabled_) {}

Component::~Component() = default;

Transform& Component::transform() const {
    return object_->transform();
}

Scene& Component::scene() const {
    return object_->scene();
}

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) {
        return;
    }
    enabled_ = enabled;
    // Without an object there is no scene to tell, and the flag is just kept.
    if (object_ != nullptr) {
        object_->scene().refresh(*this);
    }
}

RoutineId Component::startRoutine(Routine routine) {
    return scene().engine().routines().start(std::move(routine), *this);
}

void Component::stopRoutine(RoutineId id) {
    scene().engine().routines().stop(id);
}

void Component::stopAllRoutines() {
    scene().engine().routines().stopOwnedBy(*this);
}

// The wait is an ordinary routine, started with this owner and name so that cancelInvoke and
// isInvoking can look it up by both.
RoutineId Component::invokeAfter(std::string_view name, double seconds, Callback action) {
    return scene().engine().routines().start(delayedCall(seconds, std::move(action)), *this, name);
}

void Component::cancelInvoke(std::string_view name) {
    scene().engine().routines().stopNamed(*this, name);
}

bool Component::isInvoking(std::string_view name) const {
    return scene().engine().routines().hasNamed(*this, name);
}

}  // namespace engine
