#pragma once

#include <cstdint>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/FrameSystem.h"

namespace engine {

// The sound side of the frame: the one place the audio backend is installed, and the clock of
// its voices (advanced in beginFrame by the frame's unscaled delta, so a sound's length is
// real time whatever the time scale). Until a backend is set it runs a NullAudioBackend.
// One system is live at a time; audio sources find it through current().
//
// The global volume and mute sit on top of every source's own volume: the player's sound
// switch, the app losing focus. They are kept across systems (and before any exists).
class AudioSystem : public FrameSystem {
  public:
    AudioSystem();
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    static AudioSystem* current();

    // Not owned; it must outlive the system (or be replaced first). Voices made on the old
    // backend are dropped: sources make new ones on their next play.
    void setBackend(AudioBackend& backend);
    AudioBackend& backend() { return *backend_; }
    // Changes whenever the backend does; sources compare it to tell whether their voices live.
    uint64_t generation() const { return generation_; }

    static void setGlobalVolume(float volume);
    static float globalVolume();
    static void setGlobalMute(bool muted);
    static bool globalMute();

    void beginFrame() override;

  private:
    void applyMasterGain();

    NullAudioBackend fallback_;
    AudioBackend* backend_;
    uint64_t generation_;
};

}  // namespace engine
