/*
 * Plays sounds for one component on voices of the current audio backend: one voice for the main
 * clip and a fixed set for one-shots. Voices are created on first use and then reused. Their ids
 * mean something only within one audio system generation, so starting a sound first renews stale
 * ids, while stopping, querying and gain changes ignore them. Volume and mute are plain fields,
 * compared late in the frame with the values last applied.
 */
#include "engine/audio/AudioSource.h"

#include <utility>

#include "engine/audio/AudioSystem.h"
#include "engine/math/MathUtil.h"

namespace engine {

// Voices, generation and serial keep their defaults; sharing ids would let two sources control and
// destroy the same voice.
AudioSource::AudioSource(const AudioSource& other)
    : Component(other),
      clip(other.clip),
      volume(other.volume),
      pitch(other.pitch),
      loop(other.loop),
      playOnEnable(other.playOnEnable),
      mute(other.mute) {}

AudioSource::~AudioSource() {
    AudioBackend* backend = liveBackend();
    if (backend == nullptr) {
        return;
    }
    if (main_.id != 0) {
        backend->destroyVoice(main_.id);
    }
    for (Voice& v : oneShots_) {
        if (v.id != 0) {
            backend->destroyVoice(v.id);
        }
    }
}

// Null also when the backend has changed since the voices were made, as an old id could name a
// different voice there.
AudioBackend* AudioSource::liveBackend() const {
    AudioSystem* system = AudioSystem::current();
    if (system == nullptr || system->generation() != generation_) {
        return nullptr;
    }
    return &system->backend();
}

// Makes sure `v` names a voice of the live backend; false when there is no audio system.
bool AudioSource::voice(Voice& v) {
    AudioSystem* system = AudioSystem::current();
    if (system == nullptr) {
        return false;
    }
    if (system->generation() != generation_) {
        // Voices of a backend that is gone: forget them, the new backend knows nothing of them.
        main_ = Voice{};
        for (Voice& old : oneShots_) {
            old = Voice{};
        }
        // All slots share this one generation, so every id had to be dropped above, not just that
        // of `v`.
        generation_ = system->generation();
    }
    if (v.id == 0) {
        v.id = system->backend().createVoice();
    }
    return v.id != 0;
}

float AudioSource::gainFor(const Voice& v) const {
    // Clamped after multiplying: volume 0.8 at scale 2 gives 1, not 1.6.
    return mute ? 0.0f : clamp01(volume * v.scale);
}

void AudioSource::play() {
    // voice() comes last because it may create a voice, which a silent source should not cost.
    if (!isActiveAndEnabled() || clip == nullptr || !voice(main_)) {
        return;
    }
    AudioBackend& backend = AudioSystem::current()->backend();
    main_.startedAt = ++playSerial_;
    // The gain goes first, so the clip does not start at the voice's previous level.
    backend.setVolume(main_.id, gainFor(main_));
    backend.play(main_.id, clip, loop, pitch);
    appliedVolume_ = volume;
    appliedMute_ = mute;
}

void AudioSource::playOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale) {
    if (!isActiveAndEnabled() || oneShot == nullptr) {
        return;
    }
    AudioSystem* system = AudioSystem::current();
    if (system == nullptr) {
        return;
    }
    // A free channel if there is one, else the one that started first.
    Voice* chosen = &oneShots_[0];
    for (Voice& v : oneShots_) {
        // A stale or missing id counts as free; voice() below gives that slot a new one.
        const bool busy =
            liveBackend() != nullptr && v.id != 0 && system->backend().isPlaying(v.id);
        if (!busy) {
            chosen = &v;
            break;
        }
        // With every slot busy and serials 7, 3 and 5 among them, the slot holding 3 goes before
        // the other two.
        if (v.startedAt < chosen->startedAt) {
            chosen = &v;
        }
    }
    if (!voice(*chosen)) {
        return;
    }
    // Set only after voice(), which may have reset the whole slot.
    chosen->scale = volumeScale;
    chosen->startedAt = ++playSerial_;
    system->backend().setVolume(chosen->id, gainFor(*chosen));
    system->backend().play(chosen->id, std::move(oneShot), false, pitch);
}

void AudioSource::stop() {
    AudioBackend* backend = liveBackend();
    if (backend == nullptr) {
        return;
    }
    // Voices are silenced but kept, ready for the next play.
    if (main_.id != 0) {
        backend->stop(main_.id);
    }
    for (Voice& v : oneShots_) {
        if (v.id != 0) {
            backend->stop(v.id);
        }
    }
}

bool AudioSource::isPlaying() const {
    AudioBackend* backend = liveBackend();
    if (backend == nullptr) {
        return false;
    }
    if (main_.id != 0 && backend->isPlaying(main_.id)) {
        return true;
    }
    for (const Voice& v : oneShots_) {
        if (v.id != 0 && backend->isPlaying(v.id)) {
            return true;
        }
    }
    return false;
}

void AudioSource::applyGains() {
    AudioBackend* backend = liveBackend();
    // Recorded even without a backend, so onLateFrame does not retry every frame; a later play
    // sets its own gain.
    appliedVolume_ = volume;
    appliedMute_ = mute;
    if (backend == nullptr) {
        return;
    }
    if (main_.id != 0) {
        backend->setVolume(main_.id, gainFor(main_));
    }
    for (Voice& v : oneShots_) {
        if (v.id != 0) {
            backend->setVolume(v.id, gainFor(v));
        }
    }
}

void AudioSource::onEnable() {
    if (playOnEnable) {
        play();
    }
}

void AudioSource::onDisable() {
    stop();
}

void AudioSource::onLateFrame() {
    if (volume != appliedVolume_ || mute != appliedMute_) {
        applyGains();
    }
}

}  // namespace engine
