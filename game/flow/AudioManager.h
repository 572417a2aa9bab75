#pragma once

#include <cstdint>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/flow/VibrationType.h"

// The player's sound and vibration switches, and the game's one-shot sounds. The switches are
// stored inverted ("IsSoundOn" 0 means sound on) so that a fresh install, which reads 0 for
// every missing key, starts with both on. Sound off switches the listed sources off as
// components, so nothing that later asks them to play can make them heard.
class AudioManager : public engine::Component {
  public:
    static constexpr const char* kSoundKey = "IsSoundOn";
    static constexpr const char* kVibrateKey = "IsVibrateOn";

    // The live instance; the first one created keeps the place while it lives.
    static inline engine::Ref<AudioManager> Instance;

    // True until the stored settings are read on activation.
    bool isSoundEnabled = true;
    bool isVibrateEnabled = true;
    engine::Ref<engine::AudioSource> audioSourceSfx;  // the main loop sound
    engine::Ref<engine::AudioSource> btnClick;
    engine::Ref<engine::AudioSource> lvlFail;
    engine::Ref<engine::AudioSource> lvlComplete;
    engine::Ref<engine::AudioSource> upgradeBtSource;  // a pay zone has opened
    std::vector<engine::Ref<engine::AudioSource>> coinSource;

    // The live instance's settings; without one, what the store says.
    static bool IsSoundOn();
    static bool IsVibrateOn();

    void SetMusicOnOff();
    void SetVibrateOnOff();
    // The click sound with a Low pulse; neither when sound is off.
    void OnButtonClick();
    void PlayMusic();
    void StopMusic();
    void PlayTrivialSounds(engine::Ref<engine::AudioSource> audioSource);
    // A pulse of the kind, if vibration is on; `value` is milliseconds, used by Custom only.
    // A kind outside VibrationType throws std::out_of_range naming "vibe".
    void MakeVibrate(VibrationType vibe, int64_t value = 0);

    void onCreate() override;
    void onEnable() override;

  private:
    void SetGameMusicOnStart();
    void LightVibrate();
    void LowVibrate();
    void MediumVibrate();
    void CustomizedVibrate(int64_t value);
};
