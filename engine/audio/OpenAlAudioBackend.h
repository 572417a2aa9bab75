#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/NullAudioBackend.h"

namespace engine {

// Sound through OpenAL (the native build; the web build's OpenAL emulation takes the same
// calls). A voice is an OpenAL source; each clip is uploaded once as a 16-bit mono buffer and
// kept while the clip lives. Without an audio device (a server, a container) it logs once
// and keeps time like NullAudioBackend, so the game runs the same either way.
class OpenAlAudioBackend : public AudioBackend {
  public:
    OpenAlAudioBackend();
    ~OpenAlAudioBackend() override;
    OpenAlAudioBackend(const OpenAlAudioBackend&) = delete;
    OpenAlAudioBackend& operator=(const OpenAlAudioBackend&) = delete;

    bool hasDevice() const { return context_ != nullptr; }

    VoiceId createVoice() override;
    void destroyVoice(VoiceId voice) override;
    void play(VoiceId voice, std::shared_ptr<const AudioClip> clip, bool loop,
              float pitch) override;
    void stop(VoiceId voice) override;
    void setVolume(VoiceId voice, float gain) override;
    void setMasterGain(float gain) override;
    bool isPlaying(VoiceId voice) const override;
    void advance(float unscaledDelta) override;

  private:
    struct Buffer {
        std::weak_ptr<const AudioClip> clip;
        const AudioClip* address = nullptr;
        uint32_t name = 0;
    };
    uint32_t bufferFor(const std::shared_ptr<const AudioClip>& clip);
    void releaseExpiredBuffers();

    void* device_ = nullptr;   // ALCdevice*
    void* context_ = nullptr;  // ALCcontext*
    NullAudioBackend fallback_;
    std::vector<Buffer> buffers_;
    std::vector<int16_t> scratch_;
};

}  // namespace engine
