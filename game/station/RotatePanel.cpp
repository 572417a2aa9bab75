/*
 * Eases the panel toward the angle TimeController publishes in SunRotateTime, closing part of the
 * gap each frame.
 */
#include "game/station/RotatePanel.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/MathUtil.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "game/station/TimeController.h"

namespace {

// The panel faces straight up when the sun stands at 90 degrees.
constexpr float kTiltOffset = 90.0f;

}  // namespace

void RotatePanel::onFrame() {
    const TimeController* clock = TimeController::Instance.get();
    engine::SceneObject* panelObject = RotatingObj.get();
    if (clock == nullptr || panelObject == nullptr || !clock->IsDay()) {
        return;
    }
    engine::Transform& panel = panelObject->transform();
    const engine::Vector3 angles = panel.localEulerAngles();
    // A sun angle of 45 gives a tilt of -45.
    const engine::Quaternion target =
        engine::Quaternion::euler(clock->SunRotateTime - kTiltOffset, angles.y, angles.z);
    // A frame of 0.02 seconds closes 2 percent of the gap; the clamp stops a frame longer than one
    // second from overshooting.
    const float k = engine::clamp(engine::Time::delta(), 0.0f, 1.0f);
    panel.setLocalRotation(engine::Quaternion::slerp(panel.localRotation(), target, k));
}
