#pragma once

#include "engine/core/Handle.h"
#include "engine/math/Color.h"

namespace engine {

// Something with a colour a tween may change (a material's main colour). Liveness works as
// for TextTweenTarget: the id is read when the tween is made and checked before every write.
class ColorTweenTarget {
  public:
    virtual ~ColorTweenTarget() = default;

    virtual Color tweenColor() const = 0;
    virtual void setTweenColor(Color color) = 0;
    virtual HandleId tweenTargetId() const = 0;
};

}  // namespace engine
