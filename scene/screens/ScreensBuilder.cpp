/*
 * Builds the game's long-lived services, then the screens, and last joins them through listener
 * lists on the flow manager and the buttons. The steps pass their results on through `ctx_` and
 * the member pointers, so their order matters: a step that runs too early reads a pointer not yet
 * set. Listeners capture plain pointers to scene objects and components, never the builder, so
 * those objects must live as long as the lists that call them.
 */
#include "scene/screens/ScreensBuilder.h"

#include "engine/audio/AudioSource.h"
#include "game/flow/AudioManager.h"
#include "game/flow/CheckConnection.h"
#include "game/flow/CoinsScript.h"
#include "game/flow/EmojiSelector.h"
#include "game/flow/GameAnalyticsManager.h"
#include "game/flow/GameOverCanvas.h"
#include "game/flow/GameSessionCounter.h"
#include "game/flow/HomeCanvas.h"
#include "game/flow/PersistentCanvas.h"
#include "game/flow/PlayCanvas.h"
#include "game/flow/SettingScreen.h"
#include "game/flow/SuccessCanvas.h"
#include "game/flow/UiManager.h"
#include "game/flow/VibrationController.h"
#include "game/grid/PlayerJoystick.h"
#include "scene/behaviours/LevelGoal.h"
#include "scene/models/Sprites.h"
#include "scene/screens/EndScreensBuilder.h"
#include "scene/screens/PlayScreenBuilder.h"
#include "scene/screens/SaveNoticeBuilder.h"
#include "scene/screens/ScreenStyle.h"
#include "scene/screens/ShortScreenLayout.h"
#include "scene/screens/SwitchLook.h"

namespace scene {

using namespace screenstyle;

namespace {

// One flag separates the two kinds of source: music loops, starts when enabled and plays at half
// volume, while an effect plays once at full volume and waits to be triggered.
engine::AudioSource& source(engine::Scene& s, engine::Transform& parent, const char* name,
                            std::shared_ptr<const engine::AudioClip> clip, bool music) {
    auto& audio = s.createObject(name, &parent).addComponent<engine::AudioSource>();
    audio.clip = std::move(clip);
    audio.loop = music;
    audio.playOnEnable = music;
    audio.volume = music ? 0.5f : 1.0f;
    return audio;
}

}  // namespace

void ScreensBuilder::build() {
    // The play screen's clips and button faces are made before any screen is built.
    PlayScreenBuilder playScreen(ctx_);
    EndScreensBuilder endScreens(ctx_);
    // Services come first because later steps copy `ctx_.audio` and `ctx_.ui` into their listeners
    // while building; a pointer set afterwards would not reach those copies.
    buildServices();
    // Ahead of the play and success screens, which both take the bar by dereferencing `coinBar_`.
    // It must also follow the services, since it looks up the CoinsScript made there.
    buildCoinBar();
    buildHome();
    play_ = &playScreen.build(coinBar_->transform());
    success_ = &endScreens.buildSuccess(*coinBar_, coinSprite_, *coinIcon_);
    gameOver_ = &endScreens.buildGameOver();
    // Needs `settingsButton_` from buildHome, because the listener that opens the settings is
    // added to that button here.
    buildSettings();
    buildConnection();
    buildLoading();
    // Last, as it dereferences the home, play, success and game-over pointers and stores the
    // loading cover.
    wireFlow(endScreens.successEmoji(), endScreens.gameOverEmoji());
}

void ScreensBuilder::buildServices() {
    engine::Scene& s = ctx_.scene;
    // Kept across reloads by the counter itself, so it must be a root of its own.
    s.createObject("GameSessionCounter").addComponent<GameSessionCounter>();
    s.createObject("GameAnalyticsManager").addComponent<GameAnalyticsManager>();
    s.createObject("VibrationController").addComponent<VibrationController>();

    engine::SceneObject& audioObject = s.createObject("AudioManager");
    auto& audio = audioObject.addComponent<AudioManager>();
    engine::Transform& at = audioObject.transform();
    // `audioSourceSfx` receives the looping music, not an effect; it is the one source here made
    // with the music flag.
    audio.audioSourceSfx = &source(s, at, "Music", ctx_.sounds.music, true);
    audio.btnClick = &source(s, at, "Click", ctx_.sounds.click, false);
    audio.lvlFail = &source(s, at, "LevelFail", ctx_.sounds.fail, false);
    audio.lvlComplete = &source(s, at, "LevelComplete", ctx_.sounds.complete, false);
    audio.upgradeBtSource = &source(s, at, "Upgrade", ctx_.sounds.upgrade, false);
    auto& coins = s.createObject("Coins", &at).addComponent<CoinsScript>();
    // Each coin source goes into both lists in the same order, so an index means the same sound in
    // AudioManager and in CoinsScript. The clip array must hold at least three entries.
    for (int i = 0; i < 3; ++i) {
        engine::AudioSource& coin = source(s, at, "Coin", ctx_.sounds.coin[i], false);
        audio.coinSource.push_back(&coin);
        coins.audios.push_back(&coin);
    }
    // Published for the steps that follow: the home and connection screens copy this pointer for
    // their click sounds.
    ctx_.audio = &audio;

    engine::SceneObject& uiObject = s.createObject("UiManager");
    ctx_.ui = &uiObject.addComponent<UiManager>();
    ctx_.ui->WaitToStart = false;
    ctx_.ui->stGame = GameState::Splash;
    ctx_.ui->timer = 1.0f;
}

void ScreensBuilder::buildCoinBar() {
    engine::Canvas& canvas = ui_.canvas("CoinBar", 20);
    coinBar_ = &canvas.sceneObject().addComponent<PersistentCanvas>();
    engine::Transform& ct = canvas.transform();
    // Wide enough for the largest total (ten digits) beside the icon.
    engine::Button& button = ui_.button("CoinButton", ct, kTopRight, {-140, -60}, {250, 70},
                                        {0.12f, 0.14f, 0.2f, 0.85f}, "", 30);
    // Sprite and icon are kept as members because build() passes both to the success screen.
    coinSprite_ = Sprites::coin();
    // With positions counted to an element's centre, the icon spans 14 to 58 units from the
    // button's left edge, and the total's label 59 to 239 of its 250. Widening either makes them
    // overlap.
    engine::Image& icon =
        ui_.panel("CoinIcon", button.transform(), {0, 0.5f}, {36, 0}, {44, 44}, {1, 1, 1, 1});
    icon.sprite = coinSprite_;
    coinIcon_ = icon.sceneObject().component<engine::RectTransform>();
    coinBar_->coinTxt = &ui_.label("CoinTxt", button.transform(), kCentre, {24, 0}, {180, 60},
                                   "10000", 36, {1.0f, 0.92f, 0.5f, 1});
    coinBar_->btn = &button;
    // Searched for because buildServices keeps no member for it. The result is fixed at build
    // time; if none is found, the listener's null check leaves the button silent.
    CoinsScript* coins = ctx_.scene.firstComponent<CoinsScript>(true);
    button.onClick.add([coins] {
        if (coins != nullptr) {
            coins->PlayThisCoinSound(0);
        }
    });
}

void ScreensBuilder::buildHome() {
    engine::Canvas& canvas = ui_.canvas("HomeCanvas", 10);
    engine::Transform& ht = canvas.transform();
    home_ = &canvas.sceneObject().addComponent<HomeCanvas>();
    // Light enough that the morning scene and its sun keep their colour behind the title.
    ui_.cover("Shade", ht, {0.05f, 0.1f, 0.2f, 0.22f}, false);
    // The day view puts the town's roofs behind the title on most screens: a card keeps the
    // letters on one quiet ground, dark enough to read on, light enough that the town shows.
    engine::Image& card = ui_.panel("TitleCard", ht, kTop, {0, -300}, {480, 200}, kTitleCard);
    engine::Label& title =
        ui_.label("Title", ht, kTop, {0, -260}, {640, 120}, "SUNWIRE", 96, {1.0f, 0.85f, 0.3f, 1});
    engine::Label& subtitle =
        ui_.label("Subtitle", ht, kTop, {0, -350}, {640, 60}, "Power the town by night", 34);
    // Sideways the title would sit on the level's name: it goes up to the top edge.
    auto& shortLayout = canvas.sceneObject().addComponent<ShortScreenLayout>();
    shortLayout.canvas = &canvas;
    // These positions apply only on a short canvas; the ones given above return when it is tall
    // again. Card and title both rise by 155 units and the subtitle by 150, so the lettering stays
    // on its card. Moving one of them means checking both sets.
    shortLayout.places = {{card.rectTransform(), {0, -145}},
                          {title.rectTransform(), {0, -105}},
                          {subtitle.rectTransform(), {0, -200}}};
    home_->levelTxt = &ui_.label("LevelTxt", ht, kCentre, {0, 60}, {400, 80}, "Level 01", 56);
    ctx_.townCodeLabels.push_back(
        &ui_.label("TownCode", ht, kCentre, {0, -8}, {640, 44}, "Town 1", 30, kTownCodeColour));
    engine::Button& playButton =
        ui_.button("PlayButton", ht, kCentre, {0, -120}, {320, 120}, kButton, "PLAY", 56);
    // Local copies let the listeners capture the pointers by value; capturing `this` instead would
    // tie each press to the builder's lifetime.
    UiManager* ui = ctx_.ui;
    AudioManager* audio = ctx_.audio;
    playButton.onClick.add([audio] { audio->OnButtonClick(); });
    playButton.onClick.add([ui] { ui->Play(); });
    engine::Button& settingsButton = ui_.button("SettingsButton", ht, kTopLeft, {110, -60},
                                                {180, 70}, kButtonAlt, "Settings", 28);
    ui_.buttonIcon("SettingsIcon", settingsButton, 38);
    // Only the click sound is attached here. The settings canvas does not exist yet, so
    // buildSettings adds the listener that opens it.
    settingsButton.onClick.add([audio] { audio->OnButtonClick(); });
    settingsButton_ = &settingsButton;
    SaveNoticeBuilder::build(ctx_.scene, ht, kBottom, {0, 110});
    // Holds taps off the buttons for the first second while the scene settles.
    home_->blockingImg = &ui_.cover("Blocker", ht, kClear, true).sceneObject();
}

void ScreensBuilder::buildSettings() {
    engine::Canvas& canvas = ui_.canvas("SettingsCanvas", 18);
    engine::Transform& st = canvas.transform();
    settings_ = &canvas.sceneObject().addComponent<SettingScreen>();
    ui_.cover("Shade", st, kShade, true);
    // A card of its own, so the home screen behind does not show through the settings. No
    // taller than a phone held sideways leaves (720 units: the UI keeps its upright scale).
    engine::Transform& card =
        ui_.panel("SettingsPanel", st, kCentre, {0, 5}, {520, 610}, kCard, true).transform();
    ui_.label("Title", card, kCentre, {0, 240}, {460, 90}, "Settings", 64);
    engine::Button& sound =
        ui_.button("SoundButton", card, kCentre, {0, 70}, {380, 100}, kButtonAlt, "Sound: On");
    engine::Button& haptic = ui_.button("VibrationButton", card, kCentre, {0, -60}, {380, 100},
                                        kButtonAlt, "Vibration: On");
    engine::Button& close =
        ui_.button("CloseButton", card, kCentre, {0, -220}, {260, 100}, kButton, "Close");
    SettingScreen* screen = settings_;
    // A press only plays the click and asks the screen to switch. Caption and icon change in the
    // on and off lists below, so they follow the state the screen reports and not the press
    // itself.
    sound.onClick.add([screen] { screen->PlayBtnClick(); });
    sound.onClick.add([screen] { screen->OnMusicButtonPressed(); });
    haptic.onClick.add([screen] { screen->PlayBtnClick(); });
    haptic.onClick.add([screen] { screen->OnVibrateButtonPressed(); });
    engine::Label* soundText = UiKit::caption(sound);
    engine::Label* hapticText = UiKit::caption(haptic);
    auto& soundLook = sound.sceneObject().addComponent<SwitchLook>();
    soundLook.dress(ui_, "SoundIcon", kSwitchIcon);
    auto& hapticLook = haptic.sceneObject().addComponent<SwitchLook>();
    hapticLook.dress(ui_, "VibrationIcon", kSwitchIcon);
    // Taken as pointers because capturing the references by value would copy the components, and
    // show() would then act on the copies.
    SwitchLook* soundShown = &soundLook;
    SwitchLook* hapticShown = &hapticLook;
    screen->soundOn.add([soundText] { soundText->setText("Sound: On"); });
    screen->soundOn.add([soundShown] { soundShown->show(true); });
    screen->soundOff.add([soundText] { soundText->setText("Sound: Off"); });
    screen->soundOff.add([soundShown] { soundShown->show(false); });
    screen->hapticOn.add([hapticText] { hapticText->setText("Vibration: On"); });
    screen->hapticOn.add([hapticShown] { hapticShown->show(true); });
    screen->hapticOff.add([hapticText] { hapticText->setText("Vibration: Off"); });
    screen->hapticOff.add([hapticShown] { hapticShown->show(false); });
    // The whole canvas is switched, shade included, so closing also takes away the cover over the
    // home screen.
    engine::SceneObject* object = &canvas.sceneObject();
    close.onClick.add([screen] { screen->PlayBtnClick(); });
    close.onClick.add([object] { object->setActive(false); });
    UiManager* ui = ctx_.ui;
    settingsButton_->onClick.add([ui, object] { ui->MakeTf(*object); });
    // Hidden only after everything is wired, so the settings stay out of sight until the home
    // screen's button asks for them.
    object->setActive(false);
}

// The dialog has two alternative panels, the no-internet message and the checking notice, of which
// one shows at a time. The gate sits on the canvas object, outside the dialog, so hiding the
// dialog does not switch the gate off.
void ScreensBuilder::buildConnection() {
    engine::Canvas& canvas = ui_.canvas("ConnectionCanvas", 30);
    engine::Transform& ct = canvas.transform();
    auto& gate = canvas.sceneObject().addComponent<CheckConnection>();
    engine::Image& dialog = ui_.cover("NoInternetDialog", ct, kShade, true);
    engine::Image& bg = ui_.panel("NoInternetBg", dialog.transform(), kCentre, {0, 0}, {560, 420},
                                  {0.15f, 0.18f, 0.28f, 1});
    ui_.label("Message", bg.transform(), kCentre, {0, 90}, {520, 120}, "No internet connection",
              40);
    engine::Button& retry = ui_.button("ConnectionRetry", bg.transform(), kCentre, {0, -100},
                                       {260, 100}, kButton, "Retry", 40);
    engine::Image& checking = ui_.panel("CheckingConnection", dialog.transform(), kCentre, {0, 0},
                                        {560, 200}, {0.15f, 0.18f, 0.28f, 1});
    ui_.label("Message", checking.transform(), kCentre, {0, 0}, {520, 100},
              "Checking connection...", 40);
    checking.sceneObject().setActive(false);
    // The press shows the checking state at once and sends a probe; the gate turns the dialog
    // back to its no-internet state after a few seconds unless a probe got through meanwhile.
    CheckConnection* probe = &gate;
    AudioManager* audio = ctx_.audio;
    engine::SceneObject* message = &bg.sceneObject();
    engine::SceneObject* checkingState = &checking.sceneObject();
    retry.onClick.add([audio] { audio->OnButtonClick(); });
    // The retry button is a child of the message panel, so hiding that panel removes the button
    // too and it cannot be pressed again while the check is showing.
    retry.onClick.add([message, checkingState] {
        message->setActive(false);
        checkingState->setActive(true);
    });
    retry.onClick.add([probe] { probe->ProbeNow(); });
    retry.onClick.add([probe] { probe->QuitGame(); });
    // The gate receives the same three objects that the retry listener and the setup here switch,
    // so a panel added or replaced must be changed in both places.
    gate.NoInternetDialog = &dialog.sceneObject();
    gate.NoInternetBg = &bg.sceneObject();
    gate.CheckingConnection = &checking.sceneObject();
    // Inside the hidden dialog the message panel is still active and the checking panel is not, so
    // the dialog first appears in its no-internet state.
    dialog.sceneObject().setActive(false);
}

void ScreensBuilder::buildLoading() {
    engine::Canvas& canvas = ui_.canvas("LoadingCanvas", 25);
    engine::Image& cover = ui_.cover("Loading", canvas.transform(), {0.06f, 0.08f, 0.14f, 1}, true);
    ui_.label("Caption", cover.transform(), kCentre, {0, 0}, {500, 90}, "Loading...", 48);
    // The cover is kept, not its canvas, and this builder leaves it active, unlike the settings
    // canvas and the dialog.
    loading_ = &cover.sceneObject();
}

void ScreensBuilder::wireFlow(EmojiSelector& won, EmojiSelector& lost) {
    UiManager& ui = *ctx_.ui;
    // Copied as it stands now, so the context's joystick must be set before this step.
    ui.joystick = ctx_.joystick;
    ui.allCanvas.home = home_;
    ui.allCanvas.playArea = play_;
    ui.allCanvas.success = success_;
    ui.allCanvas.gameOver = gameOver_;
    ui.allCanvas.persistent = coinBar_;
    ui.allCanvas.loading = loading_;
    // The listeners switch the whole screen objects. The coin bar and the loading cover appear in
    // none of these lists, so changes of screen made here leave both as they are.
    engine::SceneObject* home = &home_->sceneObject();
    engine::SceneObject* play = &play_->sceneObject();
    engine::SceneObject* success = &success_->sceneObject();
    engine::SceneObject* gameOver = &gameOver_->sceneObject();
    ui.splash.add([home] { home->setActive(true); });
    ui.beforePlay.add([home] { home->setActive(false); });
    ui.beforePlay.add([play] { play->setActive(true); });
    // Order counts in this list: the play screen goes, the coins are awarded, and only then does
    // the success screen come up, with the award already made. The fail list has no award step.
    ui.win.add([play] { play->setActive(false); });
    // The level's coins come with the success screen, which counts them into the bar.
    ui.win.add([] { LevelGoal::AwardPlayedLevel(); });
    ui.win.add([success] { success->setActive(true); });
    ui.fail.add([play] { play->setActive(false); });
    ui.fail.add([gameOver] { gameOver->setActive(true); });
    EmojiSelector* winFaces = &won;
    EmojiSelector* failFaces = &lost;
    // The faces are picked after the end screen has been activated, true for a win and false for a
    // loss.
    ui.win.add([winFaces] { winFaces->SelectEmoji(true); });
    ui.fail.add([failFaces] { failFaces->SelectEmoji(false); });
}

}  // namespace scene
