#include "scene/models/SoundBank.h"

namespace scene {

namespace {

using engine::AudioClip;
using engine::Envelope;
using engine::Waveform;

// A short plucked note for the jingles and the music.
std::shared_ptr<AudioClip> note(const char* name, float frequency, float seconds, float volume) {
    return AudioClip::tone(name, frequency, seconds, volume, Envelope{0.01f, seconds * 0.7f},
                           Waveform::Triangle);
}

std::shared_ptr<const AudioClip> musicLoop() {
    // C major arpeggio over two bars, quiet enough to sit under the effects.
    const auto c = note("c", 261.63f, 0.45f, 0.18f);
    const auto e = note("e", 329.63f, 0.45f, 0.18f);
    const auto g = note("g", 392.0f, 0.45f, 0.18f);
    const auto a = note("a", 440.0f, 0.45f, 0.18f);
    const auto pad = AudioClip::tone("pad", 130.81f, 4.0f, 0.08f, Envelope{0.5f, 0.5f});
    const auto melody = AudioClip::concat(
        "melody", {c.get(), e.get(), g.get(), e.get(), a.get(), g.get(), e.get(), c.get()}, 0.05f);
    return AudioClip::mix("Music", {{pad.get(), 0.0f, 1.0f}, {melody.get(), 0.0f, 1.0f}});
}

}  // namespace

// Synthesising takes milliseconds: done once per run, every scene build shares the clips
// (nothing changes a clip once made).
const SoundBank& SoundBank::synthesised() {
    static const SoundBank bank{Synthesise{}};
    return bank;
}

SoundBank::SoundBank() : SoundBank(synthesised()) {}

SoundBank::SoundBank(Synthesise)
    : music(musicLoop()),
      click(
          AudioClip::tone("Click", 880.0f, 0.05f, 0.4f, Envelope{0.002f, 0.03f}, Waveform::Square)),
      complete([] {
          const auto a = note("c5", 523.25f, 0.18f, 0.4f);
          const auto b = note("e5", 659.25f, 0.18f, 0.4f);
          const auto c = note("g5", 783.99f, 0.4f, 0.4f);
          return AudioClip::concat("Complete", {a.get(), b.get(), c.get()}, 0.02f);
      }()),
      fail(AudioClip::sweep("Fail", 400.0f, 140.0f, 0.6f, 0.35f, Envelope{0.01f, 0.2f},
                            Waveform::Saw)),
      upgrade(AudioClip::sweep("Upgrade", 300.0f, 1200.0f, 0.35f, 0.35f, Envelope{0.01f, 0.1f})),
      coin{AudioClip::tone("Coin0", 1318.5f, 0.09f, 0.3f, Envelope{0.002f, 0.06f}),
           AudioClip::tone("Coin1", 1567.98f, 0.09f, 0.3f, Envelope{0.002f, 0.06f}),
           AudioClip::tone("Coin2", 1760.0f, 0.09f, 0.3f, Envelope{0.002f, 0.06f})} {}

}  // namespace scene
