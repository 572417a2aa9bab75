#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Material.h"

// The sun disc in the sky: shown from sunrise, it climbs to its morning place and brightens
// from 9:00, rests over midday, sinks to its evening place and darkens from 16:00, and is
// hidden and put back at its origin at sunset. It moves one unit per real second, two while
// the player taps. Must not sit on the disc itself, which it hides at night.
class SunMovement : public engine::Component {
  public:
    // Where the disc heads in the morning and in the afternoon (local x and y; z is kept).
    static constexpr float kMorningX = -18.0f;
    static constexpr float kMorningY = 5.0f;
    static constexpr float kEveningX = -36.0f;
    static constexpr float kEveningY = 0.0f;

    engine::Ref<engine::SceneObject> Sun;
    // The disc's two materials, shared with its renderers.
    std::shared_ptr<engine::Material> SunMat;
    std::shared_ptr<engine::Material> SunMat1;
    engine::Color SunColorBright;
    engine::Color SunColor1Bright;
    engine::Color SunColorDark;
    engine::Color SunColor1Dark;

    void onStart() override;
    void onFrame() override;

  private:
    // Each material's colour moves the share k of the way to its target.
    void Tint(engine::Color target, engine::Color target1, float k);
    void MoveTowards(float x, float y, float maxStep);
};
