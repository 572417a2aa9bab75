#pragma once

#include <memory>

#include "engine/math/Rect.h"
#include "engine/render/Texture.h"
#include "engine/tween/AlphaTweenTarget.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiShape.h"

namespace engine {

// A sprite (or a plain coloured rectangle when there is none) on a canvas. A Filled image
// shows only the fraction fillAmount of itself: a bar growing from one edge (Horizontal,
// Vertical) or a pie growing around the centre (Radial360). Fading tweens drive its alpha.
class Image : public Graphic, public AlphaTweenTarget {
  public:
    enum class Type { Simple, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    // fillOrigin values: Horizontal 0 left, 1 right; Vertical 0 bottom, 1 top;
    // Radial360 0 bottom, 1 right, 2 top, 3 left (where the pie starts).
    static constexpr int kOriginLeft = 0;
    static constexpr int kOriginRight = 1;
    static constexpr int kOriginBottom = 0;
    static constexpr int kOriginTop = 1;

    std::shared_ptr<Texture> sprite;  // shared with whoever else shows it; may be empty
    UiShape shape;                    // without a sprite: the shape drawn (a rect by default)
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    bool fillClockwise = true;  // Radial360 only

    float fillAmount() const { return fillAmount_; }
    // Clamped to 0..1.
    void setFillAmount(float amount);
    float alpha() const { return color.a; }
    void setAlpha(float alpha) { color.a = alpha; }

    // The part of `local` (the element's rect) a Horizontal or Vertical fill shows; the whole
    // rect for other types.
    Rect filledRect(const Rect& local) const;

    float tweenAlpha() const override { return color.a; }
    void setTweenAlpha(float alpha) override { color.a = alpha; }
    HandleId tweenTargetId() const override { return handleId(); }

  private:
    float fillAmount_ = 1.0f;
};

}  // namespace engine
