/*
 * Clamps the fill amount and cuts a rectangle to match; radial fills keep the whole rectangle.
 */
#include "engine/ui/Image.h"

#include "engine/math/MathUtil.h"

namespace engine {

void Image::setFillAmount(float amount) {
    fillAmount_ = clamp01(amount);
}

Rect Image::filledRect(const Rect& local) const {
    if (type != Type::Filled || fillMethod == FillMethod::Radial360) {
        return local;
    }
    Rect r = local;
    if (fillMethod == FillMethod::Horizontal) {
        r.width = local.width * fillAmount_;
        if (fillOrigin == kOriginRight) {
            // Keeps the right edge fixed: 200 wide at 0.25 leaves 50, so x moves by 150.
            r.x = local.xMax() - r.width;
        }
        return r;
    }
    r.height = local.height * fillAmount_;
    if (fillOrigin == kOriginTop) {
        r.y = local.yMax() - r.height;
    }
    return r;
}

}  // namespace engine
