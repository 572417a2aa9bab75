#include "engine/render/ScreenArea.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Bounds.h"

namespace engine {

namespace {
// Nearer the eye's plane than this (in clip w) a point's place on the screen is taken as
// anywhere: its projection runs off to infinity.
constexpr float kNearestW = 1e-4f;
}  // namespace

void ScreenArea::clear() {
    *this = ScreenArea{};
}

void ScreenArea::coverAll() {
    all_ = true;
}

void ScreenArea::addClip(float x, float y, float w) {
    if (w <= kNearestW) {
        all_ = true;
        return;
    }
    const float nx = x / w;
    const float ny = y / w;
    x0_ = std::min(x0_, nx);
    y0_ = std::min(y0_, ny);
    x1_ = std::max(x1_, nx);
    y1_ = std::max(y1_, ny);
}

void ScreenArea::add(const Matrix4x4& toClip, Vector3 p) {
    if (all_) {
        return;
    }
    const auto row = [&](int r) {
        return toClip.at(r, 0) * p.x + toClip.at(r, 1) * p.y + toClip.at(r, 2) * p.z +
               toClip.at(r, 3);
    };
    addClip(row(0), row(1), row(3));
}

void ScreenArea::add(const Matrix4x4& toClip, const Bounds& local) {
    const Vector3 lo = local.min();
    const Vector3 hi = local.max();
    for (int corner = 0; corner < 8 && !all_; ++corner) {
        add(toClip, Vector3{(corner & 1) != 0 ? hi.x : lo.x, (corner & 2) != 0 ? hi.y : lo.y,
                            (corner & 4) != 0 ? hi.z : lo.z});
    }
}

ScreenArea::Pixels ScreenArea::pixels(int width, int height, int margin) const {
    if (all_) {
        return {0, 0, width, height};
    }
    if (isEmpty()) {
        return {};
    }
    // Far outside the screen the float would not fit an int: clamp in floats first.
    const auto toPixel = [margin](float ndc, int size, float grow) {
        const float p = (std::clamp(ndc, -2.0f, 2.0f) * 0.5f + 0.5f) * static_cast<float>(size) +
                        grow * static_cast<float>(margin);
        return std::clamp(static_cast<int>(grow < 0.0f ? std::floor(p) : std::ceil(p)), 0, size);
    };
    return {toPixel(x0_, width, -1.0f), toPixel(y0_, height, -1.0f), toPixel(x1_, width, 1.0f),
            toPixel(y1_, height, 1.0f)};
}

}  // namespace engine
