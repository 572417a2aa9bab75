#pragma once

#include "engine/core/Component.h"
#include "engine/core/ListenerList.h"

// The settings screen's two switches. The listener lists (scene content) show each switch's
// state; one of each pair runs on activation and after every toggle.
class SettingScreen : public engine::Component {
  public:
    engine::ListenerList<> soundOn;
    engine::ListenerList<> soundOff;
    engine::ListenerList<> hapticOn;
    engine::ListenerList<> hapticOff;

    void OnMusicButtonPressed();
    void OnVibrateButtonPressed();
    // The click sound (and its pulse) of the screen's buttons.
    void PlayBtnClick();

    void onEnable() override;

  private:
    void ShowSound();
    void ShowHaptic();
};
