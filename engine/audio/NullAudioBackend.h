#pragma once

#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

// Plays nothing but keeps time: a voice is playing from play() until its clip's length (over
// the pitch) has passed in unscaled time, or for ever when looping. Headless runs and tests
// use it so that isPlaying answers as it would with sound.
class NullAudioBackend : public AudioBackend {
  public:
    NullAudioBackend() { voices_.reserve(64); }

    VoiceId createVoice() override;
    void destroyVoice(VoiceId voice) override;
    void play(VoiceId voice, std::shared_ptr<const AudioClip> clip, bool loop,
              float pitch) override;
    void stop(VoiceId voice) override;
    void setVolume(VoiceId voice, float gain) override;
    void setMasterGain(float gain) override { masterGain_ = gain; }
    bool isPlaying(VoiceId voice) const override;
    void advance(float unscaledDelta) override;

    // For tests: what a listener would hear of the voice (its gain times the master gain),
    // and how many plays were started in total.
    float effectiveGain(VoiceId voice) const;
    // The loudest effective gain among the voices playing `clip`; 0 when none plays it.
    float audibleGain(const AudioClip& clip) const;
    int playingCount() const;
    float masterGain() const { return masterGain_; }
    int playCount() const { return playCount_; }
    const AudioClip* clipOf(VoiceId voice) const;
    int liveVoiceCount() const;

  private:
    struct Voice {
        std::shared_ptr<const AudioClip> clip;
        double remaining = 0.0;  // seconds of unscaled time
        float gain = 1.0f;
        bool live = false;
        bool playing = false;
        bool loop = false;
    };
    Voice* find(VoiceId voice);
    const Voice* find(VoiceId voice) const;

    std::vector<Voice> voices_;  // VoiceId n is voices_[n - 1]
    float masterGain_ = 1.0f;
    int playCount_ = 0;
};

}  // namespace engine
