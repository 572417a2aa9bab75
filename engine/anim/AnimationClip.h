#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationTrack.h"

namespace engine {

enum class WrapMode : uint8_t {
    Once,      // holds the last keys once the end is reached
    Loop,      // starts over at the end
    PingPong,  // runs back and forth
};

// A named set of tracks with a length and a wrap mode. Clips are shared assets: players hold
// them through std::shared_ptr<const AnimationClip> and keep their own play time, so one clip
// can drive any number of objects at once.
class AnimationClip {
  public:
    AnimationClip() = default;
    AnimationClip(std::string_view clipName, WrapMode wrap) : name(clipName), wrapMode(wrap) {}

    // Adds a track and stretches the length to cover its last key.
    AnimationTrack& addTrack(std::string_view path, AnimatedProperty property, Curve curve);
    AnimationTrack& addCustomTrack(std::string_view path, Curve curve,
                                   AnimationTrack::Setter setter);

    // Play time (seconds since the start, any value >= 0) to the time inside the clip at which
    // the tracks are sampled, following the wrap mode.
    float localTime(float playTime) const;
    // Whether a player at `playTime` has run past the end and stops (only Once clips end).
    bool endsAt(float playTime) const { return wrapMode == WrapMode::Once && playTime >= length; }

    std::string name;
    WrapMode wrapMode = WrapMode::Once;
    float length = 0.0f;  // seconds
    std::vector<AnimationTrack> tracks;
};

}  // namespace engine
