#pragma once

#include <cstdint>
#include <memory>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace engine {

class AudioBackend;

// Plays clips on its object through the live AudioSystem. A source that is not active and
// enabled stays silent whatever asks it to play (the sound setting switches sources off), and
// going inactive stops it. isPlaying covers play() and the one-shots, and turns false once the
// clip's length has passed in real time, unless it loops. Volume and mute may be changed at
// any time; they reach the playing voices by the end of the frame.
class AudioSource : public Component {
  public:
    static constexpr int kMaxOneShots = 6;

    AudioSource() = default;
    // A copy (a template copy) is configured like the original and plays nothing yet.
    AudioSource(const AudioSource& other);
    ~AudioSource() override;

    std::shared_ptr<const AudioClip> clip;
    float volume = 1.0f;  // 0..1
    float pitch = 1.0f;   // playback rate; read when a play starts
    bool loop = false;
    bool playOnEnable = true;
    bool mute = false;

    // Plays `clip` from its start, replacing what play() started before.
    void play();
    // Plays `oneShot` once beside whatever plays, at volume × `volumeScale`. With all
    // kMaxOneShots channels busy the oldest one-shot is cut.
    void playOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale = 1.0f);
    void stop();
    bool isPlaying() const;

    void onEnable() override;
    void onDisable() override;
    void onLateFrame() override;

  private:
    struct Voice {
        VoiceId id = 0;
        float scale = 1.0f;  // one-shot volume scale
        uint64_t startedAt = 0;
    };

    AudioBackend* liveBackend() const;
    bool voice(Voice& v);
    float gainFor(const Voice& v) const;
    void applyGains();

    Voice main_;
    Voice oneShots_[kMaxOneShots];
    uint64_t generation_ = 0;  // AudioSystem generation the voices belong to
    uint64_t playSerial_ = 0;
    float appliedVolume_ = 1.0f;
    bool appliedMute_ = false;
};

}  // namespace engine
