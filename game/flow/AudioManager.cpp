/*
 * Holds the sound and vibration switches, mirrors them to the preference store and gates playback
 * and pulses on them. onEnable loads both switches and then applies sound to the sources; the
 * toggles write the store, flip the flag and, for sound, apply it again. Pulses go through
 * MakeVibrate, which checks the switch before reaching VibrationController.
 */
#include "game/flow/AudioManager.h"

#include <stdexcept>

#include "engine/prefs/Prefs.h"
#include "game/flow/VibrationController.h"

namespace {

void setSourceEnabled(const engine::Ref<engine::AudioSource>& source, bool enabled) {
    if (source) {
        source->setEnabled(enabled);
    }
}

}  // namespace

void AudioManager::onCreate() {
    // A later instance does not take over; it keeps its own flags, while the static queries answer
    // from the first.
    if (!Instance) {
        Instance = this;
    }
}

void AudioManager::onEnable() {
    isSoundEnabled = engine::Prefs::get(kSoundKey, 0) == 0;
    isVibrateEnabled = engine::Prefs::get(kVibrateKey, 0) == 0;
    SetGameMusicOnStart();
}

bool AudioManager::IsSoundOn() {
    if (Instance) {
        return Instance->isSoundEnabled;
    }
    return engine::Prefs::get(kSoundKey, 0) == 0;
}

bool AudioManager::IsVibrateOn() {
    if (Instance) {
        return Instance->isVibrateEnabled;
    }
    return engine::Prefs::get(kVibrateKey, 0) == 0;
}

void AudioManager::SetGameMusicOnStart() {
    setSourceEnabled(audioSourceSfx, isSoundEnabled);
    setSourceEnabled(btnClick, isSoundEnabled);
    setSourceEnabled(lvlFail, isSoundEnabled);
    setSourceEnabled(lvlComplete, isSoundEnabled);
    setSourceEnabled(upgradeBtSource, isSoundEnabled);
    for (const engine::Ref<engine::AudioSource>& source : coinSource) {
        setSourceEnabled(source, isSoundEnabled);
    }
}

void AudioManager::SetMusicOnOff() {
    // The stored value is the setting before the toggle: 1 (off) when it was on.
    engine::Prefs::set(kSoundKey, isSoundEnabled ? 1 : 0);
    isSoundEnabled = !isSoundEnabled;
    // Must follow the flip, since it copies the new flag to every source.
    SetGameMusicOnStart();
}

void AudioManager::SetVibrateOnOff() {
    // Written before the flip: going from on to off stores 1, which onEnable later reads as off.
    engine::Prefs::set(kVibrateKey, isVibrateEnabled ? 1 : 0);
    isVibrateEnabled = !isVibrateEnabled;
}

void AudioManager::OnButtonClick() {
    // Leaving here also skips the pulse, even when vibration is on.
    if (!isSoundEnabled || !btnClick || !btnClick->enabled()) {
        return;
    }
    btnClick->play();
    MakeVibrate(VibrationType::Low);
}

void AudioManager::PlayMusic() {
    if (isSoundEnabled && audioSourceSfx && audioSourceSfx->enabled()) {
        audioSourceSfx->play();
    }
}

void AudioManager::StopMusic() {
    // With sound off this does nothing, so a stop request made then is not carried out later.
    if (isSoundEnabled && audioSourceSfx) {
        audioSourceSfx->stop();
    }
}

void AudioManager::PlayTrivialSounds(engine::Ref<engine::AudioSource> audioSource) {
    if (isSoundEnabled && audioSource) {
        audioSource->play();
    }
}

void AudioManager::MakeVibrate(VibrationType vibe, int64_t value) {
    if (!isVibrateEnabled) {
        return;
    }
    switch (vibe) {
        case VibrationType::Light:
            LightVibrate();
            return;
        case VibrationType::Low:
            LowVibrate();
            return;
        case VibrationType::Medium:
            MediumVibrate();
            return;
        case VibrationType::Custom:
            CustomizedVibrate(value);
            return;
    }
    // Every listed kind returns above, so only a value cast from outside the enum gets here, and
    // only while vibration is on.
    throw std::out_of_range("vibe");
}

// The four steps below leave the setting to MakeVibrate; a scene without a vibration front
// simply gets no pulse.
void AudioManager::LightVibrate() {
    if (VibrationController::instance) {
        // The names are one step apart: Light here is the controller's VeryLightVibrate, and Low
        // is its LightVibrate.
        VibrationController::instance->VeryLightVibrate();
    }
}

void AudioManager::LowVibrate() {
    if (VibrationController::instance) {
        VibrationController::instance->LightVibrate();
    }
}

void AudioManager::MediumVibrate() {
    if (VibrationController::instance) {
        VibrationController::instance->MediumVibrate();
    }
}

void AudioManager::CustomizedVibrate(int64_t value) {
    if (VibrationController::instance) {
        VibrationController::instance->CustomVibrate(value);
    }
}
