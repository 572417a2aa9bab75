/*
 * Builds the play screen's canvas with its joystick, counters, upgrade buttons and tutorial, and
 * leaves it hidden. The constructor prepares the animation clips and button faces that several
 * widgets share, and build then creates the widgets in a fixed order. Parts that other code drives
 * are published through the SceneContext, while the PlayCanvas receives the text and coin
 * animations and the tutorial. Some steps lean on earlier ones: the tutorial writes to the stored
 * PlayCanvas, and dressing an upgrade button reads labels just placed in the context. The
 * context's audio manager must be set before build, because the click handlers take its pointer
 * then.
 */
#include "scene/screens/PlayScreenBuilder.h"

#include "engine/anim/Animation.h"
#include "engine/ui/RawImage.h"
#include "game/flow/AudioManager.h"
#include "game/flow/HandTut.h"
#include "game/flow/PlayCanvas.h"
#include "game/flow/TutorialSteps.h"
#include "game/grid/PlayerJoystick.h"
#include "game/station/UpgradeBtnProperties.h"
#include "scene/behaviours/NightSwitch.h"
#include "scene/models/Props.h"
#include "scene/models/Sprites.h"
#include "scene/screens/HandGuard.h"
#include "scene/screens/SaveNoticeBuilder.h"
#include "scene/screens/ScreenStyle.h"
#include "scene/screens/ShortScreenLayout.h"
#include "scene/screens/TutorialDriver.h"
#include "scene/screens/UpgradeButtonLook.h"
#include "scene/tuning/Tuning.h"

namespace scene {

using namespace screenstyle;

PlayScreenBuilder::PlayScreenBuilder(SceneContext& context) : ctx_(context), ui_(context.scene) {
    popClip_ = std::make_shared<engine::AnimationClip>("TextPop", engine::WrapMode::Once);
    // The text grows from nothing to 1.2 at 0.15 s, settles at 1 by 0.3 s and holds there until
    // 0.9 s. The clip does not shrink it away again. The Y track below repeats these keys; change
    // both together or the letters will stretch.
    popClip_->addTrack("", engine::AnimatedProperty::LocalScaleX,
                       engine::Curve{{0, 0}, {0.15f, 1.2f}, {0.3f, 1.0f}, {0.9f, 1.0f}});
    popClip_->addTrack("", engine::AnimatedProperty::LocalScaleY,
                       engine::Curve{{0, 0}, {0.15f, 1.2f}, {0.3f, 1.0f}, {0.9f, 1.0f}});
    coinClip_ = std::make_shared<engine::AnimationClip>("CoinFly", engine::WrapMode::Once);
    // The track finds its target by name, so "Coin" must match the child that coinFly creates. The
    // coin climbs 520 units in 0.8 s.
    coinClip_->addTrack("Coin", engine::AnimatedProperty::LocalPositionY,
                        engine::Curve::easeInOut(0, 0, 0.8f, 520));
    // Switches the coin on at the start and off as the climb ends. The key at 0.79 holds the value
    // at 1 until then; without it the curve would slope down through the whole flight.
    coinClip_->addTrack("Coin", engine::AnimatedProperty::Active,
                        engine::Curve{{0, 1}, {0.79f, 1}, {0.8f, 0}});

    // Index 0 is the gold face and index 1 the grey one. dressUpgradeButton passes them on in this
    // order, so swapping them here swaps the looks of the button states.
    upgradeFaces_[0] = Sprites::buttonFace({1.0f, 0.9f, 0.45f, 1}, {0.95f, 0.7f, 0.15f, 1});
    upgradeFaces_[1] = Sprites::buttonFace({0.6f, 0.6f, 0.62f, 1}, {0.42f, 0.42f, 0.46f, 1});
}

PlayCanvas& PlayScreenBuilder::build(engine::Transform& coinBar) {
    engine::Canvas& canvas = ui_.canvas("PlayCanvas", 5);
    engine::SceneObject& object = canvas.sceneObject();
    // Stored before the helpers run, since buildTutorial writes to it.
    play_ = &object.addComponent<PlayCanvas>();
    play_->canvasThis = &canvas;
    play_->MaxLimit = tuning::kTapTempoHold;
    play_->bpm = PlayCanvas::kRestTempo;
    // GuideBuilder hangs its arrow, night bar and cards on this transform and dereferences it
    // without a check, so this build has to come first.
    ctx_.playScreen = &canvas.transform();
    buildJoystick(canvas.transform());
    buildHud(canvas.transform());
    buildUpgradePanel(canvas.transform());
    buildTutorial(canvas.transform(), coinBar);
    SaveNoticeBuilder::build(ctx_.scene, canvas.transform(), kTop, {0, -255});  // under the day bar

    engine::Label& pop = ui_.label("TextPop", canvas.transform(), kCentre, {0, 220}, {500, 160}, "",
                                   110, {1.0f, 0.95f, 0.6f, 1});
    engine::SceneObject& popHolder = ctx_.scene.createObject("TextPopAnim", &canvas.transform());
    popHolder.addComponent<engine::RectTransform>();
    // The clip scales the holder and not the label, so the label's offset scales too: at the 1.2
    // peak the text stands 220 * 1.2 = 264 above the holder's centre, then drops back to 220.
    pop.transform().setParent(&popHolder.transform(), false);
    play_->scaleTxtAnims.push_back(&popAnimation(popHolder));
    for (int i = 0; i < 2; ++i) {
        play_->coinAnims.push_back(&coinFly(canvas.transform(), i));
    }
    object.setActive(false);
    return *play_;
}

void PlayScreenBuilder::buildJoystick(engine::Transform& parent) {
    // An invisible image that still takes presses, so a thumb can land anywhere in it. As the
    // first child built, it lies beneath the widgets that follow.
    engine::Image& area =
        ui_.panel("JoystickArea", parent, {0.5f, 0.45f}, {0, 0}, {720, 1000}, kClear, true);
    auto& stick = area.sceneObject().addComponent<PlayerJoystick>();
    // The base spans the full diameter and the knob 45% of it: a radius of 100 would give a base
    // of 200 and a knob of 90.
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
    // The switch sits on the canvas object because the area starts inactive, and a component on an
    // inactive object could not wake it.
    parent.sceneObject().addComponent<NightSwitch>().nightObjects = {&area.sceneObject()};
}

void PlayScreenBuilder::buildHud(engine::Transform& parent) {
    engine::Image& barBack =
        ui_.panel("DayBar", parent, kTop, {0, -205}, {520, 28}, {0.1f, 0.12f, 0.2f, 0.7f});
    engine::Image& fill = ui_.panel("DayFill", barBack.transform(), kCentre, {0, 0}, {512, 20},
                                    {1.0f, 0.8f, 0.25f, 1});
    // The fill is 8 units smaller than its back in both directions, which leaves a 4-unit rim. Its
    // amount runs from 0 to 1, and the day starts empty.
    fill.type = engine::Image::Type::Filled;
    fill.fillMethod = engine::Image::FillMethod::Horizontal;
    fill.setFillAmount(0.0f);
    ui_.label("DayCaption", barBack.transform(), kCentre, {0, 34}, {300, 36}, "Day", kSmallestText);
    ctx_.dayBar = &fill;
    // The root is the back image, so hiding it takes the fill and the caption along. GuideBuilder
    // lays the night bar at the same place and size, so the two must not show together.
    ctx_.dayBarRoot = &barBack.sceneObject();
    // A card behind the income and voltage, as the coin bar and gauges have on the right: on
    // the station's pale yard the light figures would not read on their own.
    ui_.panel("StatsCard", parent, kTopLeft, {140, -82}, {250, 114}, kStatsCard);
    // Created after the card so that the figures draw over it. The texts here are only starting
    // values.
    ctx_.incomeLabel = &ui_.label("Income", parent, kTopLeft, {150, -60}, {260, 50}, "0/秒", 32,
                                  {0.6f, 1.0f, 0.6f, 1});
    ctx_.voltageLabel = &ui_.label("Voltage", parent, kTopLeft, {150, -105}, {260, 50}, "0伏/秒",
                                   28, {0.6f, 0.85f, 1.0f, 1});
    buildBatteryGauges(parent);
}

void PlayScreenBuilder::buildBatteryGauges(engine::Transform& parent) {
    // Under the coin bar, one gauge per battery, left to right as the batteries stand: by night
    // they tell which battery has charge to hand out.
    engine::Image& strip = ui_.panel("BatteryGauges", parent, kTopRight, {-140, -135}, {250, 70},
                                     {0.08f, 0.1f, 0.16f, 0.6f});
    for (int i = 0; i < tuning::kBatteryCount; ++i) {
        // Gives -72, 0 and 72 for three gauges, with 8 units between the 64-wide backs. The row is
        // centred for three only: a fourth would reach 144 + 32 = 176, past the strip's half width
        // of 125.
        const float x = -72.0f + 72.0f * static_cast<float>(i);
        engine::Image& back = ui_.panel("Gauge", strip.transform(), kCentre, {x, 14}, {64, 20},
                                        {0.15f, 0.17f, 0.25f, 1});
        engine::Image& fill =
            ui_.panel("Fill", back.transform(), kCentre, {0, 0}, {60, 16}, {0.4f, 1.0f, 0.9f, 1});
        fill.type = engine::Image::Type::Filled;
        fill.fillMethod = engine::Image::FillMethod::Horizontal;
        fill.setFillAmount(0.0f);
        // The fill and its percentage share the index `i`, so both context arrays need room for
        // kBatteryCount entries.
        ctx_.batteryFill[i] = &fill;
        ctx_.batteryPercent[i] = &ui_.label("Percent", strip.transform(), kCentre, {x, -13},
                                            {72, 32}, "0%", kSmallestText, {0.75f, 0.95f, 1.0f, 1});
    }
}

void PlayScreenBuilder::buildUpgradePanel(engine::Transform& parent) {
    // The panel itself takes presses, so a tap that lands between two buttons stops here and does
    // not pass through to speed up the clock.
    engine::Image& panel = ui_.panel("UpgradePanel", parent, kBottom, {0, 130}, {720, 240},
                                     {0.08f, 0.1f, 0.16f, 0.6f}, true);
    ctx_.upgradePanel = &panel.sceneObject();
    const char* captions[3] = {"Panel", "Battery", "Income"};
    const char* names[3] = {"UnlockButton", "BatteryButton", "IncomeButton"};
    // Addresses of the context's button fields, so the loop can fill each one. The three arrays
    // here and the context's value, next and price arrays run in the same order; reorder them
    // together.
    engine::Button** buttons[3] = {&ctx_.unlockButton, &ctx_.batteryButton, &ctx_.incomeButton};
    for (int i = 0; i < 3; ++i) {
        // Centres at -230, 0 and 230 leave 20 units between the 210-wide buttons, and the outer
        // edges at 335 stay inside the panel's half width of 360.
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
        // Must follow the label lines above, because it reads this index's value and price labels
        // back from the context.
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
    // Hidden separately from the panel, so the merge button can come and go by its root while the
    // three upgrade buttons stay.
    merge.sceneObject().setActive(false);
}

void PlayScreenBuilder::dressUpgradeButton(engine::Button& button, int index) {
    engine::Scene& s = ctx_.scene;
    engine::Transform& bt = button.transform();
    // The face sits first among the button's children, so the texts draw over it.
    engine::SceneObject& faceObject = s.createObject("Face", &bt);
    auto& faceRect = faceObject.addComponent<engine::RectTransform>();
    faceRect.anchorMin = {0, 0};
    faceRect.anchorMax = {1, 1};
    // Stretched to the button and then cut by 8, the face measures 202 by 182 on a 210 by 190
    // button, so the button's own colour shows as a 4-unit border.
    faceRect.sizeDelta = {-8, -8};
    faceObject.transform().setSiblingIndex(0);
    auto& face = faceObject.addComponent<engine::RawImage>();
    // The face covers nearly the whole button; taking no presses, it leaves them to the button
    // beneath.
    face.raycastTarget = false;
    auto& look = button.sceneObject().addComponent<UpgradeBtnProperties>();
    look.imgBtn = &face;
    look.btn = &button;
    look.levelTxt = ctx_.upgradeValue[index];
    look.coinTxt = ctx_.upgradePrice[index];
    look.stateSprites = {upgradeFaces_[0], upgradeFaces_[1]};
    look.myBtnParticle =
        &Props::particles(s, "BuyBurst", &bt, ctx_.palette.particle, {0, 0, 0}, false, 18);
    // The handler keeps a plain pointer, which holds because the component lives on the same
    // object as the button that calls it.
    UpgradeBtnProperties* properties = &look;
    button.onClick.add([properties] { properties->PlayMyParticles(); });
    button.sceneObject().addComponent<UpgradeButtonLook>().properties = &look;
}

void PlayScreenBuilder::buildTutorial(engine::Transform& parent, engine::Transform& coinBar) {
    // Below the sun's path in the sky: white letters over the bright disc would not read. Two
    // lines inside the screen's margins rather than one from edge to edge, where it would run
    // into the price labels of the night's pay zones.
    engine::Label& text =
        ui_.label("TutorialText", parent, kCentre, {0, 330}, {560, 110}, "", 40, {1, 1, 1, 1});
    text.wrap = true;
    engine::SceneObject& holder = ctx_.scene.createObject("TutorialPop", &parent);
    holder.addComponent<engine::RectTransform>();
    // As with the pop text, the clip scales the holder, which leaves the label's own scale alone.
    text.transform().setParent(&holder.transform(), false);
    // Sideways the lesson goes up to the top edge, clear of the day bar and the night's count.
    auto& shortLayout = parent.sceneObject().addComponent<ShortScreenLayout>();
    // `parent` has to be the canvas object itself, because the Canvas is looked up on it and not
    // further up.
    shortLayout.canvas = parent.sceneObject().component<engine::Canvas>();
    shortLayout.places = {{text.rectTransform(), {0, 60}, true}};
    auto& tutorial = parent.sceneObject().addComponent<TutorialSteps>();
    tutorial.tutorialTxtDisplay = &text;
    tutorial.txtAnimation = &popAnimation(holder);
    // The order must follow the driver's step numbers. If kSteps grows without a new line here,
    // the extra entries are null pointers.
    const char* messages[TutorialDriver::kSteps] = {
        "Tap the screen to speed up the day", "Buy a solar panel",
        "Night! Walk to a battery and take its cable", "Plug the cable into the transformer",
        "Take a cable from the transformer to a house"};
    tutorial.allEvents.resize(TutorialDriver::kSteps);
    for (int i = 0; i < TutorialDriver::kSteps; ++i) {
        const char* message = messages[i];
        TutorialSteps* steps = &tutorial;
        // The handlers copy the pointers, so they outlive this function's locals: the message is a
        // string literal and the steps component stays on the canvas. The finish handler blanks
        // the text, so a lesson does not linger after its step.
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
    // Two levels of hiding: the driver switches this holder with the lesson, while HandTut and
    // HandGuard work on the hand inside it. One can hide the hand without ending the lesson.
    lesson.setActive(false);
    driver.lessonHand = &lesson;
    engine::Image& hand = ui_.panel("Hand", lesson.transform(), kCentre, {0, 0},
                                    {tuning::kHandWidth, tuning::kHandWidth * 1.5f}, {1, 1, 1, 1});
    hand.sprite = Sprites::pointingHand(tuning::kHandSkin, tuning::kHandSleeve);
    auto* handRect = hand.sceneObject().component<engine::RectTransform>();
    // The pivot comes from the sprite's own tip position, so placing the rectangle puts the
    // fingertip on the target. Another picture would need its own tip values.
    handRect->pivot = {Sprites::kHandTipX, Sprites::kHandTipY};
    auto& handTut = parent.sceneObject().addComponent<HandTut>();
    handTut.hand = &hand.sceneObject();
    auto& guard = parent.sceneObject().addComponent<HandGuard>();
    guard.hand = handRect;
    // The coin bar is passed separately because it comes from outside this canvas. Labels that
    // GuideBuilder adds under the play screen are covered too, provided they exist when the guard
    // starts. The lesson texts contain no digits, so the hand may lie over them.
    guard.screens = {&parent, &coinBar};
}

// Each caller gets an Animation of its own on the shared clip, so the pop text and the lesson text
// can play at different times.
engine::Animation& PlayScreenBuilder::popAnimation(engine::SceneObject& object) {
    auto& animation = object.addComponent<engine::Animation>();
    animation.addClip(popClip_);
    return animation;
}

// The index only picks the holder's name; both coins are otherwise alike. The Animation sits on
// the holder and moves the child, so the climb is measured from wherever the holder stands.
engine::Animation& PlayScreenBuilder::coinFly(engine::Transform& parent, int index) {
    engine::SceneObject& holder =
        ctx_.scene.createObject(index == 0 ? "CoinFly0" : "CoinFly1", &parent);
    auto& rect = holder.addComponent<engine::RectTransform>();
    rect.anchorMin = rect.anchorMax = {0.5f, 0.5f};
    engine::Image& coin =
        ui_.panel("Coin", holder.transform(), kCentre, {0, 0}, {60, 60}, {1.0f, 0.85f, 0.2f, 1});
    // Off until the clip's Active track turns it on, so no coin shows before the first flight.
    coin.sceneObject().setActive(false);
    auto& animation = holder.addComponent<engine::Animation>();
    animation.addClip(coinClip_);
    return animation;
}

}  // namespace scene
