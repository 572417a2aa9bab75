/*
 * Checks index, sound setting and audio source first, so a failure there drops pulse and sound
 * alike; the game state is tested last and holds back only the sound.
 */
#include "game/flow/CoinsScript.h"

#include "game/flow/AudioManager.h"
#include "game/flow/UiManager.h"

void CoinsScript::PlayThisCoinSound(int32_t index) {
    if (index < 0 || static_cast<size_t>(index) >= audios.size()) {
        return;
    }
    engine::AudioSource* source = audios[static_cast<size_t>(index)].get();
    if (!AudioManager::IsSoundOn() || source == nullptr || !source->enabled()) {
        return;
    }
    if (AudioManager::IsVibrateOn() && AudioManager::Instance) {
        AudioManager::Instance->MakeVibrate(VibrationType::Low);
    }
    if (UiManager::NotPlayAndClosed()) {
        source->play();
    }
}
