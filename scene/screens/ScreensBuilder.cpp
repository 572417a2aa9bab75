#include "scene/screens/ScreensBuilder.h"

#include "engine/anim/Animation.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Material.h"
#include "engine/ui/RawImage.h"
#include "game/flow/AudioManager.h"
#include "game/flow/CheckConnection.h"
#include "game/flow/CoinsScript.h"
#include "game/flow/EmojiSelector.h"
#include "game/flow/GameAnalyticsManager.h"
#include "game/flow/GameOverCanvas.h"
#include "game/flow/GameSessionCounter.h"
#include "game/flow/HandTut.h"
#include "game/flow/HomeCanvas.h"
#include "game/flow/PersistentCanvas.h"
#include "game/flow/PlayCanvas.h"
#include "game/flow/SettingScreen.h"
#include "game/flow/SuccessCanvas.h"
#include "game/flow/TutorialSteps.h"
#include "game/flow/UiManager.h"
#include "game/flow/VibrationController.h"
#include "game/grid/PlayerJoystick.h"
#include "game/station/UpgradeBtnProperties.h"
#include "scene/behaviours/LevelGoal.h"
#include "scene/behaviours/NightSwitch.h"
#include "scene/models/Props.h"
#include "scene/models/Sprites.h"
#include "scene/screens/HandGuard.h"
#include "scene/screens/SaveNoticeBuilder.h"
#include "scene/screens/SwitchLook.h"
#include "scene/screens/TutorialDriver.h"
#include "scene/screens/UpgradeButtonLook.h"
#include "scene/screens/WinCelebration.h"
#include "scene/tuning/Tuning.h"

namespace scene {

namespace {

using engine::Color;
using engine::Vector2;

constexpr Vector2 kCentre{0.5f, 0.5f};
constexpr Vector2 kTop{0.5f, 1.0f};
constexpr Vector2 kBottom{0.5f, 0.0f};
constexpr Vector2 kTopLeft{0.0f, 1.0f};
constexpr Vector2 kTopRight{1.0f, 1.0f};
constexpr Color kClear{0, 0, 0, 0};
constexpr Color kShade{0.05f, 0.07f, 0.12f, 0.72f};
// Canvas units: 12 CSS pixels on the smallest phone the layout fits (320 x 568, 0.444 pixels a
// unit), and more everywhere else.
constexpr int kSmallestText = 28;
constexpr Color kVeil{0.05f, 0.07f, 0.12f, 0.18f};
constexpr Color kBand{0.06f, 0.08f, 0.16f, 0.78f};
constexpr Color kTownCodeColour{0.85f, 0.92f, 1.0f, 1};
constexpr Color kCard{0.12f, 0.15f, 0.24f, 1};
constexpr Color kButton{1.0f, 0.82f, 0.25f, 1};
constexpr Color kButtonAlt{0.55f, 0.85f, 1.0f, 1};
constexpr float kSwitchIcon = 56;  // canvas units, square
constexpr Color kStatsCard{0.12f, 0.14f, 0.2f, 0.78f};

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
    popClip_ = std::make_shared<engine::AnimationClip>("TextPop", engine::WrapMode::Once);
    popClip_->addTrack("", engine::AnimatedProperty::LocalScaleX,
                       engine::Curve{{0, 0}, {0.15f, 1.2f}, {0.3f, 1.0f}, {0.9f, 1.0f}});
    popClip_->addTrack("", engine::AnimatedProperty::LocalScaleY,
                       engine::Curve{{0, 0}, {0.15f, 1.2f}, {0.3f, 1.0f}, {0.9f, 1.0f}});
    coinClip_ = std::make_shared<engine::AnimationClip>("CoinFly", engine::WrapMode::Once);
    coinClip_->addTrack("Coin", engine::AnimatedProperty::LocalPositionY,
                        engine::Curve::easeInOut(0, 0, 0.8f, 520));
    coinClip_->addTrack("Coin", engine::AnimatedProperty::Active,
                        engine::Curve{{0, 1}, {0.79f, 1}, {0.8f, 0}});

    upgradeFaces_[0] = Sprites::buttonFace({1.0f, 0.9f, 0.45f, 1}, {0.95f, 0.7f, 0.15f, 1});
    upgradeFaces_[1] = Sprites::buttonFace({0.6f, 0.6f, 0.62f, 1}, {0.42f, 0.42f, 0.46f, 1});

    buildServices();
    buildCoinBar();
    buildHome();
    buildPlay();
    buildSuccess();
    buildGameOver();
    buildSettings();
    buildConnection();
    buildLoading();
    wireFlow();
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
    audio.audioSourceSfx = &source(s, at, "Music", ctx_.sounds.music, true);
    audio.btnClick = &source(s, at, "Click", ctx_.sounds.click, false);
    audio.lvlFail = &source(s, at, "LevelFail", ctx_.sounds.fail, false);
    audio.lvlComplete = &source(s, at, "LevelComplete", ctx_.sounds.complete, false);
    audio.upgradeBtSource = &source(s, at, "Upgrade", ctx_.sounds.upgrade, false);
    auto& coins = s.createObject("Coins", &at).addComponent<CoinsScript>();
    for (int i = 0; i < 3; ++i) {
        engine::AudioSource& coin = source(s, at, "Coin", ctx_.sounds.coin[i], false);
        audio.coinSource.push_back(&coin);
        coins.audios.push_back(&coin);
    }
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
    coinSprite_ = Sprites::coin();
    engine::Image& icon =
        ui_.panel("CoinIcon", button.transform(), {0, 0.5f}, {36, 0}, {44, 44}, {1, 1, 1, 1});
    icon.sprite = coinSprite_;
    coinIcon_ = icon.sceneObject().component<engine::RectTransform>();
    coinBar_->coinTxt = &ui_.label("CoinTxt", button.transform(), kCentre, {24, 0}, {180, 60},
                                   "10000", 36, {1.0f, 0.92f, 0.5f, 1});
    coinBar_->btn = &button;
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
    ui_.label("Title", ht, kTop, {0, -260}, {640, 120}, "SUNWIRE", 96, {1.0f, 0.85f, 0.3f, 1});
    ui_.label("Subtitle", ht, kTop, {0, -350}, {640, 60}, "Power the town by night", 34);
    home_->levelTxt = &ui_.label("LevelTxt", ht, kCentre, {0, 60}, {400, 80}, "Level 01", 56);
    ctx_.townCodeLabels.push_back(
        &ui_.label("TownCode", ht, kCentre, {0, -8}, {640, 44}, "Town 1", 30, kTownCodeColour));
    engine::Button& playButton =
        ui_.button("PlayButton", ht, kCentre, {0, -120}, {320, 120}, kButton, "PLAY", 56);
    UiManager* ui = ctx_.ui;
    AudioManager* audio = ctx_.audio;
    playButton.onClick.add([audio] { audio->OnButtonClick(); });
    playButton.onClick.add([ui] { ui->Play(); });
    engine::Button& settingsButton = ui_.button("SettingsButton", ht, kTopLeft, {110, -60},
                                                {180, 70}, kButtonAlt, "Settings", 28);
    ui_.buttonIcon("SettingsIcon", settingsButton, 38);
    settingsButton.onClick.add([audio] { audio->OnButtonClick(); });
    settingsButton_ = &settingsButton;
    SaveNoticeBuilder::build(ctx_.scene, ht, kBottom, {0, 110});
    // Holds taps off the buttons for the first second while the scene settles.
    home_->blockingImg = &ui_.cover("Blocker", ht, kClear, true).sceneObject();
}

void ScreensBuilder::buildPlay() {
    engine::Canvas& canvas = ui_.canvas("PlayCanvas", 5);
    engine::SceneObject& object = canvas.sceneObject();
    play_ = &object.addComponent<PlayCanvas>();
    play_->canvasThis = &canvas;
    play_->MaxLimit = tuning::kTapTempoHold;
    play_->bpm = PlayCanvas::kRestTempo;
    ctx_.playScreen = &canvas.transform();
    buildJoystick(canvas.transform());
    buildHud(canvas.transform());
    buildUpgradePanel(canvas.transform());
    buildTutorial(canvas.transform());
    SaveNoticeBuilder::build(ctx_.scene, canvas.transform(), kTop, {0, -255});  // under the day bar

    engine::Label& pop = ui_.label("TextPop", canvas.transform(), kCentre, {0, 220}, {500, 160}, "",
                                   110, {1.0f, 0.95f, 0.6f, 1});
    engine::SceneObject& popHolder = ctx_.scene.createObject("TextPopAnim", &canvas.transform());
    popHolder.addComponent<engine::RectTransform>();
    pop.transform().setParent(&popHolder.transform(), false);
    play_->scaleTxtAnims.push_back(&popAnimation(popHolder));
    for (int i = 0; i < 2; ++i) {
        play_->coinAnims.push_back(&coinFly(canvas.transform(), i));
    }
    object.setActive(false);
}

void ScreensBuilder::buildJoystick(engine::Transform& parent) {
    engine::Image& area =
        ui_.panel("JoystickArea", parent, {0.5f, 0.45f}, {0, 0}, {720, 1000}, kClear, true);
    auto& stick = area.sceneObject().addComponent<PlayerJoystick>();
    const float size = tuning::kJoystickRadius * 2.0f;
    engine::Image& base = ui_.panel("JoystickBase", area.transform(), kCentre, {0, 0}, {size, size},
                                    {1, 1, 1, 0.25f});
    engine::Image& knob = ui_.panel("JoystickKnob", base.transform(), kCentre, {0, 0},
                                    {size * 0.45f, size * 0.45f}, {1, 1, 1, 0.7f});
    stick.background = base.sceneObject().component<engine::RectTransform>();
    stick.handle = knob.sceneObject().component<engine::RectTransform>();
    stick.handleLimit = tuning::kJoystickHandleLimit;
    base.sceneObject().setActive(false);
    ctx_.joystick = &stick;
    // The stick steers only the character, who walks by night: by day its area is gone, so a
    // press shows no base and the day's taps reach the clock and the buttons alone.
    area.sceneObject().setActive(false);
    parent.sceneObject().addComponent<NightSwitch>().nightObjects = {&area.sceneObject()};
}

void ScreensBuilder::buildHud(engine::Transform& parent) {
    engine::Image& barBack =
        ui_.panel("DayBar", parent, kTop, {0, -205}, {520, 28}, {0.1f, 0.12f, 0.2f, 0.7f});
    engine::Image& fill = ui_.panel("DayFill", barBack.transform(), kCentre, {0, 0}, {512, 20},
                                    {1.0f, 0.8f, 0.25f, 1});
    fill.type = engine::Image::Type::Filled;
    fill.fillMethod = engine::Image::FillMethod::Horizontal;
    fill.setFillAmount(0.0f);
    ui_.label("DayCaption", barBack.transform(), kCentre, {0, 34}, {300, 36}, "Day", kSmallestText);
    ctx_.dayBar = &fill;
    ctx_.dayBarRoot = &barBack.sceneObject();
    // A card behind the income and voltage, as the coin bar and gauges have on the right: on
    // the station's pale yard the light figures would not read on their own.
    ui_.panel("StatsCard", parent, kTopLeft, {140, -82}, {250, 114}, kStatsCard);
    ctx_.incomeLabel = &ui_.label("Income", parent, kTopLeft, {150, -60}, {260, 50}, "0/秒", 32,
                                  {0.6f, 1.0f, 0.6f, 1});
    ctx_.voltageLabel = &ui_.label("Voltage", parent, kTopLeft, {150, -105}, {260, 50}, "0伏/秒",
                                   28, {0.6f, 0.85f, 1.0f, 1});
    buildBatteryGauges(parent);
}

void ScreensBuilder::buildBatteryGauges(engine::Transform& parent) {
    // Under the coin bar, one gauge per battery, left to right as the batteries stand: by night
    // they tell which battery has charge to hand out.
    engine::Image& strip = ui_.panel("BatteryGauges", parent, kTopRight, {-140, -135}, {250, 70},
                                     {0.08f, 0.1f, 0.16f, 0.6f});
    for (int i = 0; i < tuning::kBatteryCount; ++i) {
        const float x = -72.0f + 72.0f * static_cast<float>(i);
        engine::Image& back = ui_.panel("Gauge", strip.transform(), kCentre, {x, 14}, {64, 20},
                                        {0.15f, 0.17f, 0.25f, 1});
        engine::Image& fill =
            ui_.panel("Fill", back.transform(), kCentre, {0, 0}, {60, 16}, {0.4f, 1.0f, 0.9f, 1});
        fill.type = engine::Image::Type::Filled;
        fill.fillMethod = engine::Image::FillMethod::Horizontal;
        fill.setFillAmount(0.0f);
        ctx_.batteryFill[i] = &fill;
        ctx_.batteryPercent[i] = &ui_.label("Percent", strip.transform(), kCentre, {x, -13},
                                            {72, 32}, "0%", kSmallestText, {0.75f, 0.95f, 1.0f, 1});
    }
}

void ScreensBuilder::buildUpgradePanel(engine::Transform& parent) {
    engine::Image& panel = ui_.panel("UpgradePanel", parent, kBottom, {0, 130}, {720, 240},
                                     {0.08f, 0.1f, 0.16f, 0.6f}, true);
    ctx_.upgradePanel = &panel.sceneObject();
    const char* captions[3] = {"Panel", "Battery", "Income"};
    const char* names[3] = {"UnlockButton", "BatteryButton", "IncomeButton"};
    engine::Button** buttons[3] = {&ctx_.unlockButton, &ctx_.batteryButton, &ctx_.incomeButton};
    for (int i = 0; i < 3; ++i) {
        const float x = -230.0f + 230.0f * static_cast<float>(i);
        engine::Button& b =
            ui_.button(names[i], panel.transform(), kCentre, {x, -10}, {210, 190}, kButton, "", 30);
        ui_.label("Caption", b.transform(), kTop, {0, -28}, {200, 40}, captions[i], 32,
                  {0.1f, 0.1f, 0.15f, 1});
        ctx_.upgradeValue[i] = &ui_.label("Value", b.transform(), kCentre, {-40, 10}, {100, 40},
                                          "1", 30, {0.1f, 0.1f, 0.15f, 1});
        ctx_.upgradeNext[i] = &ui_.label("Next", b.transform(), kCentre, {45, 10}, {100, 40}, "2",
                                         30, {0.1f, 0.45f, 0.15f, 1});
        ctx_.upgradePrice[i] = &ui_.label("Price", b.transform(), kBottom, {0, 35}, {200, 44}, "0",
                                          34, {0.15f, 0.1f, 0.05f, 1});
        *buttons[i] = &b;
        AudioManager* audio = ctx_.audio;
        b.onClick.add([audio] { audio->OnButtonClick(); });
        dressUpgradeButton(b, i);
    }
    // Part of the panel, so the clock hides it with the panel by night.
    engine::Button& merge = ui_.button("MergeButton", panel.transform(), kTop, {0, 50}, {300, 90},
                                       {0.6f, 1.0f, 0.6f, 1}, "", 34);
    ui_.label("Caption", merge.transform(), kCentre, {-50, 0}, {180, 60}, "MERGE", 36,
              {0.05f, 0.2f, 0.05f, 1});
    ctx_.mergePrice = &ui_.label("Price", merge.transform(), kCentre, {80, 0}, {120, 60}, "0", 32,
                                 {0.05f, 0.2f, 0.05f, 1});
    AudioManager* audio = ctx_.audio;
    merge.onClick.add([audio] { audio->OnButtonClick(); });
    ctx_.mergeButton = &merge;
    ctx_.mergeRoot = &merge.sceneObject();
    merge.sceneObject().setActive(false);
}

void ScreensBuilder::dressUpgradeButton(engine::Button& button, int index) {
    engine::Scene& s = ctx_.scene;
    engine::Transform& bt = button.transform();
    // The face sits first among the button's children, so the texts draw over it.
    engine::SceneObject& faceObject = s.createObject("Face", &bt);
    auto& faceRect = faceObject.addComponent<engine::RectTransform>();
    faceRect.anchorMin = {0, 0};
    faceRect.anchorMax = {1, 1};
    faceRect.sizeDelta = {-8, -8};
    faceObject.transform().setSiblingIndex(0);
    auto& face = faceObject.addComponent<engine::RawImage>();
    face.raycastTarget = false;
    auto& look = button.sceneObject().addComponent<UpgradeBtnProperties>();
    look.imgBtn = &face;
    look.btn = &button;
    look.levelTxt = ctx_.upgradeValue[index];
    look.coinTxt = ctx_.upgradePrice[index];
    look.stateSprites = {upgradeFaces_[0], upgradeFaces_[1]};
    look.myBtnParticle =
        &Props::particles(s, "BuyBurst", &bt, ctx_.palette.particle, {0, 0, 0}, false, 18);
    UpgradeBtnProperties* properties = &look;
    button.onClick.add([properties] { properties->PlayMyParticles(); });
    button.sceneObject().addComponent<UpgradeButtonLook>().properties = &look;
}

void ScreensBuilder::buildTutorial(engine::Transform& parent) {
    // Below the sun's path in the sky: white letters over the bright disc would not read.
    engine::Label& text =
        ui_.label("TutorialText", parent, kCentre, {0, 300}, {660, 90}, "", 40, {1, 1, 1, 1});
    engine::SceneObject& holder = ctx_.scene.createObject("TutorialPop", &parent);
    holder.addComponent<engine::RectTransform>();
    text.transform().setParent(&holder.transform(), false);
    auto& tutorial = parent.sceneObject().addComponent<TutorialSteps>();
    tutorial.tutorialTxtDisplay = &text;
    tutorial.txtAnimation = &popAnimation(holder);
    const char* messages[TutorialDriver::kSteps] = {
        "Tap the screen to speed up the day", "Buy a solar panel",
        "Night! Walk to a battery and take its cable", "Plug the cable into the transformer",
        "Take a cable from the transformer to a house"};
    tutorial.allEvents.resize(TutorialDriver::kSteps);
    for (int i = 0; i < TutorialDriver::kSteps; ++i) {
        const char* message = messages[i];
        TutorialSteps* steps = &tutorial;
        tutorial.allEvents[static_cast<size_t>(i)].stepStart.add(
            [steps, message] { steps->DisplayTxtMessage(message); });
        tutorial.allEvents[static_cast<size_t>(i)].stepFinish.add(
            [steps] { steps->DisplayTxtMessage(""); });
    }
    ctx_.tutorial = &tutorial;
    play_->tutorialSteps = &tutorial;
    auto& driver = parent.sceneObject().addComponent<TutorialDriver>();
    driver.steps = &tutorial;

    // The pointing hand shows while a lesson is on screen: its holder goes with the lesson.
    // The fingertip is the hand's pivot, so the hand hangs below the finger.
    engine::SceneObject& lesson = ctx_.scene.createObject("TutorialHand", &parent);
    lesson.addComponent<engine::RectTransform>().stretchToParent();
    lesson.setActive(false);
    driver.lessonHand = &lesson;
    engine::Image& hand = ui_.panel("Hand", lesson.transform(), kCentre, {0, 0},
                                    {tuning::kHandWidth, tuning::kHandWidth * 1.5f}, {1, 1, 1, 1});
    hand.sprite = Sprites::pointingHand(tuning::kHandSkin, tuning::kHandSleeve);
    auto* handRect = hand.sceneObject().component<engine::RectTransform>();
    handRect->pivot = {Sprites::kHandTipX, Sprites::kHandTipY};
    auto& handTut = parent.sceneObject().addComponent<HandTut>();
    handTut.hand = &hand.sceneObject();
    auto& guard = parent.sceneObject().addComponent<HandGuard>();
    guard.hand = handRect;
    guard.screens = {&parent, &coinBar_->transform()};
}

void ScreensBuilder::buildSuccess() {
    engine::Canvas& canvas = ui_.canvas("SuccessCanvas", 15);
    engine::Transform& st = canvas.transform();
    success_ = &canvas.sceneObject().addComponent<SuccessCanvas>();
    success_->thisCanvas = &canvas;
    // A light veil: the lit town stays in view between the title and the award.
    ui_.cover("Shade", st, kVeil, true);
    auto& celebration = canvas.sceneObject().addComponent<WinCelebration>();
    ui_.panel("TitleBand", st, kTop, {0, -210}, {640, 170}, kBand);
    // Over the band (under it the pieces showed dimmed through), under the title's letters.
    buildConfetti(celebration, st);
    ui_.label("Title", st, kTop, {0, -210}, {640, 120}, "TOWN LIT!", 90, {1.0f, 0.88f, 0.3f, 1});
    ctx_.townCodeLabels.push_back(
        &ui_.label("TownCode", st, kTop, {0, -322}, {400, 44}, "Town 1", 30, kTownCodeColour));
    engine::Transform& card =
        ui_.panel("AwardCard", st, kBottom, {0, 270}, {560, 420}, kBand).transform();
    ui_.label("AwardCaption", card, kTop, {0, -50}, {500, 60}, "Coins earned", 36);
    success_->countAdding =
        &ui_.label("Award", card, kTop, {0, -130}, {400, 90}, "0", 72, {1.0f, 0.92f, 0.5f, 1});
    engine::Button& next = ui_.button("ContinueButton", card, kBottom, {0, 100}, {340, 120},
                                      kButton, "NEXT LEVEL", 44);
    success_->originalBtn = &next;
    SuccessCanvas* success = success_;
    AudioManager* audio = ctx_.audio;
    next.onClick.add([audio] { audio->OnButtonClick(); });
    next.onClick.add([success] { success->MoveToNextLevel(); });
    success_->celebrationParticle = &Props::particles(ctx_.scene, "Celebration", &st,
                                                      ctx_.palette.particle, {0, 0, 0}, false, 40);
    successEmoji_ = &emojiBurst(st);
    for (int i = 0; i < tuning::kWinCoins; ++i) {
        engine::Image& coin = ui_.panel("WinCoin", st, kCentre, {0, 0}, {56, 56}, {1, 1, 1, 1});
        coin.sprite = coinSprite_;
        coin.sceneObject().setActive(false);
        celebration.coins.emplace_back(coin.sceneObject().component<engine::RectTransform>());
    }
    celebration.success = success_;
    celebration.coinText = coinBar_->coinTxt;
    celebration.coinTarget = coinIcon_;
    celebration.townCamera = &townCamera();
    canvas.sceneObject().setActive(false);
}

void ScreensBuilder::buildConfetti(WinCelebration& celebration, engine::Transform& screen) {
    engine::SceneObject& layer = ctx_.scene.createObject("Confetti", &screen);
    layer.addComponent<engine::RectTransform>().stretchToParent();
    for (int i = 0; i < tuning::kConfettiPieces; ++i) {
        const engine::Color& colour =
            tuning::kConfettiColours[static_cast<size_t>(i) % tuning::kConfettiColours.size()];
        const Vector2 size = i % 3 == 0 ? Vector2{24, 24} : Vector2{18, 34};
        engine::Image& piece = ui_.panel("Piece", layer.transform(), kCentre, {0, 0}, size, colour);
        piece.sceneObject().setActive(false);
        celebration.confetti.emplace_back(piece.sceneObject().component<engine::RectTransform>());
    }
}

engine::VirtualCamera& ScreensBuilder::townCamera() {
    engine::SceneObject& object = ctx_.scene.createObject("TownCam");
    object.transform().setPosition(tuning::kWinCamPosition);
    engine::SceneObject& target = ctx_.scene.createObject("TownCamTarget");
    target.transform().setPosition(tuning::kWinCamTarget);
    auto& camera = object.addComponent<engine::VirtualCamera>();
    camera.lookAt = &target.transform();
    camera.fieldOfView = tuning::kWinCamFieldOfView;
    camera.setPriority(0);
    return camera;
}

void ScreensBuilder::buildGameOver() {
    engine::Canvas& canvas = ui_.canvas("GameOverCanvas", 15);
    engine::Transform& gt = canvas.transform();
    gameOver_ = &canvas.sceneObject().addComponent<GameOverCanvas>();
    ui_.cover("Shade", gt, kShade, true);
    ui_.label("Title", gt, kCentre, {0, 200}, {640, 120}, "LIGHTS OUT", 80, {1, 0.5f, 0.4f, 1});
    gameOver_->countAdding = &ui_.label("Value", gt, kCentre, {0, 60}, {400, 80}, "0", 56);
    engine::Button& retry =
        ui_.button("RetryButton", gt, kCentre, {0, -140}, {320, 120}, kButton, "RETRY", 48);
    UiManager* ui = ctx_.ui;
    retry.onClick.add([ui] { ui->RestartGame(); });
    gameOverEmoji_ = &emojiBurst(gt);
    canvas.sceneObject().setActive(false);
}

void ScreensBuilder::buildSettings() {
    engine::Canvas& canvas = ui_.canvas("SettingsCanvas", 18);
    engine::Transform& st = canvas.transform();
    settings_ = &canvas.sceneObject().addComponent<SettingScreen>();
    ui_.cover("Shade", st, kShade, true);
    // A card of its own, so the home screen behind does not show through the settings.
    engine::Transform& card =
        ui_.panel("SettingsPanel", st, kCentre, {0, 40}, {520, 660}, kCard, true).transform();
    ui_.label("Title", card, kCentre, {0, 240}, {460, 90}, "Settings", 64);
    engine::Button& sound =
        ui_.button("SoundButton", card, kCentre, {0, 70}, {380, 100}, kButtonAlt, "Sound: On");
    engine::Button& haptic = ui_.button("VibrationButton", card, kCentre, {0, -60}, {380, 100},
                                        kButtonAlt, "Vibration: On");
    engine::Button& close =
        ui_.button("CloseButton", card, kCentre, {0, -220}, {260, 100}, kButton, "Close");
    SettingScreen* screen = settings_;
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
    engine::SceneObject* object = &canvas.sceneObject();
    close.onClick.add([screen] { screen->PlayBtnClick(); });
    close.onClick.add([object] { object->setActive(false); });
    UiManager* ui = ctx_.ui;
    settingsButton_->onClick.add([ui, object] { ui->MakeTf(*object); });
    object->setActive(false);
}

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
    retry.onClick.add([message, checkingState] {
        message->setActive(false);
        checkingState->setActive(true);
    });
    retry.onClick.add([probe] { probe->ProbeNow(); });
    retry.onClick.add([probe] { probe->QuitGame(); });
    gate.NoInternetDialog = &dialog.sceneObject();
    gate.NoInternetBg = &bg.sceneObject();
    gate.CheckingConnection = &checking.sceneObject();
    dialog.sceneObject().setActive(false);
}

void ScreensBuilder::buildLoading() {
    engine::Canvas& canvas = ui_.canvas("LoadingCanvas", 25);
    engine::Image& cover = ui_.cover("Loading", canvas.transform(), {0.06f, 0.08f, 0.14f, 1}, true);
    ui_.label("Caption", cover.transform(), kCentre, {0, 0}, {500, 90}, "Loading...", 48);
    loading_ = &cover.sceneObject();
}

void ScreensBuilder::wireFlow() {
    UiManager& ui = *ctx_.ui;
    ui.joystick = ctx_.joystick;
    ui.allCanvas.home = home_;
    ui.allCanvas.playArea = play_;
    ui.allCanvas.success = success_;
    ui.allCanvas.gameOver = gameOver_;
    ui.allCanvas.persistent = coinBar_;
    ui.allCanvas.loading = loading_;
    engine::SceneObject* home = &home_->sceneObject();
    engine::SceneObject* play = &play_->sceneObject();
    engine::SceneObject* success = &success_->sceneObject();
    engine::SceneObject* gameOver = &gameOver_->sceneObject();
    ui.splash.add([home] { home->setActive(true); });
    ui.beforePlay.add([home] { home->setActive(false); });
    ui.beforePlay.add([play] { play->setActive(true); });
    ui.win.add([play] { play->setActive(false); });
    // The level's coins come with the success screen, which counts them into the bar.
    ui.win.add([] { LevelGoal::AwardPlayedLevel(); });
    ui.win.add([success] { success->setActive(true); });
    ui.fail.add([play] { play->setActive(false); });
    ui.fail.add([gameOver] { gameOver->setActive(true); });
    EmojiSelector* won = successEmoji_;
    EmojiSelector* lost = gameOverEmoji_;
    ui.win.add([won] { won->SelectEmoji(true); });
    ui.fail.add([lost] { lost->SelectEmoji(false); });
}

EmojiSelector& ScreensBuilder::emojiBurst(engine::Transform& screen) {
    engine::SceneObject& object = ctx_.scene.createObject("Emoji", &screen);
    auto& emoji = object.addComponent<EmojiSelector>();
    emoji.emojiMat = engine::Material::create("Unlit/Color");
    emoji.emojiMat->name = "Emoji";
    emoji.emojiMat->setBlendMode(engine::Material::BlendMode::AlphaBlend);
    engine::ParticleSystem& burst = Props::particles(ctx_.scene, "EmojiBurst", &object.transform(),
                                                     emoji.emojiMat, {0, 0, 0}, false, 12);
    burst.startSize = {0.5f, 0.9f};
    burst.gravityModifier = -0.2f;  // the faces float up
    emoji.emojiParticle = &burst;
    const engine::Color skin{1.0f, 0.82f, 0.25f, 1};
    emoji.winEmoji = {Sprites::face(skin, Sprites::Mood::Happy),
                      Sprites::face(skin, Sprites::Mood::Starry)};
    emoji.loseEmoji = {Sprites::face(skin, Sprites::Mood::Sad),
                       Sprites::face(skin, Sprites::Mood::Shocked)};
    return emoji;
}

engine::Animation& ScreensBuilder::popAnimation(engine::SceneObject& object) {
    auto& animation = object.addComponent<engine::Animation>();
    animation.addClip(popClip_);
    return animation;
}

engine::Animation& ScreensBuilder::coinFly(engine::Transform& parent, int index) {
    engine::SceneObject& holder =
        ctx_.scene.createObject(index == 0 ? "CoinFly0" : "CoinFly1", &parent);
    auto& rect = holder.addComponent<engine::RectTransform>();
    rect.anchorMin = rect.anchorMax = {0.5f, 0.5f};
    engine::Image& coin =
        ui_.panel("Coin", holder.transform(), kCentre, {0, 0}, {60, 60}, {1.0f, 0.85f, 0.2f, 1});
    coin.sceneObject().setActive(false);
    auto& animation = holder.addComponent<engine::Animation>();
    animation.addClip(coinClip_);
    return animation;
}

}  // namespace scene
