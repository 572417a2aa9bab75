#include "scene/screens/GuideBuilder.h"

#include <vector>

#include "game/common/MtCameraSys.h"
#include "game/flow/LevelManager.h"
#include "game/flow/LevelProperties.h"
#include "game/grid/Battery.h"
#include "game/grid/PlayerController.h"
#include "game/grid/Transformer.h"
#include "game/station/UnlockManager.h"
#include "game/station/Unlocker.h"
#include "game/volumetric/MeshBuilder.h"
#include "scene/behaviours/CameraFraming.h"
#include "scene/behaviours/DawnCard.h"
#include "scene/behaviours/EmptyBatteryNotice.h"
#include "scene/behaviours/NightGuide.h"
#include "scene/behaviours/NightPower.h"
#include "scene/behaviours/NightProgress.h"
#include "scene/behaviours/WelcomeBack.h"
#include "scene/models/GuideArt.h"
#include "scene/models/MeshFactory.h"
#include "scene/models/Props.h"
#include "scene/screens/LevelGuideBuilder.h"
#include "scene/screens/ScreenStyle.h"

namespace scene {

using namespace screenstyle;

namespace {

using engine::Vector3;

constexpr Color kGuideGold{1.0f, 0.86f, 0.25f, 1.0f};
constexpr Color kBarBack{0.1f, 0.12f, 0.2f, 0.7f};
constexpr Color kNightFill{0.45f, 0.6f, 1.0f, 1.0f};

}  // namespace

void GuideBuilder::build() {
    engine::SceneObject& object = ctx_.scene.createObject("NightGuide");
    auto& guide = object.addComponent<NightGuide>();
    guide.player = ctx_.player;
    guide.hand = ctx_.wireHandle;
    if (ctx_.transformer != nullptr) {
        guide.transformer = ctx_.transformer->sceneObject().component<Transformer>();
    }
    buildBeacon(guide);
    buildHud(guide);
    buildWelcome(guide);
    if (ctx_.station != nullptr) {
        for (const engine::Ref<Battery>& battery : ctx_.station->btryList) {
            if (battery) {
                battery->sceneObject().addComponent<EmptyBatteryNotice>().battery = battery;
            }
        }
    }
    std::vector<Vector3> kept = dayPoints();
    kept.insert(kept.end(), ctx_.townCorners.begin(), ctx_.townCorners.end());
    if (const LevelManager* levels = ctx_.scene.firstComponent<LevelManager>(true)) {
        for (const engine::Ref<LevelProperties>& level : levels->AllLevelPrefabs) {
            // One level object may stand under several indices: dress it once, or its zones
            // would hand their reveal to a second camera nothing watches.
            if (!level || level->sceneObject().component<NightProgress>() != nullptr) {
                continue;
            }
            LevelGuideBuilder(ctx_).dressLevel(level->sceneObject());
            if (MtCameraSys* rig = level->cameraMain.get()) {
                auto& framing = rig->sceneObject().addComponent<DayFraming>();
                framing.follow = rig;
                framing.dayCamera = ctx_.dayCam;
                framing.points = kept;
                framing.baseOffset = tuning::kDayCamOffset;
                framing.pitch = tuning::kDayCamPitch;
                framing.fieldOfView = tuning::kDayCamFieldOfView;
            }
        }
    }
    if (ctx_.playerCam != nullptr) {
        auto& night = ctx_.playerCam->sceneObject().addComponent<NightFraming>();
        night.camera = ctx_.playerCam;
        // Its own rotation looks down at the character from its offset; turning it toward the
        // character would turn the joystick with every shift of the view.
        ctx_.playerCam->lookAt = {};
        night.hand = ctx_.wireHandle;
        night.baseOffset = tuning::kNightCamOffset;
    }
}

std::vector<Vector3> GuideBuilder::dayPoints() const {
    std::vector<Vector3> points;
    if (ctx_.station == nullptr) {
        return points;
    }
    // The corners of every slot's panel (standing on its stand) and of every battery casing.
    for (const engine::Ref<Unlocker>& slot : ctx_.station->AvilableSlots) {
        if (slot) {
            const Vector3 c = slot->transform().position();
            for (const Vector3 corner : {Vector3{-2, 0, -2}, Vector3{2, 4, 2}}) {
                points.push_back(c + corner);
            }
        }
    }
    for (const engine::Ref<Battery>& battery : ctx_.station->btryList) {
        if (battery) {
            const Vector3 c = battery->transform().position();
            for (const Vector3 corner : {Vector3{-4, 0, -0.6f}, Vector3{4, 3.8f, 2.6f}}) {
                points.push_back(c + corner);
            }
        }
    }
    return points;
}

void GuideBuilder::buildBeacon(NightGuide& guide) {
    engine::Scene& s = ctx_.scene;
    const Palette& p = ctx_.palette;
    engine::SceneObject& beacon = s.createObject("GuideBeacon");
    engine::SceneObject& ring =
        Props::mesh(s, "Ring", &beacon.transform(), MeshFactory::flatRing(1.6f, 1.15f, 32),
                    p.lightPoint, {0, 0.08f, 0});
    // A thin beam with a ball on top reads from afar, over roofs.
    Props::mesh(s, "Beam", &beacon.transform(), MeshFactory::cylinder(0.06f, 6.0f, 6), p.lightDot,
                {0, 0, 0});
    Props::mesh(s, "Top", &beacon.transform(),
                Pellux::VolumetricLight::Helpers::MeshBuilder::SharedSphere(0.35f, 8), p.lightPoint,
                {0, 6.2f, 0});
    beacon.setActive(false);
    guide.beacon = &beacon;
    guide.ring = &ring.transform();
    // The trail: small glowing discs on the ground, one material, so they draw as one batch.
    engine::SceneObject& trail = s.createObject("GuideTrail");
    const auto disc = MeshFactory::cylinder(0.24f, 0.04f, 10);
    for (size_t i = 0; i < NightGuide::kTrailDots; ++i) {
        engine::SceneObject& dot =
            Props::mesh(s, "TrailDot", &trail.transform(), disc, p.lightPoint, {0, 0.06f, 0});
        Props::renderer(dot).castShadows = false;
        dot.setActive(false);
        guide.trailDots.emplace_back(&dot);
    }
}

void GuideBuilder::buildWelcome(NightGuide& guide) {
    // Over the home screen and the coin bar, under the loading and offline screens; it takes
    // no presses, so the play button works while it shows.
    engine::Canvas& canvas = ui_.canvas("WelcomeCanvas", 22);
    auto& welcome = guide.sceneObject().addComponent<WelcomeBack>();
    // Below the play button, over the locked slots: the title, the level and the button stay
    // in sight.
    engine::Image& card = ui_.panel("WelcomeCard", canvas.transform(), kCentre, {0, -330},
                                    {640, 180}, {0.08f, 0.1f, 0.16f, 0.9f});
    ui_.label("WelcomeTitle", card.transform(), kTop, {0, -30}, {600, 46}, WelcomeBack::kTitle, 38,
              kGuideGold);
    welcome.awayLine =
        &ui_.label("WelcomeAway", card.transform(), kTop, {0, -82}, {620, 40}, "", 30);
    welcome.dailyLine = &ui_.label("WelcomeDaily", card.transform(), kTop, {0, -130}, {620, 40}, "",
                                   30, {0.7f, 1.0f, 0.6f, 1.0f});
    card.sceneObject().setActive(false);
    welcome.card = &card.sceneObject();
}

void GuideBuilder::buildHud(NightGuide& guide) {
    engine::Transform& play = *ctx_.playScreen;
    engine::Image& arrow =
        ui_.panel("GuideArrow", play, kCentre, {0, 0}, {84, 84}, Color::white(), false);
    const auto sprites = GuideArt::arrows(kGuideGold);
    guide.arrowSprites.assign(sprites.begin(), sprites.end());
    arrow.sprite = sprites[0];
    arrow.sceneObject().setActive(false);
    guide.arrow = arrow.sceneObject().component<engine::RectTransform>();
    guide.arrowImage = &arrow;

    // The night's counters take the day bar's place at the top.
    engine::SceneObject& hud = ctx_.scene.createObject("NightHud", &play);
    hud.addComponent<engine::RectTransform>().stretchToParent();
    engine::Image& back =
        ui_.panel("NightBar", hud.transform(), kTop, {0, -205}, {520, 28}, kBarBack);
    engine::Image& fill =
        ui_.panel("NightLeft", back.transform(), kCentre, {0, 0}, {512, 20}, kNightFill);
    fill.type = engine::Image::Type::Filled;
    fill.fillMethod = engine::Image::FillMethod::Horizontal;
    fill.setFillAmount(1.0f);
    // The caption under the bar and the count over its left half keep clear of the counters
    // in the corners and of the tutorial's line below; no text under 28 units, which is
    // 12 CSS px on a 320-wide phone.
    ui_.label("NightCaption", back.transform(), kCentre, {0, -32}, {300, 34}, "Night left", 28);
    engine::Label& counter = ui_.label("LitCounter", hud.transform(), kTop, {-130, -172}, {250, 40},
                                       "lit 0 / 0", 34, kGuideGold);
    // What the day bought, named where the night uses it: low on the screen, clear of the
    // counters, the tutorial's line and the notice. Each line on a card nearly opaque: the
    // batteries and the glowing cable ends at their anchors stand under it, and a glow shows
    // through a lighter one.
    auto& power = guide.sceneObject().addComponent<NightPower>();
    engine::Image& batteryCard =
        ui_.panel("BatteryGiftCard", hud.transform(), kBottom, {0, 118}, {440, 42}, kGiftCard);
    power.batteryLine = &ui_.label("BatteryGift", batteryCard.transform(), kCentre, {0, 0},
                                   {430, 40}, "", 30, kGuideGold);
    engine::Image& panelCard =
        ui_.panel("PanelGiftCard", hud.transform(), kBottom, {0, 70}, {440, 42}, kGiftCard);
    power.panelLine = &ui_.label("PanelGift", panelCard.transform(), kCentre, {0, 0}, {430, 40}, "",
                                 30, kGuideGold);
    power.batteryCard = &batteryCard.sceneObject();
    power.panelCard = &panelCard.sceneObject();
    panelCard.sceneObject().setActive(false);
    if (ctx_.player != nullptr) {
        power.walker = ctx_.player->component<PlayerController>();
    }
    hud.setActive(false);
    guide.nightHud = &hud;
    guide.nightLeft = &fill;
    guide.counter = &counter;
    guide.counterRect = counter.sceneObject().component<engine::RectTransform>();

    // The dawn card: over the town's middle, where the day's upgrade panel leaves room; it
    // takes no presses, so a tap that speeds the clock passes through.
    auto& dawn = guide.sceneObject().addComponent<DawnCard>();
    engine::Image& card =
        ui_.panel("DawnCard", play, kCentre, {0, 40}, {660, 190}, {0.08f, 0.1f, 0.16f, 0.85f});
    ui_.label("DawnTitle", card.transform(), kTop, {0, -26}, {600, 40}, "Dawn", 30,
              {0.75f, 0.8f, 1.0f, 1.0f});
    dawn.litLine =
        &ui_.label("DawnLit", card.transform(), kTop, {0, -68}, {640, 44}, "", 36, kGuideGold);
    dawn.carryLine = &ui_.label("DawnCarry", card.transform(), kTop, {0, -112}, {640, 36}, "", 28);
    dawn.needLine = &ui_.label("DawnNeed", card.transform(), kTop, {0, -152}, {640, 36}, "", 28,
                               {0.7f, 1.0f, 0.6f, 1.0f});
    card.sceneObject().setActive(false);
    dawn.card = &card.sceneObject();

    engine::Image& notice =
        ui_.panel("GuideNotice", play, kCentre, {0, 160}, {620, 96}, {0.08f, 0.1f, 0.16f, 0.85f});
    engine::Image& icon = ui_.panel("NoticeIcon", notice.transform(), {0.0f, 0.5f}, {52, 0},
                                    {72, 72}, Color::white());
    icon.sprite = GuideArt::emptyBattery();
    engine::Label& text = ui_.label("NoticeText", notice.transform(), kCentre, {40, 0}, {520, 80},
                                    "", 30, {1.0f, 0.8f, 0.7f, 1});
    notice.sceneObject().setActive(false);
    guide.notice = &notice.sceneObject();
    guide.noticeText = &text;
}

}  // namespace scene
