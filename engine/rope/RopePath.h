#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector3.h"

namespace engine {

class Rope;

// The smoothed line of the Rope on the same object: a Catmull-Rom curve through the
// particles, sampled `smoothing` times per segment, in the rope object's local space (so a
// caller turns a point into world space with the object's transform). Rebuilt lazily the
// first time it is read after the rope stepped.
class RopePath : public Component {
  public:
    int smoothing = 4;  // samples per rope segment; 1 gives the particles themselves

    RopePath() = default;
    RopePath(const RopePath& other);

    // The point at normalised arc length mu (0 the first particle, 1 the last; clamped).
    Vector3 pointAt(float mu);
    // The unit direction of the path at mu, toward the last particle.
    Vector3 tangentAt(float mu);
    Vector3 worldPointAt(float mu);
    // The smoothed path's length in the object's local units.
    float length();
    const std::vector<Vector3>& points();
    // Cumulative arc length at each point; the last entry is length().
    const std::vector<float>& arcLengths();
    Rope* rope();

    void rebuild();
    void onEnable() override;

  private:
    void refresh();
    // The segment holding arc length s and the fraction along it.
    size_t locate(float s, float& fraction) const;

    Ref<Rope> rope_;
    std::vector<Vector3> local_;
    std::vector<Vector3> points_;
    std::vector<float> arc_;
    uint32_t builtVersion_ = 0;
    bool built_ = false;
};

}  // namespace engine
