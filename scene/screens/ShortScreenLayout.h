#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace scene {

// Moves a few elements of a screen when its canvas is short: a phone held sideways scales the
// UI by its short side (the canvas is then about 720 units tall instead of 1280 or more), and
// what stands apart on a tall screen would meet there. Each place holds the element's spot on
// a short canvas; the spot it was built with comes back when the canvas is tall again (the
// phone turned upright). A place `fromTop` is the distance of the element's centre below the
// canvas's top edge, for an element whose parent sits at the canvas's centre (a popping
// holder); otherwise it is the element's anchored position.
class ShortScreenLayout : public engine::Component {
  public:
    // Canvas units: a canvas shorter than this is short.
    static constexpr float kShortHeight = 1100.0f;

    struct Place {
        engine::Ref<engine::RectTransform> element;
        engine::Vector2 position;
        bool fromTop = false;
    };

    engine::Ref<engine::Canvas> canvas;
    std::vector<Place> places;

    void onStart() override;
    void onLateFrame() override;

  private:
    std::vector<engine::Vector2> tallPositions_;  // as built, kept on the first frame
    float laidOutHeight_ = -1.0f;
};

}  // namespace scene
