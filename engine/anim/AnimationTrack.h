#pragma once

#include <cstdint>
#include <string>

#include "engine/core/InlineFunction.h"
#include "engine/math/Curve.h"

namespace engine {

class SceneObject;

// What one track of a clip writes on its target.
enum class AnimatedProperty : uint8_t {
    LocalPositionX,
    LocalPositionY,
    LocalPositionZ,
    LocalScaleX,
    LocalScaleY,
    LocalScaleZ,
    LocalEulerX,  // degrees
    LocalEulerY,
    LocalEulerZ,
    Active,  // the object is active while the curve reads above 0.5
    Custom,  // the track's setter receives the value
};

// One animated value: a curve of the clip's time (seconds) applied to one property of the object
// at `path` below the animated object ("" is the animated object itself; "a/b" walks children
// by name). Custom tracks let scene code key properties this library does not know, such as an
// image's alpha, without the animation code depending on the ui layer.
struct AnimationTrack {
    using Setter = InlineFunction<void(SceneObject&, float)>;

    std::string path;
    AnimatedProperty property = AnimatedProperty::LocalPositionX;
    Curve curve;
    Setter setter;  // only for AnimatedProperty::Custom
};

}  // namespace engine
