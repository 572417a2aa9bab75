/*
 * Plays one clip at a time on a scene object: start() binds the clip, writes its first pose and
 * notes the frame, then onLateFrame() moves the clock and samples until a Once clip ends or
 * something stops it. A null playing_ means idle; otherwise it points at a clip kept alive by
 * clips_, which only grows.
 */
#include "engine/anim/Animation.h"

#include <utility>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace engine {

void Animation::addClip(std::shared_ptr<const AnimationClip> clip) {
    if (clip == nullptr) {
        return;
    }
    if (defaultClip_ == nullptr) {
        defaultClip_ = clip;
    }
    clips_.push_back(std::move(clip));
}

const AnimationClip* Animation::clipNamed(std::string_view name) const {
    for (const auto& clip : clips_) {
        if (clip->name == name) {
            return clip.get();
        }
    }
    return nullptr;
}

void Animation::setDefaultClip(std::string_view name) {
    for (const auto& clip : clips_) {
        if (clip->name == name) {
            defaultClip_ = clip;
            return;
        }
    }
}

bool Animation::play() {
    return defaultClip_ != nullptr && start(*defaultClip_);
}

bool Animation::play(std::string_view name) {
    const AnimationClip* clip = clipNamed(name);
    return clip != nullptr && start(*clip);
}

bool Animation::start(const AnimationClip& clip) {
    if (!binding_.boundTo(clip)) {
        binding_.bind(clip, sceneObject());
    }
    playing_ = &clip;
    time_ = 0.0f;
    startFrame_ = Time::frameCount();
    binding_.sample(0.0f);
    return true;
}

void Animation::stop() {
    playing_ = nullptr;
}

bool Animation::isPlaying(std::string_view name) const {
    return playing_ != nullptr && playing_->name == name;
}

void Animation::onEnable() {
    if (playOnEnable) {
        play();
    }
}

void Animation::onDisable() {
    // Only the play state: the binding may be mid-sample (a clip that hides its own object).
    playing_ = nullptr;
}

void Animation::onLateFrame() {
    // The pose at time 0 was already written by start() in this frame, so the clock waits for the
    // next one; adding the delta now would skip the clip's opening moment.
    if (playing_ == nullptr || startFrame_ == Time::frameCount()) {
        return;
    }
    time_ += Time::delta();
    const AnimationClip& clip = *playing_;
    const bool ended = clip.endsAt(time_);
    binding_.sample(clip.localTime(time_));
    // Sampling can disable this component or start another clip, so playing_ is compared again and
    // only the clip that ended is cleared.
    if (ended && playing_ == &clip) {
        playing_ = nullptr;
    }
}

void Animation::onCopied(const CopyMap&) {
    // The copy's clips must write the copy's objects; the next play() binds them.
    binding_.clear();
    playing_ = nullptr;
}

}  // namespace engine
