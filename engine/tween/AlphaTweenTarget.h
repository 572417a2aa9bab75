#pragma once

#include "engine/core/Handle.h"

namespace engine {

// Something with an opacity a tween may fade (a UI image). Liveness works as for
// TextTweenTarget: the id is read when the tween is made and checked before every write.
class AlphaTweenTarget {
  public:
    virtual ~AlphaTweenTarget() = default;

    virtual float tweenAlpha() const = 0;
    virtual void setTweenAlpha(float alpha) = 0;
    virtual HandleId tweenTargetId() const = 0;
};

}  // namespace engine
