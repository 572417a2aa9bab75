/*
 * Fits a finished level with its night-time feedback and its pay zone signs, using whatever
 * sockets and zones it finds among the level's children. dressLevel makes one feedback socket for
 * each house and pump, hands the feedback to the progress component, and then passes the level to
 * dressPayZones. Both steps get their world-anchored texts from floatingLabel. The transformer,
 * station and player are read from the context during the call, so they must be set beforehand to
 * be wired in; a null one is left out. Nothing here checks for an earlier pass, so the caller must
 * dress a level only once.
 */
#include "scene/screens/LevelGuideBuilder.h"

#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/VirtualCamera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/grid/Holder.h"
#include "game/grid/HolderPump.h"
#include "game/grid/Transformer.h"
#include "game/station/UnlockButton.h"
#include "game/station/UnlockManager.h"
#include "scene/behaviours/LitFeedback.h"
#include "scene/behaviours/NightProgress.h"
#include "scene/behaviours/NightSwitch.h"
#include "scene/behaviours/PayZoneLook.h"
#include "scene/behaviours/PopUpLabel.h"
#include "scene/models/MeshFactory.h"
#include "scene/models/Props.h"
#include "scene/tuning/Tuning.h"

namespace scene {

namespace {

using engine::Color;
using engine::Vector3;

// Where a pay zone's price floats over its pad, and its icon, world units.
constexpr float kPriceHeight = 2.6f;
constexpr float kIconHeight = 1.4f;
// Set on the icon's root, so the copied parts' positions shrink along with their meshes: a part 2
// units up in the reward stands 1.4 + 0.35 * 2 = 2.1 above the zone's origin.
constexpr float kIconScale = 0.35f;
// The reveal camera's place relative to the revealed object.
constexpr Vector3 kRevealOffset{0.0f, 9.0f, -11.0f};

}  // namespace

void LevelGuideBuilder::dressLevel(engine::SceneObject& level) {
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
    // Exactly one of `house` and `pump` is non-null in each call, and that is how a socket tells
    // its kind. The "+1" hangs under `over` and starts hidden; the socket keeps a pointer to it.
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
        // A house socket with no parent carries the "+1" itself.
        addSocket(owner != nullptr ? *owner : house->transform(), house, nullptr);
    }
    for (HolderPump* pump : pumps) {
        addSocket(pump->transform(), nullptr, pump);
    }
    // This component also marks the level as dressed: GuideBuilder skips a level object that
    // already has one, so it must stay on the level's own object.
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

void LevelGuideBuilder::dressPayZones(engine::SceneObject& level) {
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
        // The fade of 1e9 seconds is more than thirty years, so in practice the price stays,
        // unlike the "+1" with its 1.1 seconds. The text starts empty for the zone to fill in.
        zone->unlockText = &floatingLabel(tag, "", 40, {1.0f, 0.92f, 0.45f, 1.0f}, 1e9f);
        // The price and the icon matter only to the night's walk. The switch works on what the
        // zone's own children hold, since the zone hides those children once it is paid.
        auto& signs = zone->sceneObject().addComponent<NightSwitch>();
        signs.onlyInPlay = true;
        // The label's parent is the Canvas object made by floatingLabel, one step below the tag.
        // Switching that one leaves the tag's own active state to the zone.
        signs.nightObjects.emplace_back(&zone->unlockText->transform().parent()->sceneObject());
        engine::SceneObject& fill = Props::mesh(
            s, "PaidFill", &zt, MeshFactory::cylinder(1.4f, 0.05f, 20), p.warning, {0, 0.1f, 0});
        look.fill = &fill.transform();
        // The ring that fills while the character stands still on the pad, before it pays.
        engine::SceneObject& hold = Props::mesh(s, "HoldRing", &zt,
                                                MeshFactory::flatRing(1.9f, 1.6f, 32),
                                                p.lightPoint, {0, 0.14f, 0});
        // The ring lies at 0.14 against the paid disc's 0.1, so the two flat shapes do not share a
        // plane and flicker.
        look.hold = &hold.transform();
        // A small copy of what the zone reveals, turning over the pad.
        engine::SceneObject* reward = zone->enableObject.get();
        engine::SceneObject& icon = s.createObject("RewardIcon", &zt);
        icon.transform().setLocalPosition({0, kIconHeight, 0});
        icon.transform().setLocalScale(Vector3::one() * kIconScale);
        look.icon = &icon.transform();
        // The parts hang on a child of their own, so that the night switch can turn the model on
        // and off while the look component keeps hold of the icon's root.
        engine::SceneObject& model = s.createObject("Model", &icon.transform());
        signs.nightObjects.emplace_back(&model);
        // A zone that reveals nothing keeps an empty model. Otherwise the reward's direct children
        // are copied, and only those with both a mesh and a renderer; each copy is given the
        // part's mesh, shared material and local position, but not its rotation or scale.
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
        // The zone and its look must point at the same camera. A second pass over the zone would
        // replace this pointer and leave the first camera unused.
        zone->Camera = &cam;
        look.camera = &cam;
    }
}

// Builds owner, Canvas, Text in that nesting, and puts the PopUpLabel on the owner. The nesting
// matters to dressPayZones, which climbs from the label to its canvas. Use a separate owner for
// each label, as each call adds another PopUpLabel.
engine::Label& LevelGuideBuilder::floatingLabel(engine::SceneObject& owner, std::string_view text,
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
    // With no offset the text sits at the owner's own position, so callers set the height by
    // moving the owner, as the price tag does.
    place.offset = Vector3::zero();
    place.fadeSeconds = fadeSeconds;
    return label;
}

}  // namespace scene
