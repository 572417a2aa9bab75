/*
 * Checks synthesised and converted sounds by inspecting their samples directly, with no playback
 * involved. Two helpers reduce a clip to its loudest sample and its number of sign changes, which
 * stand for volume and frequency. Further tests compare samples between clips to show that seeds
 * repeat, that joined and mixed parts land at the right positions, and that 16-bit data converts
 * both ways.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {
namespace {

// Takes absolute values so that negative swings count as well; a clip with no samples gives 0.
float peak(const AudioClip& clip) {
    float p = 0.0f;
    for (const float s : clip.samples()) {
        p = std::max(p, std::fabs(s));
    }
    return p;
}

// Zero counts as positive, so -0.1, 0, 0.1 is one change and not two. Starting at the second
// sample makes clips of zero or one sample return 0.
int signChanges(const AudioClip& clip) {
    int n = 0;
    const auto samples = clip.samples();
    for (size_t i = 1; i < samples.size(); ++i) {
        n += (samples[i - 1] < 0.0f) != (samples[i] < 0.0f) ? 1 : 0;
    }
    return n;
}

TEST(AudioClip, SynthesisedSoundsHaveTheirLengthAndStayWithinTheirVolume) {
    struct Case {
        const char* what;
        std::shared_ptr<AudioClip> clip;
        float length;
        float volume;
    };
    const Case cases[] = {
        {"tone", AudioClip::tone("click", 880.0f, 0.08f, 0.6f), 0.08f, 0.6f},
        {"square", AudioClip::tone("buzz", 220.0f, 0.25f, 0.4f, {}, Waveform::Square), 0.25f, 0.4f},
        {"noise", AudioClip::noise("plug", 0.12f, 0.5f), 0.12f, 0.5f},
        {"sweep", AudioClip::sweep("coin", 600.0f, 1200.0f, 0.2f, 0.7f), 0.2f, 0.7f},
        {"loud", AudioClip::tone("over", 440.0f, 0.1f, 3.0f), 0.1f, 1.0f},  // volume caps at 1
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A clip holds a whole number of samples, so its length may be off by up to one sample
        // period.
        EXPECT_NEAR(c.clip->length(), c.length, 1.0f / AudioClip::kDefaultSampleRate);
        EXPECT_EQ(c.clip->sampleRate(), AudioClip::kDefaultSampleRate);
        EXPECT_LE(peak(*c.clip), c.volume + 1e-6f);
        // The bound is below the full volume because samples need not land exactly on a wave's
        // crest, and noise need not reach its limit.
        EXPECT_GT(peak(*c.clip), 0.8f * c.volume);  // it is not silent
        // The envelope takes the clicks off both ends.
        EXPECT_NEAR(c.clip->samples().front(), 0.0f, 1e-6f);
        EXPECT_NEAR(c.clip->samples().back(), 0.0f, 0.01f);
    }
}

TEST(AudioClip, ToneAndSweepRunAtTheirFrequencies) {
    // A sine crosses zero twice per period.
    const auto tone = AudioClip::tone("a", 440.0f, 1.0f, 1.0f, {0.0f, 0.0f});
    // 440 periods in one second give 880 crossings; the margin allows for the two ends of the
    // clip.
    EXPECT_NEAR(signChanges(*tone), 880, 2);
    // A linear glide averages its two ends.
    const auto sweep = AudioClip::sweep("up", 200.0f, 600.0f, 1.0f, 1.0f, {0.0f, 0.0f});
    // The average of 200 and 600 is 400 periods in one second, hence 800 crossings.
    EXPECT_NEAR(signChanges(*sweep), 800, 4);
}

TEST(AudioClip, NoiseRepeatsForTheSameSeed) {
    // Name, length and volume are the same in all three clips, so the seed alone accounts for a
    // difference.
    const auto a = AudioClip::noise("n", 0.05f, 1.0f, {}, 7);
    const auto b = AudioClip::noise("n", 0.05f, 1.0f, {}, 7);
    const auto c = AudioClip::noise("n", 0.05f, 1.0f, {}, 8);
    EXPECT_TRUE(std::ranges::equal(a->samples(), b->samples()));
    EXPECT_FALSE(std::ranges::equal(a->samples(), c->samples()));
}

TEST(AudioClip, ConcatAndMixPlaceTheirParts) {
    const auto low = AudioClip::tone("low", 300.0f, 0.1f, 0.5f);
    const auto high = AudioClip::tone("high", 900.0f, 0.2f, 0.5f);
    // The gap goes between the parts: 0.1 + 0.05 + 0.2 = 0.35 seconds.
    const auto jingle = AudioClip::concat("win", {low.get(), high.get()}, 0.05f);
    EXPECT_NEAR(jingle->length(), 0.35f, 1e-4f);
    // The gap is silent and the second part starts exactly after it.
    const size_t gapStart = low->sampleCount();
    const size_t gapEnd = gapStart + static_cast<size_t>(0.05f * AudioClip::kDefaultSampleRate);
    for (size_t i = gapStart; i < gapEnd; ++i) {
        ASSERT_EQ(jingle->samples()[i], 0.0f) << i;
    }
    // Compared 100 samples in, because the envelope starts the part near zero, where a match with
    // the silent gap would prove little.
    EXPECT_EQ(jingle->samples()[gapEnd + 100], high->samples()[100]);

    // Each entry gives a clip, its start time and its gain. The high tone starts at 0.15 s and
    // lasts 0.2 s, so the mix ends at 0.35 s.
    const auto chord =
        AudioClip::mix("chord", {{low.get(), 0.0f, 1.0f}, {high.get(), 0.15f, 1.0f}});
    EXPECT_NEAR(chord->length(), 0.35f, 1e-4f);
    const size_t i = 2000;  // inside low only
    EXPECT_EQ(chord->samples()[i], low->samples()[i]);

    // Summing past full scale clips instead of wrapping.
    const auto full = AudioClip::tone("full", 100.0f, 0.1f, 1.0f, {0.0f, 0.0f}, Waveform::Square);
    // Two copies of a full-scale square add up to 2 and must be held at 1.
    const auto sum = AudioClip::mix("sum", {{full.get()}, {full.get()}});
    EXPECT_FLOAT_EQ(peak(*sum), 1.0f);
}

TEST(AudioClip, Int16SamplesRoundTrip) {
    // Covers zero, both half-scale values and both ends of the range. Dividing by 32768 gives 0.5
    // for 16384 and exactly -1 for -32768.
    const std::vector<int16_t> pcm = {0, 16384, -16384, 32767, -32768};
    const auto clip = AudioClip::fromInt16("pcm", 22050, pcm);
    EXPECT_FLOAT_EQ(clip->samples()[1], 0.5f);
    EXPECT_FLOAT_EQ(clip->samples()[4], -1.0f);
    std::vector<int16_t> back;
    // The vector is passed in empty, so toInt16() has to size it before the elements below can be
    // read.
    clip->toInt16(back);
    EXPECT_EQ(back[1], 16384);
    EXPECT_EQ(back[2], -16384);
    // Five samples at 22050 per second: the length follows the clip's own rate, not the default
    // one.
    EXPECT_FLOAT_EQ(clip->length(), 5.0f / 22050.0f);
}

}  // namespace
}  // namespace engine
