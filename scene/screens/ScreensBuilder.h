#pragma once

#include <memory>

#include "engine/anim/AnimationClip.h"
#include "engine/render/Texture.h"
#include "engine/render/VirtualCamera.h"
#include "scene/models/SceneContext.h"
#include "scene/screens/UiKit.h"

class HomeCanvas;
class PersistentCanvas;
class PlayCanvas;
class SettingScreen;
class SuccessCanvas;
class GameOverCanvas;
class EmojiSelector;

namespace engine {
class Animation;
}

namespace scene {

class WinCelebration;

// The flow's services and every screen: the flow manager and its listener lists, sound and
// haptics, the launch counter, the services start, the internet gate with its dialog, the
// home, play, success, game-over and settings screens, the coin bar, the loading cover, the
// tutorial with its pointing hand, and the play screen's joystick, day bar, counters and the
// upgrade panel's buttons (their actions are wired by the station).
class ScreensBuilder {
  public:
    explicit ScreensBuilder(SceneContext& context) : ctx_(context), ui_(context.scene) {}

    void build();

  private:
    void buildServices();
    void buildCoinBar();
    void buildHome();
    void buildPlay();
    void buildJoystick(engine::Transform& parent);
    void buildHud(engine::Transform& parent);
    void buildBatteryGauges(engine::Transform& parent);
    void buildUpgradePanel(engine::Transform& parent);
    // The button's face by state, its level and price texts and its purchase burst.
    void dressUpgradeButton(engine::Button& button, int index);
    void buildTutorial(engine::Transform& parent);
    void buildSuccess();
    void buildConfetti(WinCelebration& celebration, engine::Transform& screen);
    // Looks at the town from above the transformer; raised by the celebration.
    engine::VirtualCamera& townCamera();
    void buildGameOver();
    void buildSettings();
    void buildConnection();
    void buildLoading();
    void wireFlow();

    // A scale pop (0 -> 1.2 -> 1) on `object`, for texts that appear.
    engine::Animation& popAnimation(engine::SceneObject& object);
    engine::Animation& coinFly(engine::Transform& parent, int index);
    // A burst of emoji faces on an end-of-level screen.
    EmojiSelector& emojiBurst(engine::Transform& screen);

    SceneContext& ctx_;
    UiKit ui_;
    std::shared_ptr<engine::AnimationClip> popClip_;
    std::shared_ptr<engine::AnimationClip> coinClip_;
    HomeCanvas* home_ = nullptr;
    PlayCanvas* play_ = nullptr;
    SuccessCanvas* success_ = nullptr;
    GameOverCanvas* gameOver_ = nullptr;
    SettingScreen* settings_ = nullptr;
    PersistentCanvas* coinBar_ = nullptr;
    engine::SceneObject* loading_ = nullptr;
    engine::Button* settingsButton_ = nullptr;
    EmojiSelector* successEmoji_ = nullptr;
    EmojiSelector* gameOverEmoji_ = nullptr;
    // The upgrade buttons' faces: affordable, out of reach.
    std::shared_ptr<engine::Texture> upgradeFaces_[2];
    std::shared_ptr<engine::Texture> coinSprite_;
    engine::RectTransform* coinIcon_ = nullptr;
};

}  // namespace scene
