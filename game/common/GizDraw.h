#pragma once

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

// Marks its object in the debug overlay with a box: filled, then outlined, in `cl`.
class GizDraw : public engine::Component {
  public:
    engine::Color cl = engine::Color::white();
    // Half the box's size in the object's local units (scaled with the object).
    engine::Vector3 halfExtents{1.0f, 1.0f, 1.0f};
    // Box centre in the object's local space.
    engine::Vector3 center{0.0f, 0.0f, 0.0f};

    // Adds the box to the debug overlay; does nothing while the overlay is off.
    void DrawOverlay();
    void onLateFrame() override;
};
