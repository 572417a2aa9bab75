/*
 * Looks up the RectTransform on every call and keeps no pointer to it.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* Graphic::rectTransform() const {
    return sceneObject().component<RectTransform>();
}

}  // namespace engine
