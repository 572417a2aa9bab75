#include "scene/screens/GuideBuilder.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/GeneratedCache.h"
#include "engine/physics/Collider.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/VirtualCamera.h"
#include "engine/ui/Canvas.h"
#include "game/common/MtCameraSys.h"
#include "game/flow/LevelManager.h"
#include "game/flow/LevelProperties.h"
#include "game/grid/Battery.h"
#include "game/grid/Holder.h"
#include "game/grid/HolderPump.h"
#include "game/grid/PlayerController.h"
#include "game/grid/Transformer.h"
#include "game/station/UnlockButton.h"
#include "game/station/UnlockManager.h"
#include "game/station/Unlocker.h"
#include "game/volumetric/MeshBuilder.h"
#include "scene/behaviours/CameraFraming.h"
#include "scene/behaviours/DawnCard.h"
#include "scene/behaviours/EmptyBatteryNotice.h"
#include "scene/behaviours/LitFeedback.h"
#include "scene/behaviours/NightGuide.h"
#include "scene/behaviours/NightPower.h"
#include "scene/behaviours/NightProgress.h"
#include "scene/behaviours/NightSwitch.h"
#include "scene/behaviours/PayZoneLook.h"
#include "scene/behaviours/PopUpLabel.h"
#include "scene/models/GuideArt.h"
#include "scene/models/MeshFactory.h"
#include "scene/models/Props.h"

namespace scene {

namespace {

using engine::Color;
using engine::Vector2;
using engine::Vector3;

constexpr Vector2 kTop{0.5f, 1.0f};
constexpr Vector2 kBottom{0.5f, 0.0f};
constexpr Vector2 kCentre{0.5f, 0.5f};
constexpr Color kGuideGold{1.0f, 0.86f, 0.25f, 1.0f};
constexpr Color kBarBack{0.1f, 0.12f, 0.2f, 0.7f};
constexpr Color kNightFill{0.45f, 0.6f, 1.0f, 1.0f};
// Where a pay zone's price floats over its pad, and its icon, world units.
constexpr float kPriceHeight = 2.6f;
constexpr float kIconHeight = 1.4f;
constexpr float kIconScale = 0.35f;
// The reveal camera's place relative to the revealed object.
constexpr Vector3 kRevealOffset{0.0f, 9.0f, -11.0f};

// A flat ring lying on the ground, facing up: the guide's mark around its target.
std::shared_ptr<engine::Mesh> makeFlatRing(float outer, float inner, int sides) {
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->name = "GuideRing";
    mesh->subMeshes.resize(1);
    auto& indices = mesh->subMeshes[0].indices;
    const float step = 6.2831853f / static_cast<float>(sides);
    for (int i = 0; i <= sides; ++i) {
        const float a = step * static_cast<float>(i);
        mesh->positions.push_back({inner * std::cos(a), 0, inner * std::sin(a)});
        mesh->positions.push_back({outer * std::cos(a), 0, outer * std::sin(a)});
        mesh->uv0.push_back({0, 0});
        mesh->uv0.push_back({1, 0});
    }
    for (int i = 0; i < sides; ++i) {
        const auto in0 = static_cast<uint32_t>(i * 2);
        const uint32_t out0 = in0 + 1;
        const uint32_t in1 = in0 + 2;
        const uint32_t out1 = in0 + 3;
        indices.insert(indices.end(), {in0, out1, out0, in0, in1, out1});
    }
    mesh->recalculateNormals();
    mesh->recalculateBounds();
    return mesh;
}

// Made once per process: a level change reuses it.
std::shared_ptr<engine::Mesh> flatRing(float outer, float inner, int sides) {
    static engine::GeneratedCache<engine::Mesh> rings;
    return rings.get("GuideRing", {outer, inner, static_cast<float>(sides)},
                     [&] { return makeFlatRing(outer, inner, sides); });
}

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
    if (ctx_.station != nullptr) {
        for (const engine::Ref<Battery>& battery : ctx_.station->btryList) {
            if (battery) {
                battery->sceneObject().addComponent<EmptyBatteryNotice>().battery = battery;
            }
        }
    }
    const std::vector<Vector3> kept = dayPoints();
    if (const LevelManager* levels = ctx_.scene.firstComponent<LevelManager>(true)) {
        for (const engine::Ref<LevelProperties>& level : levels->AllLevelPrefabs) {
            // One level object may stand under several indices: dress it once, or its zones
            // would hand their reveal to a second camera nothing watches.
            if (!level || level->sceneObject().component<NightProgress>() != nullptr) {
                continue;
            }
            dressLevel(level->sceneObject());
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
    engine::SceneObject& ring = Props::mesh(s, "Ring", &beacon.transform(),
                                            flatRing(1.6f, 1.15f, 32), p.lightPoint, {0, 0.08f, 0});
    // A thin beam with a ball on top reads from afar, over roofs.
    Props::mesh(s, "Beam", &beacon.transform(), MeshFactory::cylinder(0.06f, 6.0f, 6), p.lightDot,
                {0, 0, 0});
    Props::mesh(s, "Top", &beacon.transform(),
                Pellux::VolumetricLight::Helpers::MeshBuilder::Sphere(0.35f, 8), p.lightPoint,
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
    // counters, the tutorial's line and the notice.
    auto& power = guide.sceneObject().addComponent<NightPower>();
    power.batteryLine = &ui_.label("BatteryGift", hud.transform(), kBottom, {0, 118}, {640, 40}, "",
                                   30, kGuideGold);
    power.panelLine =
        &ui_.label("PanelGift", hud.transform(), kBottom, {0, 74}, {640, 40}, "", 30, kGuideGold);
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

engine::Label& GuideBuilder::floatingLabel(engine::SceneObject& owner, std::string_view text,
                                           int fontSize, Color color, float fadeSeconds) {
    engine::Scene& s = ctx_.scene;
    engine::SceneObject& canvasObject = s.createObject("Canvas", &owner.transform());
    auto& canvas = canvasObject.addComponent<engine::Canvas>();
    canvas.scaleMode = engine::Canvas::ScaleMode::FitReference;
    canvas.referenceResolution = {720.0f, 1280.0f};
    engine::SceneObject& textObject = s.createObject("Text", &canvasObject.transform());
    auto& rect = textObject.addComponent<engine::RectTransform>();
    rect.sizeDelta = {260.0f, 70.0f};
    auto& label = textObject.addComponent<engine::Label>();
    label.fontSize = fontSize;
    label.color = color;
    label.setText(text);
    auto& place = owner.addComponent<PopUpLabel>();
    place.rect = &rect;
    place.label = &label;
    place.offset = Vector3::zero();
    place.fadeSeconds = fadeSeconds;
    return label;
}

void GuideBuilder::dressLevel(engine::SceneObject& level) {
    engine::Scene& s = ctx_.scene;
    auto& feedback = level.addComponent<LitFeedback>();
    engine::SceneObject& chime = s.createObject("LitChime", &level.transform());
    auto& source = chime.addComponent<engine::AudioSource>();
    source.clip = ctx_.sounds.coin[2];
    feedback.chime = &source;
    std::vector<Holder*> houses;
    level.componentsInChildren(houses, true);
    std::vector<HolderPump*> pumps;
    level.componentsInChildren(pumps, true);
    auto addSocket = [&](engine::Transform& over, Holder* house, HolderPump* pump) {
        engine::SceneObject& pop = s.createObject("LitPop", &over);
        floatingLabel(pop, "+1", 56, {0.7f, 1.0f, 0.5f, 1.0f}, 1.1f);
        pop.setActive(false);
        LitFeedback::Socket socket;
        socket.house = house;
        socket.pump = pump;
        socket.pop = &pop;
        feedback.sockets.push_back(socket);
    };
    for (Holder* house : houses) {
        // Over the house the socket belongs to.
        engine::Transform* owner = house->transform().parent();
        addSocket(owner != nullptr ? *owner : house->transform(), house, nullptr);
    }
    for (HolderPump* pump : pumps) {
        addSocket(pump->transform(), nullptr, pump);
    }
    auto& progress = level.addComponent<NightProgress>();
    progress.feedback = &feedback;
    if (ctx_.transformer != nullptr) {
        progress.transformer = ctx_.transformer->sceneObject().component<Transformer>();
    }
    if (ctx_.station != nullptr) {
        progress.batteries = ctx_.station->btryList;
    }
    if (ctx_.player != nullptr) {
        progress.character = ctx_.player->component<engine::Collider>();
    }
    dressPayZones(level);
}

void GuideBuilder::dressPayZones(engine::SceneObject& level) {
    engine::Scene& s = ctx_.scene;
    const Palette& p = ctx_.palette;
    std::vector<UnlockButton*> zones;
    level.componentsInChildren(zones, true);
    for (UnlockButton* zone : zones) {
        engine::Transform& zt = zone->transform();
        auto& look = zone->sceneObject().addComponent<PayZoneLook>();
        look.zone = zone;
        look.price = zone->unlockPrice;
        // The price floats over the pad; the zone shows what is left to pay on it.
        engine::SceneObject& tag = s.createObject("PriceTag", &zt);
        tag.transform().setLocalPosition({0, kPriceHeight, 0});
        zone->unlockText = &floatingLabel(tag, "", 40, {1.0f, 0.92f, 0.45f, 1.0f}, 1e9f);
        // The price and the icon matter only to the night's walk. The switch works on what the
        // zone's own children hold, since the zone hides those children once it is paid.
        auto& signs = zone->sceneObject().addComponent<NightSwitch>();
        signs.onlyInPlay = true;
        signs.nightObjects.emplace_back(&zone->unlockText->transform().parent()->sceneObject());
        engine::SceneObject& fill = Props::mesh(
            s, "PaidFill", &zt, MeshFactory::cylinder(1.4f, 0.05f, 20), p.warning, {0, 0.1f, 0});
        look.fill = &fill.transform();
        // The ring that fills while the character stands still on the pad, before it pays.
        engine::SceneObject& hold =
            Props::mesh(s, "HoldRing", &zt, flatRing(1.9f, 1.6f, 32), p.lightPoint, {0, 0.14f, 0});
        look.hold = &hold.transform();
        // A small copy of what the zone reveals, turning over the pad.
        engine::SceneObject* reward = zone->enableObject.get();
        engine::SceneObject& icon = s.createObject("RewardIcon", &zt);
        icon.transform().setLocalPosition({0, kIconHeight, 0});
        icon.transform().setLocalScale(Vector3::one() * kIconScale);
        look.icon = &icon.transform();
        engine::SceneObject& model = s.createObject("Model", &icon.transform());
        signs.nightObjects.emplace_back(&model);
        if (reward != nullptr) {
            for (engine::Transform* part : reward->transform().children()) {
                const auto* filter = part->sceneObject().component<engine::MeshFilter>();
                const auto* renderer = part->sceneObject().component<engine::MeshRenderer>();
                if (filter != nullptr && renderer != nullptr) {
                    Props::mesh(s, "Part", &model.transform(), filter->mesh,
                                renderer->sharedMaterial(), part->localPosition());
                }
            }
        }
        // The close-up that shows the reveal.
        // Beside the zone, not in it: the reveal hides the zone's own children.
        engine::SceneObject& camObject = s.createObject("RevealCam", zt.parent());
        auto& cam = camObject.addComponent<engine::VirtualCamera>();
        cam.setPriority(0);
        cam.followOffset = kRevealOffset;
        cam.fieldOfView = tuning::kCloseCamFieldOfView;
        zone->Camera = &cam;
        look.camera = &cam;
    }
}

}  // namespace scene
