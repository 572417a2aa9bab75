/*
 * Builds mono sample buffers and reads them back by time or as integers. Tones and sweeps share
 * one synthesiser, noise draws from a seeded generator, and both are shaped by the same envelope;
 * mixing and joining render existing clips into a new buffer at one common rate. The builders end
 * in the constructor, which clamps the samples, so sums made on the way may leave the range.
 * Durations become sample counts through a single helper, which keeps buffer sizes and copy loops
 * in agreement.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Random.h"
#include "engine/math/MathUtil.h"

namespace engine {

namespace {

// Rounds to the nearest sample, so a clip's float length() maps back to its own count where
// truncation could lose one: 0.05 s at 44100 Hz gives 2205. A duration or rate of zero or less
// gives an empty sound.
size_t sampleCountFor(float duration, int sampleRate) {
    if (duration <= 0.0f || sampleRate <= 0) {
        return 0;
    }
    return static_cast<size_t>(std::lround(static_cast<double>(duration) * sampleRate));
}

// Gain of the envelope at sample i of n.
float envelopeAt(const Envelope& envelope, size_t i, size_t n, int sampleRate) {
    // The rate is positive here, because a rate of zero or less gives n = 0 and the callers' loops
    // never run.
    const float t = static_cast<float>(i) / static_cast<float>(sampleRate);
    const float remaining = static_cast<float>(n - i) / static_cast<float>(sampleRate);
    float gain = 1.0f;
    if (envelope.attack > 0.0f && t < envelope.attack) {
        gain = t / envelope.attack;
    }
    if (envelope.decay > 0.0f && remaining < envelope.decay) {
        // Where fades overlap in a short sound the lower ramp wins, so the gain has no jump. The
        // last sample has one sample period remaining, so it ends just above zero: at 1000 Hz with
        // a decay of 0.05 s its gain is 0.001 / 0.05 = 0.02.
        gain = std::min(gain, remaining / envelope.decay);
    }
    return clamp01(gain);
}

// One period of the waveform at phase in [0, 1).
float waveAt(Waveform waveform, double phase) {
    switch (waveform) {
        case Waveform::Sine:
            return static_cast<float>(std::sin(2.0 * 3.14159265358979323846 * phase));
        case Waveform::Square:
            return phase < 0.5 ? 1.0f : -1.0f;
        case Waveform::Triangle:
            // Both halves meet at 1 for phase 0.5, and the wave is back at -1 as the phase nears
            // 1.
            return static_cast<float>(phase < 0.5 ? 4.0 * phase - 1.0 : 3.0 - 4.0 * phase);
        case Waveform::Saw:
            return static_cast<float>(2.0 * phase - 1.0);
    }
    return 0.0f;
}

// Frequency glides from `from` to `to`; the phase is accumulated so the glide has no jumps.
std::vector<float> synthesise(float from, float to, float duration, float volume,
                              const Envelope& envelope, Waveform waveform, int sampleRate) {
    const size_t n = sampleCountFor(duration, sampleRate);
    std::vector<float> samples(n);
    const float level = clamp01(volume);
    double phase = 0.0;
    for (size_t i = 0; i < n; ++i) {
        // Dividing by n - 1 puts the last sample exactly at `to`; a single sample would divide by
        // zero, so it stays at `from`.
        const double progress = n > 1 ? static_cast<double>(i) / static_cast<double>(n - 1) : 0.0;
        const double frequency = from + (to - from) * progress;
        samples[i] = waveAt(waveform, phase) * level * envelopeAt(envelope, i, n, sampleRate);
        phase += frequency / sampleRate;
        // Keeps the phase in the range waveAt expects, also for a negative frequency: -0.25 - (-1)
        // = 0.75.
        phase -= std::floor(phase);
    }
    return samples;
}

// Sample i of `clip` at `rate`: exact when the rates match, interpolated otherwise.
float sampleAt(const AudioClip& clip, size_t i, int rate) {
    if (clip.sampleRate() == rate) {
        return i < clip.sampleCount() ? clip.samples()[i] : 0.0f;
    }
    return clip.valueAt(static_cast<double>(i) / rate);
}

}  // namespace

// A rate of zero or less is replaced by the default, so length() and the resampling code can
// divide by it.
AudioClip::AudioClip(std::string_view name, int sampleRate, std::vector<float> samples)
    : name_(name),
      sampleRate_(sampleRate > 0 ? sampleRate : kDefaultSampleRate),
      samples_(std::move(samples)) {
    for (float& s : samples_) {
        s = clamp(s, -1.0f, 1.0f);
    }
}

std::shared_ptr<AudioClip> AudioClip::fromInt16(std::string_view name, int sampleRate,
                                                std::span<const int16_t> samples) {
    std::vector<float> values(samples.size());
    for (size_t i = 0; i < samples.size(); ++i) {
        // Dividing by 32768 maps -32768 to exactly -1, while 32767 lands just below 1.
        values[i] = static_cast<float>(samples[i]) / 32768.0f;
    }
    return std::make_shared<AudioClip>(name, sampleRate, std::move(values));
}

std::shared_ptr<AudioClip> AudioClip::tone(std::string_view name, float frequency, float duration,
                                           float volume, Envelope envelope, Waveform waveform,
                                           int sampleRate) {
    // Equal end frequencies make the glide constant.
    return std::make_shared<AudioClip>(
        name, sampleRate,
        synthesise(frequency, frequency, duration, volume, envelope, waveform, sampleRate));
}

std::shared_ptr<AudioClip> AudioClip::sweep(std::string_view name, float fromFrequency,
                                            float toFrequency, float duration, float volume,
                                            Envelope envelope, Waveform waveform, int sampleRate) {
    return std::make_shared<AudioClip>(
        name, sampleRate,
        synthesise(fromFrequency, toFrequency, duration, volume, envelope, waveform, sampleRate));
}

std::shared_ptr<AudioClip> AudioClip::noise(std::string_view name, float duration, float volume,
                                            Envelope envelope, uint64_t seed, int sampleRate) {
    const size_t n = sampleCountFor(duration, sampleRate);
    std::vector<float> samples(n);
    Random random(seed);
    const float level = clamp01(volume);
    for (size_t i = 0; i < n; ++i) {
        // One draw per sample, in order, so the sequence depends only on the seed and not on
        // volume or envelope.
        samples[i] = random.range(-1.0f, 1.0f) * level * envelopeAt(envelope, i, n, sampleRate);
    }
    return std::make_shared<AudioClip>(name, sampleRate, std::move(samples));
}

std::shared_ptr<AudioClip> AudioClip::silence(std::string_view name, float duration,
                                              int sampleRate) {
    return std::make_shared<AudioClip>(name, sampleRate,
                                       std::vector<float>(sampleCountFor(duration, sampleRate)));
}

std::shared_ptr<AudioClip> AudioClip::mix(std::string_view name,
                                          std::initializer_list<MixPart> parts) {
    // Stays at the default when every part is null; the result is then an empty clip.
    int rate = kDefaultSampleRate;
    for (const MixPart& part : parts) {
        if (part.clip != nullptr) {
            rate = part.clip->sampleRate();
            break;
        }
    }
    size_t n = 0;
    for (const MixPart& part : parts) {
        if (part.clip != nullptr) {
            // Start and length are rounded separately, just as in the copy loop below, so each
            // part fits: at 1000 Hz a start of 0.1 s and a length of 0.5 s need 100 + 500 samples.
            // A negative start counts as 0.
            n = std::max(n, sampleCountFor(std::max(part.startSeconds, 0.0f), rate) +
                                sampleCountFor(part.clip->length(), rate));
        }
    }
    std::vector<float> samples(n);
    for (const MixPart& part : parts) {
        if (part.clip == nullptr) {
            continue;
        }
        const size_t offset = sampleCountFor(std::max(part.startSeconds, 0.0f), rate);
        const size_t count = sampleCountFor(part.clip->length(), rate);
        for (size_t i = 0; i < count && offset + i < n; ++i) {
            // Overlapping parts may pass 1 here; two samples of 0.8 add up to 1.6, which the
            // constructor cuts to 1.
            samples[offset + i] += sampleAt(*part.clip, i, rate) * part.gain;
        }
    }
    return std::make_shared<AudioClip>(name, rate, std::move(samples));
}

std::shared_ptr<AudioClip> AudioClip::concat(std::string_view name,
                                             std::initializer_list<const AudioClip*> clips,
                                             float gapSeconds) {
    // Zero also means that no clip has been added yet, so the gap goes between clips and never
    // before the first. That works because a clip's own rate is always positive.
    int rate = 0;
    std::vector<float> samples;
    for (const AudioClip* clip : clips) {
        if (clip == nullptr) {
            continue;
        }
        if (rate == 0) {
            rate = clip->sampleRate();
        } else {
            // The added samples are zero, which is the silence; a negative gap adds none.
            samples.resize(samples.size() + sampleCountFor(gapSeconds, rate));
        }
        const size_t offset = samples.size();
        const size_t count = sampleCountFor(clip->length(), rate);
        samples.resize(offset + count);
        for (size_t i = 0; i < count; ++i) {
            samples[offset + i] = sampleAt(*clip, i, rate);
        }
    }
    return std::make_shared<AudioClip>(name, rate > 0 ? rate : kDefaultSampleRate,
                                       std::move(samples));
}

float AudioClip::length() const {
    return static_cast<float>(static_cast<double>(samples_.size()) / sampleRate_);
}

void AudioClip::toInt16(std::vector<int16_t>& out) const {
    out.resize(samples_.size());
    for (size_t i = 0; i < samples_.size(); ++i) {
        // Scaling by 32767, not 32768, keeps +1 within int16_t. The way back from fromInt16 is
        // therefore not exact at the bottom: -32768 becomes -1 and then -32767.
        out[i] = static_cast<int16_t>(std::lround(samples_[i] * 32767.0f));
    }
}

float AudioClip::valueAt(double seconds) const {
    // Negative times must be caught before the cast to size_t below, which is undefined for a
    // position of -1 or less.
    if (samples_.empty() || seconds < 0.0) {
        return 0.0f;
    }
    const double position = seconds * sampleRate_;
    const size_t i = static_cast<size_t>(position);
    if (i >= samples_.size()) {
        return 0.0f;
    }
    // The last sample has no successor and is held flat until the clip ends. Elsewhere, samples 0
    // and 1 at position 0.5 give 0.5.
    const float next = i + 1 < samples_.size() ? samples_[i + 1] : samples_[i];
    const float fraction = static_cast<float>(position - static_cast<double>(i));
    return samples_[i] + (next - samples_[i]) * fraction;
}

}  // namespace engine
