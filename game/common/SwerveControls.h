#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/input/Touch.h"
#include "engine/math/Vector3.h"

// The settings and steps of a sideways swerve mover: the pointer's horizontal travel, scaled
// by `sensitivity`, moves `toDrag` along x within [minMove, maxMove]. Nothing drives its
// steps, so placed in a scene it has no effect; they stay for content that wires one up.
class SwerveControls : public engine::Component {
  public:
    // Scene configuration.
    engine::Ref<engine::Transform> toDrag;
    float sensitivity = 0.0f;
    float minMove = 0.0f;  // world x
    float maxMove = 0.0f;  // world x
    // Never assigned, so its position delta stays 0.
    engine::Touch _touch{};
    float previousX = 0.0f;  // the last normalised pointer x

  private:
    friend class SwerveControlsTestAccess;

    // The mouse position shifted by half the screen and then scaled to -0.5..0.5 per screen;
    // the halves are whole pixels. z is the mouse's own z.
    engine::Vector3 GetNormalizedScreenPosition() const;
    void UpdateInput();
    void SwerveComtrols(engine::Vector3 position, engine::Transform& current);
};
