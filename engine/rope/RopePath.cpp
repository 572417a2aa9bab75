/*
 * Turns the rope's world-space particles into a smooth local-space polyline and answers queries by
 * distance along it. Reads go through refresh(), which rebuilds when the rope's version differs
 * from the one last built. rebuild() fills points_ and the parallel running lengths arc_; locate()
 * then searches arc_ to turn a distance into a span and a fraction.
 */
#include "engine/rope/RopePath.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Matrix4x4.h"
#include "engine/rope/Rope.h"

namespace engine {

namespace {
// Passes through p1 at t = 0 and p2 at t = 1; p0 and p3 only shape the slopes there.
Vector3 catmullRom(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, float t) {
    const float t2 = t * t;
    const float t3 = t2 * t;
    return 0.5f * ((2.0f * p1) + (p2 - p0) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                   (3.0f * p1 - p0 - 3.0f * p2 + p3) * t3);
}
}  // namespace

// Only the setting is copied: the rope handle and the buffers start empty, so a copy finds the
// rope on its own object.
RopePath::RopePath(const RopePath& other) : Component(other), smoothing(other.smoothing) {}

void RopePath::onEnable() {
    rope_ = sceneObject().component<Rope>();
    built_ = false;
}

Rope* RopePath::rope() {
    if (!rope_) {
        rope_ = sceneObject().component<Rope>();
    }
    return rope_.get();
}

void RopePath::refresh() {
    Rope* r = rope();
    if (r == nullptr) {
        return;
    }
    if (!built_ || builtVersion_ != r->version()) {
        rebuild();
    }
}

void RopePath::rebuild() {
    points_.clear();
    arc_.clear();
    Rope* r = rope();
    built_ = true;
    if (r == nullptr || r->positions().empty()) {
        return;
    }
    builtVersion_ = r->version();
    const Transform& t = transform();
    const Matrix4x4 toLocal = Matrix4x4::trs(t.position(), t.rotation(), t.lossyScale()).inverse();
    const std::vector<Vector3>& world = r->positions();
    // At least one particle from here on, which the final push_back of local_[n - 1] relies on.
    local_.resize(world.size());
    for (size_t i = 0; i < world.size(); ++i) {
        local_[i] = toLocal.multiplyPoint3x4(world[i]);
    }
    const size_t n = local_.size();
    const int samples = std::max(smoothing, 1);
    for (size_t i = 0; i + 1 < n; ++i) {
        // Mirrored ghost points at the ends keep the curve from bending there.
        const Vector3 p0 = i > 0 ? local_[i - 1] : 2.0f * local_[0] - local_[1];
        const Vector3 p3 = i + 2 < n ? local_[i + 2] : 2.0f * local_[n - 1] - local_[n - 2];
        // u stops short of 1 because the next segment's first sample is that same particle. 20
        // particles at smoothing 4 give 19 * 4 + 1 = 77 points, the last one added after the
        // loops.
        for (int s = 0; s < samples; ++s) {
            const float u = static_cast<float>(s) / static_cast<float>(samples);
            points_.push_back(catmullRom(p0, local_[i], local_[i + 1], p3, u));
        }
    }
    points_.push_back(local_[n - 1]);
    float total = 0.0f;
    arc_.push_back(0.0f);
    for (size_t i = 1; i < points_.size(); ++i) {
        total += Vector3::distance(points_[i - 1], points_[i]);
        arc_.push_back(total);
    }
}

// Needs at least two entries in arc_, or size() - 2 wraps; callers check the point count first.
// With arc_ {0, 1, 3}, s = 1 gives span 1 at fraction 0, and s = 3 is held to span 1 at fraction
// 1.
size_t RopePath::locate(float s, float& fraction) const {
    const auto above = std::upper_bound(arc_.begin(), arc_.end(), s);
    size_t i = above == arc_.begin() ? 0 : static_cast<size_t>(above - arc_.begin()) - 1;
    i = std::min(i, arc_.size() - 2);
    const float span = arc_[i + 1] - arc_[i];
    fraction = span > 0.0f ? clamp01((s - arc_[i]) / span) : 0.0f;
    return i;
}

Vector3 RopePath::pointAt(float mu) {
    refresh();
    if (points_.empty()) {
        return Vector3::zero();
    }
    if (points_.size() == 1) {
        return points_[0];
    }
    float fraction = 0.0f;
    // Scaling by the total length makes equal steps of mu cover equal distances, however unevenly
    // the samples are spaced.
    const size_t i = locate(clamp01(mu) * arc_.back(), fraction);
    return Vector3::lerpUnclamped(points_[i], points_[i + 1], fraction);
}

Vector3 RopePath::tangentAt(float mu) {
    refresh();
    if (points_.size() < 2) {
        return Vector3::forward();
    }
    float fraction = 0.0f;
    const size_t i = locate(clamp01(mu) * arc_.back(), fraction);
    // The direction of the straight span between two samples, so it is constant within a span and
    // changes at the samples.
    return (points_[i + 1] - points_[i]).normalized();
}

Vector3 RopePath::worldPointAt(float mu) {
    return transform().transformPoint(pointAt(mu));
}

float RopePath::length() {
    refresh();
    return arc_.empty() ? 0.0f : arc_.back();
}

const std::vector<Vector3>& RopePath::points() {
    refresh();
    return points_;
}

const std::vector<float>& RopePath::arcLengths() {
    refresh();
    return arc_;
}

}  // namespace engine
