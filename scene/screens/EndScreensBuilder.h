#pragma once

#include <memory>

#include "engine/render/Texture.h"
#include "engine/render/VirtualCamera.h"
#include "scene/models/SceneContext.h"
#include "scene/screens/UiKit.h"

class EmojiSelector;
class GameOverCanvas;
class PersistentCanvas;
class SuccessCanvas;

namespace engine {
class RectTransform;
}

namespace scene {

class WinCelebration;

// The end-of-level screens: the success screen with its celebration (confetti, the award, the
// coins that fly into the coin bar, the camera on the lit town) and the game-over screen, each
// with its burst of emoji faces. Both are built hidden.
class EndScreensBuilder {
  public:
    explicit EndScreensBuilder(SceneContext& context) : ctx_(context), ui_(context.scene) {}

    // The celebration's coins wear `coinSprite` and fly to the coin bar's `coinIcon`.
    SuccessCanvas& buildSuccess(PersistentCanvas& coinBar,
                                std::shared_ptr<engine::Texture> coinSprite,
                                engine::RectTransform& coinIcon);
    GameOverCanvas& buildGameOver();

    EmojiSelector& successEmoji() const { return *successEmoji_; }
    EmojiSelector& gameOverEmoji() const { return *gameOverEmoji_; }

  private:
    void buildConfetti(WinCelebration& celebration, engine::Transform& screen);
    // Looks at the town from above the transformer; raised by the celebration.
    engine::VirtualCamera& townCamera();
    // A burst of emoji faces on an end-of-level screen.
    EmojiSelector& emojiBurst(engine::Transform& screen);

    SceneContext& ctx_;
    UiKit ui_;
    EmojiSelector* successEmoji_ = nullptr;
    EmojiSelector* gameOverEmoji_ = nullptr;
};

}  // namespace scene
