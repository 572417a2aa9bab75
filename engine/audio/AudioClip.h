#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Shapes of the synthesised tones.
enum class Waveform : uint8_t { Sine, Square, Triangle, Saw };

// Linear fade in over `attack` seconds and fade out over the last `decay` seconds of a
// synthesised sound; they keep clicks off the start and end of a tone.
struct Envelope {
    float attack = 0.005f;
    float decay = 0.05f;
};

// A mono sound: samples in [-1, 1] at a sample rate. Clips are shared assets: sources and
// backends hold them through std::shared_ptr<const AudioClip>; nothing changes one after it is
// built. The game's sounds are synthesised with the builders below, so no sound file ships.
class AudioClip {
  public:
    static constexpr int kDefaultSampleRate = 44100;

    // One part of a mix: `clip` placed `startSeconds` into the result, scaled by `gain`.
    struct MixPart {
        const AudioClip* clip = nullptr;
        float startSeconds = 0.0f;
        float gain = 1.0f;
    };

    AudioClip(std::string_view name, int sampleRate, std::vector<float> samples);
    static std::shared_ptr<AudioClip> fromInt16(std::string_view name, int sampleRate,
                                                std::span<const int16_t> samples);

    // A periodic tone of `frequency` Hz peaking at `volume` (0..1).
    static std::shared_ptr<AudioClip> tone(std::string_view name, float frequency, float duration,
                                           float volume, Envelope envelope = {},
                                           Waveform waveform = Waveform::Sine,
                                           int sampleRate = kDefaultSampleRate);
    // White noise from a seeded source, so the same seed gives the same sound everywhere.
    static std::shared_ptr<AudioClip> noise(std::string_view name, float duration, float volume,
                                            Envelope envelope = {}, uint64_t seed = 1,
                                            int sampleRate = kDefaultSampleRate);
    // A tone whose frequency glides linearly from `fromFrequency` to `toFrequency` Hz.
    static std::shared_ptr<AudioClip> sweep(std::string_view name, float fromFrequency,
                                            float toFrequency, float duration, float volume,
                                            Envelope envelope = {},
                                            Waveform waveform = Waveform::Sine,
                                            int sampleRate = kDefaultSampleRate);
    static std::shared_ptr<AudioClip> silence(std::string_view name, float duration,
                                              int sampleRate = kDefaultSampleRate);
    // Sums the parts (clipped to [-1, 1]); as long as the part that ends last. The result has
    // the first part's sample rate; parts at another rate are resampled.
    static std::shared_ptr<AudioClip> mix(std::string_view name,
                                          std::initializer_list<MixPart> parts);
    // The clips one after the other, `gapSeconds` of silence between them.
    static std::shared_ptr<AudioClip> concat(std::string_view name,
                                             std::initializer_list<const AudioClip*> clips,
                                             float gapSeconds = 0.0f);

    const std::string& name() const { return name_; }
    int sampleRate() const { return sampleRate_; }
    size_t sampleCount() const { return samples_.size(); }
    std::span<const float> samples() const { return samples_; }
    // Seconds.
    float length() const;
    // The samples as 16-bit PCM, for backends that take integers.
    void toInt16(std::vector<int16_t>& out) const;
    // Sample value at `seconds` (linear between samples, 0 outside the clip).
    float valueAt(double seconds) const;

  private:
    std::string name_;
    int sampleRate_;
    std::vector<float> samples_;
};

}  // namespace engine
