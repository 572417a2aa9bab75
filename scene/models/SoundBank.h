#pragma once

#include <memory>

#include "engine/audio/AudioClip.h"

namespace scene {

// The game's sounds, synthesised the first time a scene is built and shared by every build
// after: a soft music loop, the button click, level complete and fail jingles, the pay-zone
// chime and three coin blips.
class SoundBank {
  public:
    SoundBank();
    SoundBank(const SoundBank&) = default;

    std::shared_ptr<const engine::AudioClip> music;
    std::shared_ptr<const engine::AudioClip> click;
    std::shared_ptr<const engine::AudioClip> complete;
    std::shared_ptr<const engine::AudioClip> fail;
    std::shared_ptr<const engine::AudioClip> upgrade;
    std::shared_ptr<const engine::AudioClip> coin[3];

  private:
    struct Synthesise {};
    explicit SoundBank(Synthesise);
    static const SoundBank& synthesised();
};

}  // namespace scene
