/*
 * Turns the process-wide volume and mute into one master gain and sends it to the installed
 * backend whenever a system is built, its backend changes, or either setting changes while a
 * system is live.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/MathUtil.h"

namespace engine {

namespace {
AudioSystem* gCurrent = nullptr;
uint64_t gLastGeneration = 0;
float gGlobalVolume = 1.0f;
bool gGlobalMute = false;
}  // namespace

AudioSystem::AudioSystem() : backend_(&fallback_), generation_(++gLastGeneration) {
    if (gCurrent != nullptr) {
        Log::warning("a second audio system replaces the live one");
    }
    gCurrent = this;
    applyMasterGain();
}

AudioSystem::~AudioSystem() {
    // A replaced system destroyed later must not unregister its successor.
    if (gCurrent == this) {
        gCurrent = nullptr;
    }
}

AudioSystem* AudioSystem::current() {
    return gCurrent;
}

void AudioSystem::setBackend(AudioBackend& backend) {
    backend_ = &backend;
    // One counter serves all systems, so a number that a source stored under an earlier system or
    // backend does not come up again.
    generation_ = ++gLastGeneration;
    applyMasterGain();
}

void AudioSystem::setGlobalVolume(float volume) {
    gGlobalVolume = clamp01(volume);
    if (gCurrent != nullptr) {
        gCurrent->applyMasterGain();
    }
}

float AudioSystem::globalVolume() {
    return gGlobalVolume;
}

void AudioSystem::setGlobalMute(bool muted) {
    gGlobalMute = muted;
    if (gCurrent != nullptr) {
        gCurrent->applyMasterGain();
    }
}

bool AudioSystem::globalMute() {
    return gGlobalMute;
}

void AudioSystem::applyMasterGain() {
    // Mute leaves the volume stored: 0.4 goes out as 0 while muted, then as 0.4 again.
    backend_->setMasterGain(gGlobalMute ? 0.0f : gGlobalVolume);
}

void AudioSystem::beginFrame() {
    backend_->advance(Time::unscaledDelta());
}

}  // namespace engine
