/*
 * Builds a clip track by track and folds a player's growing play time into the clip's own range.
 */
#include "engine/anim/AnimationClip.h"

#include <utility>

#include "engine/math/MathUtil.h"

namespace engine {

AnimationTrack& AnimationClip::addTrack(std::string_view path, AnimatedProperty property,
                                        Curve curve) {
    // The returned reference points into tracks, so adding another track may invalidate it.
    AnimationTrack& track = tracks.emplace_back();
    track.path.assign(path);
    track.property = property;
    track.curve = std::move(curve);
    if (track.curve.keyCount() > 0) {
        const float last = track.curve.key(track.curve.keyCount() - 1).time;
        length = last > length ? last : length;
    }
    return track;
}

AnimationTrack& AnimationClip::addCustomTrack(std::string_view path, Curve curve,
                                              AnimationTrack::Setter setter) {
    AnimationTrack& track = addTrack(path, AnimatedProperty::Custom, std::move(curve));
    track.setter = std::move(setter);
    return track;
}

// With a length of 2, a play time of 5 reads at 2 for Once and at 1 for Loop, while PingPong at 3
// is on its way back, at 1. A zero length returns 0 before the wrap functions see it.
float AnimationClip::localTime(float playTime) const {
    if (length <= 0.0f || playTime <= 0.0f) {
        return 0.0f;
    }
    switch (wrapMode) {
        case WrapMode::Once:
            return playTime < length ? playTime : length;
        case WrapMode::Loop:
            return repeat(playTime, length);
        case WrapMode::PingPong:
            return pingPong(playTime, length);
    }
    return 0.0f;
}

}  // namespace engine
