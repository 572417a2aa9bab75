// The player is told when progress is not being saved, on the home and the play screen, and
// once when a damaged save was set aside for a new game.
#include <gtest/gtest.h>

#include <string>

#include "GameSceneFixture.h"
#include "engine/ui/Label.h"
#include "game/flow/UiManager.h"
#include "scene/screens/SaveNotice.h"

namespace {

class SaveNoticeTest : public testsupport::GameSceneFixture {
  protected:
    void play() {
        GameSceneFixture::play();
        ASSERT_TRUE(UiManager::IsPlaying());
    }

    // The text of the named notice when the player can see it, else empty.
    std::string shown(const char* name) {
        const engine::SceneObject* object = rig.scene().find(name);
        if (object == nullptr) {
            return {};
        }
        return object->transform().child(0).sceneObject().component<engine::Label>()->text();
    }
};

TEST_F(SaveNoticeTest, NotSavingShowsOnHomeAndPlayAndGoesWhenSavingResumes) {
    launch();
    EXPECT_EQ(shown("NotSaving"), "") << "a saving store shows nothing";

    rig.prefs.setSaving(false);
    rig.steps(1);
    EXPECT_EQ(shown("NotSaving"), scene::SaveNotice::kNotSavingText);
    play();
    EXPECT_EQ(shown("NotSaving"), scene::SaveNotice::kNotSavingText) << "the play screen too";

    rig.prefs.setSaving(true);
    rig.steps(1);
    EXPECT_EQ(shown("NotSaving"), "");
}

// Another game owns the progress: the notice names that, and the plain one comes back after.
TEST_F(SaveNoticeTest, ProgressOwnedElsewhereIsSaidInsteadOfTheNotice) {
    constexpr std::string_view kOwned = "Sunwire is already open with this progress";
    rig.prefs.setHeldElsewhere(kOwned);
    launch();
    EXPECT_EQ(shown("NotSaving"), kOwned);
    play();
    EXPECT_EQ(shown("NotSaving"), kOwned) << "the play screen too";
    rig.prefs.setHeldElsewhere({});
    rig.steps(1);
    rig.prefs.setSaving(false);
    rig.steps(1);
    EXPECT_EQ(shown("NotSaving"), scene::SaveNotice::kNotSavingText);
}

TEST_F(SaveNoticeTest, SetAsideSaveIsToldOnceForAWhile) {
    rig.prefs.setSetAside(true);
    launch();
    std::string text = shown("SaveSetAside");
    const size_t lineBreak = text.find('\n');
    ASSERT_NE(lineBreak, std::string::npos);
    text[lineBreak] = ' ';
    EXPECT_EQ(text, scene::SaveNotice::kSetAsideText);
    EXPECT_EQ(shown("NotSaving"), "") << "the fresh save is being saved";

    rig.runFor(scene::SaveNotice::kSetAsideSeconds + 0.5);
    EXPECT_EQ(shown("SaveSetAside"), "");
    play();
    EXPECT_EQ(shown("SaveSetAside"), "") << "told once, not on every screen";
}

}  // namespace
