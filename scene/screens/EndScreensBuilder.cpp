/*
 * Builds the two end-of-level screens and wires their widgets to the game's components, leaving
 * both canvases hidden. Each screen gets a canvas, its controller component, a veil, labels, a
 * button and an emoji burst; the success screen also hands WinCelebration the confetti, coins,
 * texts and camera it works with. The context's audio and UI pointers are read while building, so
 * they have to be set beforehand. The emoji accessors dereference pointers that the build methods
 * fill, so each is valid only after its own screen has been built.
 */
#include "scene/screens/EndScreensBuilder.h"

#include "engine/render/Material.h"
#include "game/flow/AudioManager.h"
#include "game/flow/EmojiSelector.h"
#include "game/flow/GameOverCanvas.h"
#include "game/flow/PersistentCanvas.h"
#include "game/flow/SuccessCanvas.h"
#include "game/flow/UiManager.h"
#include "scene/models/Props.h"
#include "scene/models/Sprites.h"
#include "scene/screens/ScreenStyle.h"
#include "scene/screens/WinCelebration.h"
#include "scene/tuning/Tuning.h"

namespace scene {

using namespace screenstyle;

// Call it once per scene: each call adds another canvas, another town camera and another entry in
// the context's label list. `coinBar` must already have its coin text, because the pointer is
// copied here.
SuccessCanvas& EndScreensBuilder::buildSuccess(PersistentCanvas& coinBar,
                                               std::shared_ptr<engine::Texture> coinSprite,
                                               engine::RectTransform& coinIcon) {
    engine::Canvas& canvas = ui_.canvas("SuccessCanvas", 15);
    engine::Transform& st = canvas.transform();
    SuccessCanvas* success = &canvas.sceneObject().addComponent<SuccessCanvas>();
    success->thisCanvas = &canvas;
    // A light veil: the lit town stays in view between the title and the award.
    ui_.cover("Shade", st, kVeil, true);
    // Added before the confetti is built, since buildConfetti appends the pieces to this
    // component's list.
    auto& celebration = canvas.sceneObject().addComponent<WinCelebration>();
    ui_.panel("TitleBand", st, kTop, {0, -210}, {640, 170}, kBand);
    // Over the band (under it the pieces showed dimmed through), under the title's letters.
    buildConfetti(celebration, st);
    ui_.label("Title", st, kTop, {0, -210}, {640, 120}, "TOWN LIT!", 90, {1.0f, 0.88f, 0.3f, 1});
    // The context's list keeps a bare pointer, so the label has to live for as long as that list
    // is in use.
    ctx_.townCodeLabels.push_back(
        &ui_.label("TownCode", st, kTop, {0, -322}, {400, 44}, "Town 1", 30, kTownCodeColour));
    engine::Transform& card =
        ui_.panel("AwardCard", st, kBottom, {0, 270}, {560, 420}, kBand).transform();
    ui_.label("AwardCaption", card, kTop, {0, -50}, {500, 60}, "Coins earned", 36);
    success->countAdding =
        &ui_.label("Award", card, kTop, {0, -130}, {400, 90}, "0", 72, {1.0f, 0.92f, 0.5f, 1});
    engine::Button& next = ui_.button("ContinueButton", card, kBottom, {0, 100}, {340, 120},
                                      kButton, "NEXT LEVEL", 44);
    success->originalBtn = &next;
    // The click handlers copy plain pointers instead of capturing the builder, so they don't
    // depend on its lifetime. The audio manager and the success canvas do have to outlive the
    // button.
    AudioManager* audio = ctx_.audio;
    next.onClick.add([audio] { audio->OnButtonClick(); });
    next.onClick.add([success] { success->MoveToNextLevel(); });
    success->celebrationParticle = &Props::particles(ctx_.scene, "Celebration", &st,
                                                     ctx_.palette.particle, {0, 0, 0}, false, 40);
    successEmoji_ = &emojiBurst(st);
    // The coins are made up front and share one texture. Each is switched off by itself, apart
    // from the canvas, so showing the screen doesn't show them.
    for (int i = 0; i < tuning::kWinCoins; ++i) {
        engine::Image& coin = ui_.panel("WinCoin", st, kCentre, {0, 0}, {56, 56}, {1, 1, 1, 1});
        coin.sprite = coinSprite;
        coin.sceneObject().setActive(false);
        celebration.coins.emplace_back(coin.sceneObject().component<engine::RectTransform>());
    }
    celebration.success = success;
    celebration.coinText = coinBar.coinTxt;
    celebration.coinTarget = &coinIcon;
    celebration.townCamera = &townCamera();
    // Hidden last, once every child and pointer is in place.
    canvas.sceneObject().setActive(false);
    return *success;
}

// The pieces hang under a layer stretched over the whole screen, so their centre anchor is the
// screen's centre and they hold a single place in the drawing order.
void EndScreensBuilder::buildConfetti(WinCelebration& celebration, engine::Transform& screen) {
    engine::SceneObject& layer = ctx_.scene.createObject("Confetti", &screen);
    layer.addComponent<engine::RectTransform>().stretchToParent();
    for (int i = 0; i < tuning::kConfettiPieces; ++i) {
        // The colours repeat in turn, so the list must not be empty, or the remainder divides by
        // zero.
        const engine::Color& colour =
            tuning::kConfettiColours[static_cast<size_t>(i) % tuning::kConfettiColours.size()];
        // Every third piece is a square and the rest are strips. With a number of colours
        // divisible by 3, each colour would always come in the same shape.
        const Vector2 size = i % 3 == 0 ? Vector2{24, 24} : Vector2{18, 34};
        engine::Image& piece = ui_.panel("Piece", layer.transform(), kCentre, {0, 0}, size, colour);
        piece.sceneObject().setActive(false);
        celebration.confetti.emplace_back(piece.sceneObject().component<engine::RectTransform>());
    }
}

// The camera and the point it looks at are objects at the scene's root, not under the canvas, so
// hiding the screen doesn't switch them off. The camera keeps a pointer to the target's transform,
// so the two must live together.
engine::VirtualCamera& EndScreensBuilder::townCamera() {
    engine::SceneObject& object = ctx_.scene.createObject("TownCam");
    object.transform().setPosition(tuning::kWinCamPosition);
    engine::SceneObject& target = ctx_.scene.createObject("TownCamTarget");
    target.transform().setPosition(tuning::kWinCamTarget);
    auto& camera = object.addComponent<engine::VirtualCamera>();
    camera.lookAt = &target.transform();
    camera.fieldOfView = tuning::kWinCamFieldOfView;
    // Starts at the bottom so that building the screen doesn't take the view.
    camera.setPriority(0);
    return camera;
}

GameOverCanvas& EndScreensBuilder::buildGameOver() {
    engine::Canvas& canvas = ui_.canvas("GameOverCanvas", 15);
    engine::Transform& gt = canvas.transform();
    GameOverCanvas* gameOver = &canvas.sceneObject().addComponent<GameOverCanvas>();
    ui_.cover("Shade", gt, kShade, true);
    ui_.label("Title", gt, kCentre, {0, 200}, {640, 120}, "LIGHTS OUT", 80, {1, 0.5f, 0.4f, 1});
    gameOver->countAdding = &ui_.label("Value", gt, kCentre, {0, 60}, {400, 80}, "0", 56);
    engine::Button& retry =
        ui_.button("RetryButton", gt, kCentre, {0, -140}, {320, 120}, kButton, "RETRY", 48);
    // Copied out of the context so that the handler holds the manager itself; changing ctx_.ui
    // later doesn't reach this button.
    UiManager* ui = ctx_.ui;
    retry.onClick.add([ui] { ui->RestartGame(); });
    gameOverEmoji_ = &emojiBurst(gt);
    canvas.sceneObject().setActive(false);
    return *gameOver;
}

// The selector and the particle system share one material, so a face put on it by the selector
// shows on the particles.
EmojiSelector& EndScreensBuilder::emojiBurst(engine::Transform& screen) {
    engine::SceneObject& object = ctx_.scene.createObject("Emoji", &screen);
    auto& emoji = object.addComponent<EmojiSelector>();
    // Created for each burst, not taken from the palette, so a change of face on one screen leaves
    // the other alone.
    emoji.emojiMat = engine::Material::create("Unlit/Color");
    emoji.emojiMat->name = "Emoji";
    // The faces are round on a transparent ground; without blending, their square corners would
    // show.
    emoji.emojiMat->setBlendMode(engine::Material::BlendMode::AlphaBlend);
    engine::ParticleSystem& burst = Props::particles(ctx_.scene, "EmojiBurst", &object.transform(),
                                                     emoji.emojiMat, {0, 0, 0}, false, 12);
    burst.startSize = {0.5f, 0.9f};
    burst.gravityModifier = -0.2f;  // the faces float up
    emoji.emojiParticle = &burst;
    const engine::Color skin{1.0f, 0.82f, 0.25f, 1};
    // Both sets are filled for either screen. The textures come from the Sprites cache, so the two
    // bursts share four faces and must not alter them.
    emoji.winEmoji = {Sprites::face(skin, Sprites::Mood::Happy),
                      Sprites::face(skin, Sprites::Mood::Starry)};
    emoji.loseEmoji = {Sprites::face(skin, Sprites::Mood::Sad),
                       Sprites::face(skin, Sprites::Mood::Shocked)};
    return emoji;
}

}  // namespace scene
