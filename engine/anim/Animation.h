#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/ClipBinding.h"
#include "engine/core/Component.h"

namespace engine {

// The simple clip player: a list of named clips, one of them playing at a time. It samples
// the playing clip on every late frame step in scaled time, after the frame steps, so a play()
// made during a frame step shows in that same frame. A Once clip stops at its end with its
// last keys applied; Loop and PingPong clips run until stopped. Leaving the active hierarchy
// stops the clip where it is.
class Animation : public Component {
  public:
    // Adds a clip; the first one added becomes the default clip.
    void addClip(std::shared_ptr<const AnimationClip> clip);
    const AnimationClip* clip() const { return defaultClip_.get(); }
    const AnimationClip* clipNamed(std::string_view name) const;
    void setDefaultClip(std::string_view name);
    size_t clipCount() const { return clips_.size(); }

    // Plays the default clip (or the clip named) from its start, applying its first keys at
    // once. Returns false when there is no such clip.
    bool play();
    bool play(std::string_view name);
    // Stops where it is; the pose stays as last sampled.
    void stop();
    bool isPlaying() const { return playing_ != nullptr; }
    bool isPlaying(std::string_view name) const;
    // Whether a clip that ends by itself (Once) is under way: a screen whose pops and fly-ins
    // are all done has settled, while a looping clip never settles.
    bool isPlayingToAnEnd() const {
        return playing_ != nullptr && playing_->wrapMode == WrapMode::Once;
    }
    // Seconds since the playing clip started (scaled time).
    float time() const { return time_; }

    // Plays the default clip each time the component becomes active.
    bool playOnEnable = false;

    void onEnable() override;
    void onDisable() override;
    void onLateFrame() override;
    void onCopied(const CopyMap&) override;

  private:
    bool start(const AnimationClip& clip);

    std::vector<std::shared_ptr<const AnimationClip>> clips_;
    std::shared_ptr<const AnimationClip> defaultClip_;
    const AnimationClip* playing_ = nullptr;
    ClipBinding binding_;
    float time_ = 0.0f;
    uint64_t startFrame_ = 0;
};

}  // namespace engine
