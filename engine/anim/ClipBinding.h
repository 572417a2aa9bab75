#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"

namespace engine {

class AnimationClip;
class SceneObject;

// A clip resolved against one animated object: which transform each track writes. Resolving
// looks the paths up by name once (on play); sampling then only evaluates curves and writes
// values, so a warm player allocates nothing. A target destroyed meanwhile is skipped.
class ClipBinding {
  public:
    // Resolves `clip`'s tracks below `root`. Paths that name no object are skipped (and
    // logged once per bind).
    void bind(const AnimationClip& clip, SceneObject& root);
    void clear();
    bool boundTo(const AnimationClip& clip) const { return clip_ == &clip; }

    // Writes every track's value at `clipTime` (seconds inside the clip). Components a clip does
    // not key keep their current values.
    void sample(float clipTime);

  private:
    struct Target {
        Ref<Transform> transform;
        Vector3 position;
        Vector3 scale;
        Vector3 euler;
        bool keysPosition = false;
        bool keysScale = false;
        bool keysEuler = false;
        bool keysWholeEuler = false;  // all three angles keyed: no read-back of the rotation
    };

    int targetFor(Transform& transform);

    const AnimationClip* clip_ = nullptr;
    std::vector<Target> targets_;
    std::vector<int> trackTargets_;  // per track: index into targets_, -1 when unresolved
};

}  // namespace engine
