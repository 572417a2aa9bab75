#include "engine/audio/OpenAlAudioBackend.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <cstdlib>
#include <utility>
#ifndef __EMSCRIPTEN__
#include <dlfcn.h>
#endif

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
ALCdevice* asDevice(void* p) {
    return static_cast<ALCdevice*>(p);
}
ALCcontext* asContext(void* p) {
    return static_cast<ALCcontext*>(p);
}
constexpr float kMinPitch = 0.01f;

#ifndef __EMSCRIPTEN__
// ALSA's error printer, replaced: on a machine without a sound card it prints a dozen lines
// about its configuration before OpenAL gives up, and all they mean is said once in our log.
void ignoreAlsaError(const char* /*file*/, int /*line*/, const char* /*function*/, int /*error*/,
                     const char* /*format*/, ...) {}
#endif

// Quiets OpenAL's and ALSA's own messages for the run, unless someone asked OpenAL for them
// (ALSOFT_LOGLEVEL set), who then gets both.
void quietLibraryLogs() {
    if (std::getenv("ALSOFT_LOGLEVEL") != nullptr) {
        return;
    }
    // Read by OpenAL when its first device is opened.
    setenv("ALSOFT_LOGLEVEL", "0", 0);
#ifndef __EMSCRIPTEN__
    // OpenAL loads ALSA itself, at run time; loading it first here (it then stays loaded for
    // the process) lets the printer be replaced before ALSA has anything to say. An OpenAL
    // that plays through something else finds no ALSA and leaves nothing to quiet.
    using ErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetErrorHandler = int (*)(ErrorHandler);
    void* alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL);
    if (alsa == nullptr) {
        return;
    }
    auto set = reinterpret_cast<SetErrorHandler>(dlsym(alsa, "snd_lib_error_set_handler"));
    if (set != nullptr) {
        set(&ignoreAlsaError);
    }
#endif
}
}  // namespace

OpenAlAudioBackend::OpenAlAudioBackend() {
    quietLibraryLogs();
    ALCdevice* device = alcOpenDevice(nullptr);
    if (device == nullptr) {
        Log::warning("no audio device; sound is off for this run");
        return;
    }
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (context == nullptr || alcMakeContextCurrent(context) == ALC_FALSE) {
        Log::warning("the audio device gave no context; sound is off for this run");
        if (context != nullptr) {
            alcDestroyContext(context);
        }
        alcCloseDevice(device);
        return;
    }
    device_ = device;
    context_ = context;
}

OpenAlAudioBackend::~OpenAlAudioBackend() {
    if (context_ == nullptr) {
        return;
    }
    for (const Buffer& b : buffers_) {
        ALuint name = b.name;
        alDeleteBuffers(1, &name);
    }
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(asContext(context_));
    alcCloseDevice(asDevice(device_));
}

VoiceId OpenAlAudioBackend::createVoice() {
    if (!hasDevice()) {
        return fallback_.createVoice();
    }
    ALuint source = 0;
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR) {
        Log::warning("OpenAL could not make another source");
        return 0;
    }
    return source;
}

void OpenAlAudioBackend::destroyVoice(VoiceId voice) {
    if (!hasDevice()) {
        fallback_.destroyVoice(voice);
        return;
    }
    ALuint source = voice;
    alSourceStop(source);
    alDeleteSources(1, &source);
}

uint32_t OpenAlAudioBackend::bufferFor(const std::shared_ptr<const AudioClip>& clip) {
    for (const Buffer& b : buffers_) {
        if (b.address == clip.get() && !b.clip.expired()) {
            return b.name;
        }
    }
    releaseExpiredBuffers();
    ALuint name = 0;
    alGenBuffers(1, &name);
    clip->toInt16(scratch_);
    alBufferData(name, AL_FORMAT_MONO16, scratch_.data(),
                 static_cast<ALsizei>(scratch_.size() * sizeof(int16_t)), clip->sampleRate());
    buffers_.push_back(Buffer{clip, clip.get(), name});
    return name;
}

void OpenAlAudioBackend::releaseExpiredBuffers() {
    // A buffer still queued on a source cannot be deleted; those stay until the next pass.
    std::erase_if(buffers_, [](const Buffer& b) {
        if (!b.clip.expired()) {
            return false;
        }
        ALuint name = b.name;
        alGetError();
        alDeleteBuffers(1, &name);
        return alGetError() == AL_NO_ERROR;
    });
}

void OpenAlAudioBackend::play(VoiceId voice, std::shared_ptr<const AudioClip> clip, bool loop,
                              float pitch) {
    if (!hasDevice()) {
        fallback_.play(voice, std::move(clip), loop, pitch);
        return;
    }
    if (clip == nullptr || voice == 0) {
        return;
    }
    const ALuint source = voice;
    alSourceStop(source);
    alSourcei(source, AL_BUFFER, static_cast<ALint>(bufferFor(clip)));
    alSourcei(source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    alSourcef(source, AL_PITCH, pitch > kMinPitch ? pitch : kMinPitch);
    // Game sounds are not positioned: every source sits on the listener.
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
    alSourcePlay(source);
}

void OpenAlAudioBackend::stop(VoiceId voice) {
    if (!hasDevice()) {
        fallback_.stop(voice);
        return;
    }
    alSourceStop(voice);
}

void OpenAlAudioBackend::setVolume(VoiceId voice, float gain) {
    if (!hasDevice()) {
        fallback_.setVolume(voice, gain);
        return;
    }
    alSourcef(voice, AL_GAIN, gain);
}

void OpenAlAudioBackend::setMasterGain(float gain) {
    if (!hasDevice()) {
        fallback_.setMasterGain(gain);
        return;
    }
    alListenerf(AL_GAIN, gain);
}

bool OpenAlAudioBackend::isPlaying(VoiceId voice) const {
    if (!hasDevice()) {
        return fallback_.isPlaying(voice);
    }
    ALint state = AL_STOPPED;
    alGetSourcei(voice, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

void OpenAlAudioBackend::advance(float unscaledDelta) {
    if (!hasDevice()) {
        fallback_.advance(unscaledDelta);
    }
}

}  // namespace engine
