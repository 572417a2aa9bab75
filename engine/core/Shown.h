#pragma once

#include "engine/core/SceneObject.h"

namespace engine {

// Whether `object` is there and on screen as far as the scene goes: active itself and under
// every parent. Screens and scripts ask it of objects they may not have (a dialog not yet
// built, a reference gone stale), so none counts as not shown.
inline bool shown(const SceneObject* object) {
    return object != nullptr && object->activeInHierarchy();
}

}  // namespace engine
