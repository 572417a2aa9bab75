/*
 * Queues lines and boxes in static lists, shared by all callers, that take new shapes only while
 * the overlay is enabled.
 */
#include "engine/render/DebugOverlay.h"

namespace engine {

void DebugOverlay::setEnabled(bool enabled) {
    enabled_ = enabled;
    // Switching off also drops the shapes already queued, so none linger for the renderer.
    if (!enabled) {
        clear();
    }
}

void DebugOverlay::line(const Vector3& from, const Vector3& to, Color color) {
    if (!enabled_) {
        return;
    }
    lines_.push_back({from, to, color});
}

void DebugOverlay::wireBox(const Vector3& center, const Vector3& size, Color color,
                           const Quaternion& rotation) {
    if (!enabled_) {
        return;
    }
    // False marks it as unfilled; both kinds of box share one list.
    boxes_.push_back({center, rotation, size, color, false});
}

void DebugOverlay::solidBox(const Vector3& center, const Vector3& size, Color color,
                            const Quaternion& rotation) {
    if (!enabled_) {
        return;
    }
    boxes_.push_back({center, rotation, size, color, true});
}

void DebugOverlay::clear() {
    lines_.clear();
    boxes_.clear();
}

}  // namespace engine
