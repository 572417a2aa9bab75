#pragma once

#include <memory>

#include "engine/render/Texture.h"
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
class RectTransform;
}

namespace scene {

// The flow's services and every screen: the flow manager and its listener lists, sound and
// haptics, the launch counter, the services start, the internet gate with its dialog, the
// home, play, success, game-over and settings screens, the coin bar, the loading cover, the
// tutorial with its pointing hand, and the play screen's joystick, day bar, counters and the
// upgrade panel's buttons (their actions are wired by the station). The play screen and the
// end-of-level screens have builders of their own (PlayScreenBuilder, EndScreensBuilder).
class ScreensBuilder {
  public:
    explicit ScreensBuilder(SceneContext& context) : ctx_(context), ui_(context.scene) {}

    void build();

  private:
    void buildServices();
    void buildCoinBar();
    void buildHome();
    void buildSettings();
    void buildConnection();
    void buildLoading();
    // The flow's listeners: which screen shows when, and the end screens' faces.
    void wireFlow(EmojiSelector& won, EmojiSelector& lost);

    SceneContext& ctx_;
    UiKit ui_;
    HomeCanvas* home_ = nullptr;
    PlayCanvas* play_ = nullptr;
    SuccessCanvas* success_ = nullptr;
    GameOverCanvas* gameOver_ = nullptr;
    SettingScreen* settings_ = nullptr;
    PersistentCanvas* coinBar_ = nullptr;
    engine::SceneObject* loading_ = nullptr;
    engine::Button* settingsButton_ = nullptr;
    std::shared_ptr<engine::Texture> coinSprite_;
    engine::RectTransform* coinIcon_ = nullptr;
};

}  // namespace scene
