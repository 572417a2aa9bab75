/*
 * Simulates playback with bookkeeping alone: play() sets a countdown in a voice slot, advance()
 * runs it down and clears the playing flag at its end, and the queries read the same slots. Calls
 * that take a voice id go through find(), so an unknown or destroyed id is ignored or answers
 * false, 0 or null. Time passes only in advance(), which must be called each frame for sounds to
 * end.
 */
#include "engine/audio/NullAudioBackend.h"

#include <utility>

#include "engine/audio/AudioClip.h"

namespace engine {

namespace {
// Pitch 0 would make a sound last for ever; the floor keeps it finite, like real backends.
constexpr float kMinPitch = 0.01f;
}  // namespace

VoiceId NullAudioBackend::createVoice() {
    // Freed slots are reused before the vector grows: with voices 1 to 3 and 2 destroyed, the next
    // id is 2 again. An id therefore holds only until its voice is destroyed.
    for (size_t i = 0; i < voices_.size(); ++i) {
        if (!voices_[i].live) {
            voices_[i] = Voice{};
            voices_[i].live = true;
            return static_cast<VoiceId>(i + 1);
        }
    }
    voices_.push_back(Voice{});
    voices_.back().live = true;
    return static_cast<VoiceId>(voices_.size());
}

NullAudioBackend::Voice* NullAudioBackend::find(VoiceId voice) {
    if (voice == 0 || voice > voices_.size() || !voices_[voice - 1].live) {
        return nullptr;
    }
    return &voices_[voice - 1];
}

const NullAudioBackend::Voice* NullAudioBackend::find(VoiceId voice) const {
    if (voice == 0 || voice > voices_.size() || !voices_[voice - 1].live) {
        return nullptr;
    }
    return &voices_[voice - 1];
}

void NullAudioBackend::destroyVoice(VoiceId voice) {
    if (Voice* v = find(voice)) {
        *v = Voice{};
    }
}

void NullAudioBackend::play(VoiceId voice, std::shared_ptr<const AudioClip> clip, bool loop,
                            float pitch) {
    Voice* v = find(voice);
    if (v == nullptr || clip == nullptr) {
        return;
    }
    const float rate = pitch > kMinPitch ? pitch : kMinPitch;
    // The length is read before the clip is moved away below. A 3 s clip at pitch 1.5 lasts 2 s.
    v->remaining = static_cast<double>(clip->length()) / rate;
    v->clip = std::move(clip);
    v->loop = loop;
    // A clip of zero length does not start, even looped, yet still counts as a play.
    v->playing = v->remaining > 0.0;
    ++playCount_;
}

void NullAudioBackend::stop(VoiceId voice) {
    if (Voice* v = find(voice)) {
        v->playing = false;
    }
}

void NullAudioBackend::setVolume(VoiceId voice, float gain) {
    if (Voice* v = find(voice)) {
        v->gain = gain;
    }
}

bool NullAudioBackend::isPlaying(VoiceId voice) const {
    const Voice* v = find(voice);
    return v != nullptr && v->playing;
}

void NullAudioBackend::advance(float unscaledDelta) {
    for (Voice& v : voices_) {
        // Looping voices keep their countdown untouched and so run until stopped, replayed or
        // destroyed.
        if (!v.playing || v.loop) {
            continue;
        }
        v.remaining -= unscaledDelta;
        // A hair of tolerance: n frames of 1/60 s should end a clip of n/60 s.
        if (v.remaining <= 1e-6) {
            v.playing = false;
        }
    }
}

float NullAudioBackend::effectiveGain(VoiceId voice) const {
    const Voice* v = find(voice);
    return v != nullptr ? v->gain * masterGain_ : 0.0f;
}

float NullAudioBackend::audibleGain(const AudioClip& clip) const {
    float loudest = 0.0f;
    for (const Voice& v : voices_) {
        // Clips match by address, and gains are compared, not summed: 0.5 and 0.8 under a master
        // gain of 0.5 give 0.4.
        if (v.live && v.playing && v.clip.get() == &clip && v.gain * masterGain_ > loudest) {
            loudest = v.gain * masterGain_;
        }
    }
    return loudest;
}

int NullAudioBackend::playingCount() const {
    int n = 0;
    for (const Voice& v : voices_) {
        n += v.live && v.playing ? 1 : 0;
    }
    return n;
}

const AudioClip* NullAudioBackend::clipOf(VoiceId voice) const {
    const Voice* v = find(voice);
    return v != nullptr ? v->clip.get() : nullptr;
}

int NullAudioBackend::liveVoiceCount() const {
    int n = 0;
    for (const Voice& v : voices_) {
        n += v.live ? 1 : 0;
    }
    return n;
}

}  // namespace engine
