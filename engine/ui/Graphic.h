#pragma once

#include "engine/core/Component.h"
#include "engine/math/Color.h"

namespace engine {

class RectTransform;

// Something a canvas draws in its object's RectTransform: the base of labels and images.
// The drawn colour is `color` times `tint`; `color` belongs to game code and tweens, `tint` to
// whatever shows a state (a button's pressed and disabled looks), so neither overwrites the
// other.
class Graphic : public Component {
  public:
    Color color = Color::white();
    Color tint = Color::white();
    // Whether pointer events stop here (and count as being over the UI).
    bool raycastTarget = true;

    Color drawColor() const { return color * tint; }
    // The RectTransform on the same object, or nullptr (then it is neither drawn nor hit).
    RectTransform* rectTransform() const;
};

}  // namespace engine
