#pragma once

#include <cstdint>
#include <memory>

namespace engine {

class AudioClip;

// One playback channel of a backend; 0 is "none".
using VoiceId = uint32_t;

// What the engine needs of a sound output. Voices are channels that play one clip at a time;
// sources create a few and reuse them. All calls come from the main thread, through
// AudioSystem, the one place a backend is installed.
class AudioBackend {
  public:
    virtual ~AudioBackend() = default;

    virtual VoiceId createVoice() = 0;
    virtual void destroyVoice(VoiceId voice) = 0;
    // Plays `clip` from its start on `voice`, replacing what it played. `pitch` scales the
    // playback rate (and so shortens or stretches the sound).
    virtual void play(VoiceId voice, std::shared_ptr<const AudioClip> clip, bool loop,
                      float pitch) = 0;
    virtual void stop(VoiceId voice) = 0;
    // The voice's own gain (the source's volume, 0 when the source is muted), 0..1.
    virtual void setVolume(VoiceId voice, float gain) = 0;
    // Gain applied to every voice on top of its own: the global volume, 0 when muted.
    virtual void setMasterGain(float gain) = 0;
    virtual bool isPlaying(VoiceId voice) const = 0;
    // Called once per frame with the real (unscaled) time that passed, in seconds.
    virtual void advance(float /*unscaledDelta*/) {}
};

}  // namespace engine
