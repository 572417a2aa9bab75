/*
 * Checks how the stored sound and vibration settings decide what the player hears and feels. The
 * settings are kept inverted: a stored 1 means off, and 0 or no entry means on. Switching sound
 * off disables the audio sources the manager lists, while pulses end in a recording device that
 * the tests read. The coin player has its own source and also looks at the game state. Each test
 * calls load itself, so that settings can be stored before the manager starts.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <vector>

#include "GameRig.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/device/RecordingVibration.h"
#include "engine/prefs/Prefs.h"
#include "game/flow/AudioManager.h"
#include "game/flow/CoinsScript.h"
#include "game/flow/GameState.h"
#include "game/flow/UiManager.h"
#include "game/flow/VibrationController.h"

namespace {

using Call = engine::RecordingVibration::Call;
using Kind = engine::RecordingVibration::Kind;

// The sound manager with every kind of source it switches, the vibration front, a coin
// player and a flow manager for the game state the coin player reads.
class AudioManagerTest : public ::testing::Test {
  protected:
    void load() {
        rig.load([this](engine::Scene& s) {
            audio = &s.createObject("Audio").addComponent<AudioManager>();
            audio->audioSourceSfx = source(s, "Loop");
            audio->btnClick = source(s, "Click");
            audio->lvlFail = source(s, "Fail");
            audio->lvlComplete = source(s, "Complete");
            audio->upgradeBtSource = source(s, "Upgrade");
            audio->coinSource = {source(s, "Coin0"), source(s, "Coin1")};
            s.createObject("Vibration").addComponent<VibrationController>();
            coins = &s.createObject("Coins").addComponent<CoinsScript>();
            coins->audios = {source(s, "CoinSound")};
            ui = &s.createObject("Ui").addComponent<UiManager>();
        });
        rig.step();
    }

    // Sources don't start by themselves, so isPlaying is true only after the tested code has
    // played one. Each is also noted in the list that enabledSources counts.
    engine::AudioSource* source(engine::Scene& s, const char* name) {
        auto& src = s.createObject(name).addComponent<engine::AudioSource>();
        src.playOnEnable = false;
        src.clip = engine::AudioClip::silence(name, 1.0f, 8000);
        all.push_back(&src);
        return &src;
    }

    int enabledSources() const {
        int n = 0;
        for (const engine::AudioSource* src : all) {
            n += src->enabled() ? 1 : 0;
        }
        return n;
    }

    testsupport::GameRig rig;
    AudioManager* audio = nullptr;
    CoinsScript* coins = nullptr;
    UiManager* ui = nullptr;
    std::vector<engine::AudioSource*> all;
};

TEST_F(AudioManagerTest, FreshInstallHasSoundAndVibrationOnAndTogglesStoreTheOldSetting) {
    load();
    EXPECT_TRUE(AudioManager::IsSoundOn());
    EXPECT_TRUE(AudioManager::IsVibrateOn());
    // Reading a setting must not store it; the key appears with the first toggle.
    EXPECT_FALSE(engine::Prefs::has("IsSoundOn"));

    audio->SetMusicOnOff();
    audio->SetVibrateOnOff();
    // The default of -1 tells a missing key from a stored 0. A toggle writes the value the setting
    // had before: it was on, so 1 is stored, and from then on that reads as off.
    EXPECT_EQ(engine::Prefs::get("IsSoundOn", -1), 1);
    EXPECT_EQ(engine::Prefs::get("IsVibrateOn", -1), 1);
    EXPECT_FALSE(AudioManager::IsSoundOn());
    EXPECT_FALSE(AudioManager::IsVibrateOn());

    audio->SetMusicOnOff();
    audio->SetVibrateOnOff();
    EXPECT_EQ(engine::Prefs::get("IsSoundOn", -1), 0);
    EXPECT_EQ(engine::Prefs::get("IsVibrateOn", -1), 0);
    EXPECT_TRUE(AudioManager::IsSoundOn());
}

TEST_F(AudioManagerTest, SoundOffDisablesEveryListedSourceAndOnEnablesThemAgain) {
    load();
    const int coinPlayerSources = 1;  // CoinsScript's own source is not in the manager's list
    const int listed = static_cast<int>(all.size()) - coinPlayerSources;
    ASSERT_EQ(enabledSources(), static_cast<int>(all.size()));

    audio->SetMusicOnOff();
    EXPECT_EQ(enabledSources(), coinPlayerSources);
    // Shows that the switch reaches past the first entry of the coin list.
    EXPECT_FALSE(audio->coinSource[1]->enabled());
    // Playing a disabled source has to do nothing, so these calls need no check of the sound
    // setting first.
    audio->PlayTrivialSounds(audio->lvlComplete);
    audio->OnButtonClick();
    EXPECT_FALSE(audio->lvlComplete->isPlaying());
    EXPECT_FALSE(audio->btnClick->isPlaying());

    audio->SetMusicOnOff();
    EXPECT_EQ(enabledSources(), listed + coinPlayerSources);
}

TEST_F(AudioManagerTest, StoredSoundOffIsAppliedWhenTheManagerBecomesActive) {
    engine::Prefs::set("IsSoundOn", 1);
    engine::Prefs::set("IsVibrateOn", 1);
    load();
    EXPECT_FALSE(audio->isSoundEnabled);
    EXPECT_FALSE(audio->isVibrateEnabled);
    EXPECT_FALSE(audio->audioSourceSfx->enabled());
    EXPECT_FALSE(audio->coinSource[0]->enabled());
}

TEST_F(AudioManagerTest, PulsesReachTheDeviceOnlyWhileVibrationIsOn) {
    struct Case {
        VibrationType kind;
        int64_t value;
        Call expected;
    };
    // Custom passes on the given length of 40. Low and Medium turn a given 0 into their fixed 15
    // and 25, and Light asks for the device's default pulse, recorded with length 0.
    const Case cases[] = {
        {VibrationType::Light, 0, {Kind::Default, 0}},
        {VibrationType::Low, 0, {Kind::Duration, 15}},
        {VibrationType::Medium, 0, {Kind::Duration, 25}},
        {VibrationType::Custom, 40, {Kind::Duration, 40}},
    };
    load();
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        rig.vibration.clear();
        audio->MakeVibrate(c.kind, c.value);
        EXPECT_EQ(rig.vibration.calls, std::vector<Call>{c.expected});
    }
    audio->SetVibrateOnOff();
    rig.vibration.clear();
    for (const Case& c : cases) {
        audio->MakeVibrate(c.kind, c.value);
    }
    EXPECT_TRUE(rig.vibration.calls.empty());
}

TEST_F(AudioManagerTest, UnknownPulseKindIsRejected) {
    load();
    EXPECT_THROW(audio->MakeVibrate(static_cast<VibrationType>(7), 0), std::out_of_range);
    audio->SetVibrateOnOff();
    // With vibration off the call ends before the kind is rejected, so a bad kind goes unnoticed
    // until vibration is on.
    EXPECT_NO_THROW(audio->MakeVibrate(static_cast<VibrationType>(7), 0));
}

TEST_F(AudioManagerTest, ButtonClickPlaysWithAPopAndGivesNoPulseWithSoundOff) {
    load();
    audio->OnButtonClick();
    EXPECT_TRUE(audio->btnClick->isPlaying());
    // 15 is the length of a Low pulse.
    EXPECT_EQ(rig.vibration.durations(), std::vector<int64_t>{15});

    // Stopped first, or the sound of the first click could still count as playing below.
    audio->btnClick->stop();
    audio->SetMusicOnOff();
    rig.vibration.clear();
    audio->OnButtonClick();
    EXPECT_FALSE(audio->btnClick->isPlaying());
    // Vibration is still on here: the click's pulse depends on the sound setting too.
    EXPECT_TRUE(rig.vibration.calls.empty());
}

TEST_F(AudioManagerTest, CoinDuringPlayGivesOnlyThePulse) {
    load();
    engine::AudioSource& coin = *coins->audios[0];
    // The coin player reads this state at each call: in Play it gives the pulse without the sound,
    // in Win it gives both.
    ui->stGame = GameState::Play;
    coins->PlayThisCoinSound(0);
    EXPECT_FALSE(coin.isPlaying());
    EXPECT_EQ(rig.vibration.durations(), std::vector<int64_t>{15});

    ui->stGame = GameState::Win;
    coins->PlayThisCoinSound(0);
    EXPECT_TRUE(coin.isPlaying());
    coins->PlayThisCoinSound(5);  // no such source: nothing
    // Two pulses from three calls: the index past the end gives neither sound nor pulse.
    EXPECT_EQ(rig.vibration.durations().size(), 2u);
}

}  // namespace
