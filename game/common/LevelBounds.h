#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "game/common/Limits.h"

// The playable box of a level, given by six border markers: clamps positions into it, draws
// random ground positions inside it and converts between a normalised drawing position and
// the box's middle plane. A missing marker reads as 0 on its axis.
class LevelBounds : public engine::Component {
  public:
    // Markers whose bounding box the debug overlay outlines and whose centre GetCenterPos
    // gives.
    std::vector<engine::Ref<engine::Transform>> limiters;
    Limits allLimits;
    // Colour of the overlay outline.
    engine::Color colrMain = engine::Color::green();

    // Centre of the bounding box of the live limiters; zero when there are none.
    engine::Vector3 GetCenterPos();
    // currentPos clamped into the box, each axis on its own.
    engine::Vector3 GivePosition(engine::Vector3 currentPos);
    // Uniform on the ground (height 0) inside the box, borders included; x is drawn first,
    // from the game's shared random source.
    engine::Vector3 GetRandomPos();
    // A drawing position (x along the depth, back to forward; y along the height, down to up,
    // both 0..1 inside the box) placed on the plane halfway between left and right.
    engine::Vector3 GiveWorldPos(engine::Vector2 drawPosition);
    // The inverse: (0, height fraction, depth fraction) of the object inside the box. An axis
    // on which the box is flat gives 0 instead of a division by zero; no object gives zero.
    engine::Vector3 provideLocalCoordinates(const engine::Transform* thisTransform);

    // Outlines the limiters' box in the debug overlay; does nothing while it is off.
    void DrawOverlay();
    void onLateFrame() override;

  private:
    struct Box {
        float left = 0.0f;
        float right = 0.0f;
        float back = 0.0f;
        float forward = 0.0f;
        float down = 0.0f;
        float up = 0.0f;
    };
    Box readBorders() const;

    engine::Vector3 GetCenterPoint(const std::vector<engine::Ref<engine::Transform>>& targetsMain);
    engine::Vector3 GetGreatestDistance(
        const std::vector<engine::Ref<engine::Transform>>& targetsMain);
};
