// The game's sounds as a player hears them: the soft loop from the start, the click on a
// button, and silence once the sound setting is switched off (and after a restart with it off).
#include <gtest/gtest.h>

#include "GameRig.h"
#include "engine/audio/AudioSource.h"
#include "engine/net/Network.h"
#include "engine/ui/RectTransform.h"
#include "game/flow/AudioManager.h"
#include "scene/GameScene.h"

namespace {

constexpr const char* kProbe = "http://127.0.0.1:9/probe";

class GameSoundTest : public ::testing::Test {
  protected:
    GameSoundTest() {
        engine::Network::setProbeUrl(kProbe);
        rig.net.script(kProbe, engine::FakeNetBackend::Reply::ok(""));
    }

    void launch() {
        rig.load(&scene::GameScene::Build, scene::GameScene::kNumber);
        rig.runFor(1.2);  // the home screen holds taps off for its first second
    }
    void tap(const char* name) {
        engine::SceneObject* object = rig.scene().find(name);
        ASSERT_NE(object, nullptr) << name;
        rig.input.clickMouse(object->component<engine::RectTransform>()->screenRect().center());
        rig.steps(3);
    }
    float audible(const engine::AudioSource* source) const {
        return source != nullptr && source->clip ? rig.audio.audibleGain(*source->clip) : 0.0f;
    }

    testsupport::GameRig rig;
};

TEST_F(GameSoundTest, EveryClipIsSynthesisedTheLoopPlaysAndTheSoundSettingSilencesThem) {
    launch();
    AudioManager* audio = AudioManager::Instance.get();
    ASSERT_NE(audio, nullptr);
    const engine::AudioSource* sources[] = {
        audio->audioSourceSfx.get(), audio->btnClick.get(),        audio->lvlComplete.get(),
        audio->lvlFail.get(),        audio->upgradeBtSource.get(),
    };
    for (const engine::AudioSource* source : sources) {
        ASSERT_NE(source, nullptr);
        ASSERT_NE(source->clip, nullptr);
        EXPECT_GT(source->clip->length(), 0.0f) << source->clip->name();
    }
    ASSERT_EQ(audio->coinSource.size(), 3u);
    const engine::AudioSource* music = audio->audioSourceSfx.get();
    EXPECT_TRUE(music->loop);
    EXPECT_GT(audible(music), 0.0f) << "the loop plays from the start";

    const int before = rig.audio.playCount();
    tap("SettingsButton");
    EXPECT_GT(audible(audio->btnClick.get()), 0.0f) << "a button clicks";
    EXPECT_GT(rig.audio.playCount(), before);

    tap("SoundButton");
    rig.steps(2);
    EXPECT_FALSE(AudioManager::IsSoundOn());
    EXPECT_EQ(audible(music), 0.0f) << "sound off stops the loop";
    const int silent = rig.audio.playCount();
    tap("CloseButton");
    audio->PlayTrivialSounds(audio->lvlComplete);
    audio->OnButtonClick();
    rig.steps(2);
    EXPECT_EQ(rig.audio.playCount(), silent) << "nothing plays while sound is off";
    EXPECT_EQ(rig.audio.playingCount(), 0);

    // The setting is kept: a fresh scene starts silent too.
    launch();
    EXPECT_FALSE(AudioManager::IsSoundOn());
    EXPECT_EQ(audible(AudioManager::Instance->audioSourceSfx.get()), 0.0f);
}

}  // namespace
