#pragma once

#include <cstdint>

namespace engine {

// How an Image without a sprite is drawn: a distance-field shape in the UI shader, anti-
// aliased over one screen pixel. Sizes are canvas units (they scale with the canvas).
struct UiShape {
    enum class Kind : uint8_t { Rect, RoundedBox, Circle, Ring, Icon };
    // Icons drawn as distance fields inside the image's rect, in its colour.
    enum class Icon : uint8_t {
        Coin,
        Panel,
        Battery,
        Income,
        Settings,
        Sound,
        Vibration,
        Lock,
        Hand
    };

    Kind kind = Kind::Rect;
    Icon icon = Icon::Coin;
    float radius = 0.0f;  // RoundedBox corners; Ring thickness
    float depth = 0.0f;   // a darker lip this far below the face: a button standing up
    float shadow = 0.0f;  // a soft drop shadow this wide under the shape
};

}  // namespace engine
