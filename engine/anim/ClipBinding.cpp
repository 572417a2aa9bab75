/*
 * Turns the tracks of an animation clip into writes on live transforms. Binding resolves each
 * track to an entry in a list of targets and notes which vectors the clip keys there; sampling
 * then reads the current vectors, lays the curve values over them and writes each vector back
 * once. The target indices run parallel to the clip's tracks, so both must keep the same order.
 * The clip is held by plain pointer and must outlive the binding or be cleared first.
 */
#include "engine/anim/ClipBinding.h"

#include <string>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace engine {

namespace {

// This and the two tests below need the X, Y and Z enumerators of a group to be consecutive.
bool isPosition(AnimatedProperty p) {
    return p >= AnimatedProperty::LocalPositionX && p <= AnimatedProperty::LocalPositionZ;
}
bool isScale(AnimatedProperty p) {
    return p >= AnimatedProperty::LocalScaleX && p <= AnimatedProperty::LocalScaleZ;
}
bool isEuler(AnimatedProperty p) {
    return p >= AnimatedProperty::LocalEulerX && p <= AnimatedProperty::LocalEulerZ;
}
// 0, 1, 2 for the x, y, z member of a vector-valued property.
int axisOf(AnimatedProperty p) {
    // Holds only while each group starts a multiple of three after LocalPositionX: an offset of 4
    // gives 4 % 3 = 1, the y axis.
    return (static_cast<int>(p) - static_cast<int>(AnimatedProperty::LocalPositionX)) % 3;
}
void setAxis(Vector3& v, int axis, float value) {
    if (axis == 0) {
        v.x = value;
    } else if (axis == 1) {
        v.y = value;
    } else {
        v.z = value;
    }
}

}  // namespace

void ClipBinding::clear() {
    clip_ = nullptr;
    targets_.clear();
    trackTargets_.clear();
}

// Tracks on one transform must share a target: with two, each would write back a whole vector and
// the later would undo the axes set by the earlier.
int ClipBinding::targetFor(Transform& transform) {
    for (size_t i = 0; i < targets_.size(); ++i) {
        if (targets_[i].transform.get() == &transform) {
            return static_cast<int>(i);
        }
    }
    targets_.push_back(Target{});
    targets_.back().transform = &transform;
    return static_cast<int>(targets_.size() - 1);
}

void ClipBinding::bind(const AnimationClip& clip, SceneObject& root) {
    clear();
    clip_ = &clip;
    trackTargets_.reserve(clip.tracks.size());
    bool warned = false;
    for (const AnimationTrack& track : clip.tracks) {
        Transform* transform =
            track.path.empty() ? &root.transform() : root.transform().find(track.path);
        if (transform == nullptr) {
            if (!warned) {
                Log::warning("animation clip '" + clip.name + "' names no object '" + track.path +
                             "' below '" + root.name() + "'");
                warned = true;
            }
            // Keeps trackTargets_ aligned with clip.tracks even for a track that is skipped.
            trackTargets_.push_back(-1);
            continue;
        }
        const int index = targetFor(*transform);
        // This reference is good only until the next targetFor call, which may grow targets_ and
        // move its elements.
        Target& target = targets_[static_cast<size_t>(index)];
        target.keysPosition = target.keysPosition || isPosition(track.property);
        target.keysScale = target.keysScale || isScale(track.property);
        target.keysEuler = target.keysEuler || isEuler(track.property);
        trackTargets_.push_back(index);
    }
    // A rotation keyed on all three axes is written without reading the current one back, so
    // the keyed angles survive exactly (a read-back through the quaternion may flip them).
    for (Target& target : targets_) {
        bool axes[3] = {false, false, false};
        for (size_t i = 0; i < clip.tracks.size(); ++i) {
            if (trackTargets_[i] >= 0 &&
                &targets_[static_cast<size_t>(trackTargets_[i])] == &target &&
                isEuler(clip.tracks[i].property)) {
                axes[axisOf(clip.tracks[i].property)] = true;
            }
        }
        target.keysWholeEuler = axes[0] && axes[1] && axes[2];
    }
}

void ClipBinding::sample(float clipTime) {
    if (clip_ == nullptr) {
        return;
    }
    // Unkeyed axes need their present value: a clip keying only y to 2 on position (5, 1, 3) must
    // write (5, 2, 3).
    for (Target& target : targets_) {
        Transform* t = target.transform.get();
        if (t == nullptr) {
            continue;
        }
        if (target.keysPosition) {
            target.position = t->localPosition();
        }
        if (target.keysScale) {
            target.scale = t->localScale();
        }
        if (target.keysEuler && !target.keysWholeEuler) {
            target.euler = t->localEulerAngles();
        }
    }
    const std::vector<AnimationTrack>& tracks = clip_->tracks;
    for (size_t i = 0; i < tracks.size() && i < trackTargets_.size(); ++i) {
        if (trackTargets_[i] < 0) {
            continue;
        }
        Target& target = targets_[static_cast<size_t>(trackTargets_[i])];
        Transform* t = target.transform.get();
        // Tested again for each track, since a setter run earlier in this loop may have destroyed
        // the object.
        if (t == nullptr) {
            continue;
        }
        const AnimationTrack& track = tracks[i];
        const float value = track.curve.evaluate(clipTime);
        if (isPosition(track.property)) {
            setAxis(target.position, axisOf(track.property), value);
        } else if (isScale(track.property)) {
            setAxis(target.scale, axisOf(track.property), value);
        } else if (isEuler(track.property)) {
            setAxis(target.euler, axisOf(track.property), value);
        } else if (track.property == AnimatedProperty::Active) {
            // Exactly 0.5 counts as inactive.
            const bool active = value > 0.5f;
            if (t->sceneObject().activeSelf() != active) {
                t->sceneObject().setActive(active);
            }
        } else if (track.setter) {
            track.setter(t->sceneObject(), value);
        }
    }
    // Writing after all curves are evaluated sets each vector once, not once per axis.
    for (Target& target : targets_) {
        Transform* t = target.transform.get();
        if (t == nullptr) {
            continue;
        }
        if (target.keysPosition) {
            t->setLocalPosition(target.position);
        }
        if (target.keysScale) {
            t->setLocalScale(target.scale);
        }
        if (target.keysEuler) {
            t->setLocalEulerAngles(target.euler);
        }
    }
}

}  // namespace engine
