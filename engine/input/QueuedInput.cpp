#include "engine/input/QueuedInput.h"

namespace engine {

QueuedInput::QueuedInput(bool touchSupported, bool mousePresent)
    : touchSupported_(touchSupported), mousePresent_(mousePresent) {
    // A frame rarely sees more than a handful of events; a burst grows this once.
    queue_.reserve(64);
}

void QueuedInput::collectEvents(std::vector<InputEvent>& out) {
    out.insert(out.end(), queue_.begin(), queue_.end());
    queue_.clear();
}

void QueuedInput::setCapabilities(bool touchSupported, bool mousePresent) {
    touchSupported_ = touchSupported;
    mousePresent_ = mousePresent;
}

}  // namespace engine
