/*
 * Tests sound playback against a backend that keeps track of voices and gains, so nothing has to
 * be heard. The fixture connects backend, audio system and engine, then loads one source with a
 * half-second clip. Tests start sounds, advance frames of a sixtieth of a second, and ask the
 * source whether it is playing and the backend how many voices run and how loud they are.
 */
#include <gtest/gtest.h>

#include <memory>

#include "CountingAllocator.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

class AudioSourceTest : public ::testing::Test {
  protected:
    // The backend and the audio system are in place before the scene loads, so the source is
    // created into a working setup. Clearing playOnEnable lets each test decide when the first
    // sound starts.
    void SetUp() override {
        audio.setBackend(backend);
        runner.engine().addSystem(audio);
        runner.load([this](Scene& scene) {
            SceneObject& object = scene.createObject("speaker");
            source = &object.addComponent<AudioSource>();
            source->playOnEnable = false;
            source->clip = half;
        });
        runner.step(kFrame);
    }
    // These settings are static and would carry over into the next test, so they are put back
    // after each one.
    void TearDown() override {
        AudioSystem::setGlobalMute(false);
        AudioSystem::setGlobalVolume(1.0f);
        Time::setTimeScale(1.0f);
    }

    // Half a second: 30 frames at 60 per second.
    std::shared_ptr<AudioClip> half = AudioClip::tone("half", 440.0f, 0.5f, 0.8f);
    std::shared_ptr<AudioClip> blip = AudioClip::tone("blip", 880.0f, 0.1f, 0.8f);
    // Members are destroyed in reverse order, so the runner goes before the audio system and the
    // backend it works with. Keep the runner declared after them.
    NullAudioBackend backend;
    AudioSystem audio;
    HeadlessRunner runner;
    AudioSource* source = nullptr;
};

TEST_F(AudioSourceTest, PlaysForTheClipsLengthInRealTimeWhateverTheTimeScale) {
    Time::setTimeScale(0.0f);  // a paused game still finishes its sounds
    source->play();
    EXPECT_TRUE(source->isPlaying());
    // 29 frames are just short of the 0.5 s clip and the 30th completes it. With the time scale at
    // 0, scaled time would never get there.
    runner.steps(29, kFrame);
    EXPECT_TRUE(source->isPlaying());
    runner.step(kFrame);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, PitchShortensTheSound) {
    source->pitch = 2.0f;
    source->play();
    // At double pitch 0.5 s of sound takes 0.25 s, which is 15 frames.
    runner.steps(15, kFrame);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, ALoopPlaysUntilStopped) {
    source->loop = true;
    source->play();
    // 120 frames are two seconds, four times the clip's length.
    runner.steps(120, kFrame);
    EXPECT_TRUE(source->isPlaying());
    source->stop();
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, OneShotsOverlapAndCountAsPlaying) {
    source->play();
    source->playOneShot(blip, 0.5f);
    source->playOneShot(blip, 0.5f);
    // The clip and two one-shots are three separate voices. The gain reported for two blips at 0.5
    // is still 0.5, so it is not their sum.
    EXPECT_EQ(backend.playingCount(), 3);
    EXPECT_FLOAT_EQ(backend.audibleGain(*blip), 0.5f);
    // Six frames are 0.1 s, the length of the blip.
    runner.steps(6, kFrame);
    EXPECT_EQ(backend.playingCount(), 1);  // the blips are over, the clip goes on
    // With the main clip stopped, isPlaying() can be true only because of the one-shot that
    // follows.
    source->stop();
    source->playOneShot(blip);
    EXPECT_TRUE(source->isPlaying());
    runner.steps(6, kFrame);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, GlobalMuteAndVolumeSitOnTopOfEverySource) {
    source->volume = 0.5f;
    source->play();
    EXPECT_FLOAT_EQ(backend.audibleGain(*half), 0.5f);
    // No frame is run between the change and the check: global mute and volume reach sounds
    // already playing at once.
    AudioSystem::setGlobalMute(true);
    EXPECT_FLOAT_EQ(backend.audibleGain(*half), 0.0f);
    EXPECT_TRUE(source->isPlaying());  // muted, not stopped
    AudioSystem::setGlobalMute(false);
    AudioSystem::setGlobalVolume(0.5f);
    // Source volume and global volume multiply: 0.5 * 0.5 = 0.25.
    EXPECT_FLOAT_EQ(backend.audibleGain(*half), 0.25f);
}

TEST_F(AudioSourceTest, VolumeAndMuteChangesReachAPlayingSoundByTheEndOfTheFrame) {
    source->loop = true;
    source->play();
    source->mute = true;
    // Fields set on the source are plain values that reach the backend during a frame, so a step
    // is needed before checking.
    runner.step(kFrame);
    EXPECT_FLOAT_EQ(backend.audibleGain(*half), 0.0f);
    source->mute = false;
    source->volume = 0.3f;
    runner.step(kFrame);
    EXPECT_FLOAT_EQ(backend.audibleGain(*half), 0.3f);
}

TEST_F(AudioSourceTest, ASourceThatIsNotActiveAndEnabledStaysSilent) {
    source->setEnabled(false);
    source->play();
    source->playOneShot(blip);
    EXPECT_FALSE(source->isPlaying());
    // The play count shows that the backend was never asked to start anything, rather than started
    // and stopped again.
    EXPECT_EQ(backend.playCount(), 0);

    source->setEnabled(true);
    // Looping rules out the clip simply running out before the check.
    source->loop = true;
    source->play();
    source->sceneObject().setActive(false);  // going inactive stops it
    EXPECT_FALSE(source->isPlaying());

    source->playOnEnable = true;
    source->sceneObject().setActive(true);
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioSourceTest, WarmSourcesPlayWithoutTheHeap) {
    auto round = [this] {
        for (int i = 0; i < 60; ++i) {
            // A blip lasts 6 frames and is over before the next one 10 frames later, while the
            // 30-frame clip is restarted in mid-play. Both ways of reusing a voice are covered.
            if (i % 10 == 0) {
                source->play();
                source->playOneShot(blip);
            }
            runner.step(kFrame);
        }
    };
    // The first round makes the one-time allocations; only the second is measured.
    round();
    const uint64_t before = testsupport::heapAllocations();
    round();
    EXPECT_EQ(testsupport::heapAllocations() - before, 0u);
}

}  // namespace
}  // namespace engine
