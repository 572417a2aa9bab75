/*
 * Each late frame moves the label over its world point, then sets its alpha from the time counted
 * since the component was last enabled.
 */
#include "scene/behaviours/PopUpLabel.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/ui/ScreenSpace.h"

namespace scene {

void PopUpLabel::onLateFrame() {
    engine::RectTransform* target = rect.get();
    engine::Label* text = label.get();
    const engine::Camera* camera = engine::Camera::main();
    if (target == nullptr || text == nullptr || camera == nullptr) {
        return;
    }
    elapsed_ += engine::Time::delta();
    const bool inFront =
        engine::ScreenSpace::placeOverWorldPoint(*target, *camera, transform().position() + offset);
    // With fadeSeconds at 1, 0.25 s gives alpha 0.75; a zero or negative fadeSeconds hides the
    // text at once instead of dividing by zero.
    const float life =
        fadeSeconds > 0.0f ? std::clamp(1.0f - elapsed_ / fadeSeconds, 0.0f, 1.0f) : 0.0f;
    text->color.a = inFront ? life : 0.0f;
}

}  // namespace scene
