#pragma once

#include <limits>

#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"

namespace engine {

struct Bounds;

// The part of the screen that boxes and points projected onto it can cover, kept as one
// rectangle: where the glow's source drew something, so the composite leaves the rest of the
// frame alone. Conservative: anything reaching to or behind the eye covers all of it.
class ScreenArea {
  public:
    // A rectangle of pixels: x0, y0 included, x1, y1 not; empty when x1 <= x0 or y1 <= y0.
    struct Pixels {
        int x0 = 0;
        int y0 = 0;
        int x1 = 0;
        int y1 = 0;
        bool isEmpty() const { return x1 <= x0 || y1 <= y0; }
    };

    void clear();
    void coverAll();
    // The box `local` under toClip (a view-projection times a model matrix).
    void add(const Matrix4x4& toClip, const Bounds& local);
    void add(const Matrix4x4& toClip, Vector3 point);
    bool isEmpty() const { return !all_ && (x1_ < x0_ || y1_ < y0_); }

    // On a width x height screen, grown by `margin` pixels on every side and held to it.
    Pixels pixels(int width, int height, int margin) const;

  private:
    void addClip(float x, float y, float w);

    // Normalised device coordinates of what was added: nothing when x1_ < x0_.
    float x0_ = std::numeric_limits<float>::max();
    float y0_ = std::numeric_limits<float>::max();
    float x1_ = -std::numeric_limits<float>::max();
    float y1_ = -std::numeric_limits<float>::max();
    bool all_ = false;
};

}  // namespace engine
