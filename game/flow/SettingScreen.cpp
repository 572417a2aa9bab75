/*
 * Each button handler first asks AudioManager to flip its setting, then reads the setting back to
 * choose which listener list runs, so the switches follow AudioManager's answer and not a copy
 * kept here.
 */
#include "game/flow/SettingScreen.h"

#include "game/flow/AudioManager.h"

void SettingScreen::ShowSound() {
    if (AudioManager::IsSoundOn()) {
        soundOn.invoke();
    } else {
        soundOff.invoke();
    }
}

void SettingScreen::ShowHaptic() {
    if (AudioManager::IsVibrateOn()) {
        hapticOn.invoke();
    } else {
        hapticOff.invoke();
    }
}

void SettingScreen::onEnable() {
    ShowHaptic();
    ShowSound();
}

void SettingScreen::OnMusicButtonPressed() {
    if (AudioManager::Instance) {
        AudioManager::Instance->SetMusicOnOff();
    }
    // Runs with or without an AudioManager instance, as the query behind it is static.
    ShowSound();
}

void SettingScreen::OnVibrateButtonPressed() {
    if (AudioManager::Instance) {
        AudioManager::Instance->SetVibrateOnOff();
    }
    ShowHaptic();
}

void SettingScreen::PlayBtnClick() {
    if (AudioManager::Instance) {
        AudioManager::Instance->OnButtonClick();
    }
}
