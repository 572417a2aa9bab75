#include "engine/input/InputSystem.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"

namespace engine {

InputSystem::InputSystem(InputBackend& backend) : backend_(&backend) {
    pending_.reserve(256);
    Input::reset();
    Input::setCapabilities(backend.touchSupported(), backend.mousePresent());
}

InputSystem::~InputSystem() {
    Input::reset();
}

void InputSystem::beginFrame() {
    Input::setCapabilities(backend_->touchSupported(), backend_->mousePresent());
    Input::beginFrame();
    backend_->collectEvents(pending_);
    // The engine's real-time clock, not the wall clock: a test stepping exact deltas gets
    // exact touch times.
    const double now = Time::unscaledTime();
    size_t used = 0;
    while (used < pending_.size() && Input::apply(pending_[used], now)) {
        ++used;
    }
    pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(used));
    Input::endEvents();
}

}  // namespace engine
