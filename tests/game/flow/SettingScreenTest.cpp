/*
 * Checks that the settings screen shows the stored sound and vibration switches on activation, and
 * that a button press flips, stores and shows its switch. Listeners append short marks to one
 * string, so a single comparison covers which lists ran and in what order. A preference meant to
 * count as already stored is written before the scene loads.
 */
#include <gtest/gtest.h>

#include <string>

#include "GameRig.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/prefs/Prefs.h"
#include "game/flow/AudioManager.h"
#include "game/flow/SettingScreen.h"

namespace {

// The settings screen shows each switch through one of its pair of listener lists; the log
// string records which ran, in order.
class SettingScreenTest : public ::testing::Test {
  protected:
    void load() {
        rig.load([this](engine::Scene& s) {
            audio = &s.createObject("Audio").addComponent<AudioManager>();
            screenObject = &s.createObject("Settings");
            screen = &screenObject->addComponent<SettingScreen>();
            screen->soundOn.add([this] { shown += "S+"; });
            screen->soundOff.add([this] { shown += "S-"; });
            screen->hapticOn.add([this] { shown += "H+"; });
            screen->hapticOff.add([this] { shown += "H-"; });
        });
        rig.step();
    }

    testsupport::GameRig rig;
    AudioManager* audio = nullptr;
    engine::SceneObject* screenObject = nullptr;
    SettingScreen* screen = nullptr;
    std::string shown;
};

TEST_F(SettingScreenTest, ShowsTheStoredSettingsOnActivation) {
    engine::Prefs::set("IsSoundOn", 1);  // 1 means off
    load();
    // The vibration key is not set here and shows as on; its listeners run before the sound ones.
    EXPECT_EQ(shown, "H+S-");
}

TEST_F(SettingScreenTest, ButtonsToggleStoreAndShowTheNewSetting) {
    load();
    // Drops the marks of the activation, so the string holds only what the presses cause.
    shown.clear();
    screen->OnMusicButtonPressed();
    EXPECT_EQ(shown, "S-");
    // The default of -1 would give away a key that was never written.
    EXPECT_EQ(engine::Prefs::get("IsSoundOn", -1), 1);
    screen->OnVibrateButtonPressed();
    EXPECT_EQ(shown, "S-H-");
    EXPECT_EQ(engine::Prefs::get("IsVibrateOn", -1), 1);
    screen->OnMusicButtonPressed();
    EXPECT_EQ(shown, "S-H-S+");
    EXPECT_EQ(engine::Prefs::get("IsSoundOn", -1), 0);

    // Reopening the screen shows what is set now.
    shown.clear();
    screenObject->setActive(false);
    screenObject->setActive(true);
    EXPECT_EQ(shown, "H-S+");
}

}  // namespace
