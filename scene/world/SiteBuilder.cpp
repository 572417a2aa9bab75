/*
 * Assembles the sites of a level as scene objects: each house or pump gets its model, its turn
 * toward the layout's facing and a solid body. Houses with a socket and houses without one share
 * houseBody, and buildHouse then adds the socket and hands the window slots and materials to its
 * Holder. Pumps carry their HolderPump on their own root object. Light dots are laid separately
 * from the site list and the transformer in the shared context, so that transformer has to be set
 * before buildLightDots runs.
 */
#include "scene/world/SiteBuilder.h"
#include "scene/behaviours/DetailSwitch.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "game/grid/Holder.h"
#include "game/grid/HolderPump.h"
#include "game/grid/LightTravel.h"
#include "game/volumetric/MeshBuilder.h"
#include "scene/levels/TownReach.h"
#include "scene/models/HouseModels.h"
#include "scene/models/MeshFactory.h"
#include "scene/models/Models.h"
#include "scene/models/Props.h"
#include "scene/tuning/Tuning.h"
#include "scene/world/Solids.h"

namespace scene {

namespace {

using engine::Vector3;
using Kind = TownLayout::Site::Kind;
namespace tn = tuning;

// Turns a house or pump so its front (its local -z) looks the way the layout says.
void face(engine::Transform& t, TownLayout::Site::Facing facing) {
    using Facing = TownLayout::Site::Facing;
    // South is the unturned pose, front along -z. West yaws by 90 degrees, and any other value
    // falls to -90.
    if (facing != Facing::South) {
        t.setLocalEulerAngles({0, facing == Facing::West ? 90.0f : -90.0f, 0});
    }
}

}  // namespace

engine::SceneObject& SiteBuilder::houseBody(engine::Transform& level, const std::string& name,
                                            const Site& site, int index, bool terraced) {
    engine::Scene& s = ctx_.scene;
    const Palette& p = ctx_.palette;
    // The style follows the house's place in the world, so neighbours differ and a level
    // looks the same every time it loads.
    const int styleSeed = index + static_cast<int>(site.position.x * 7.0f + site.position.z * 3.0f);
    // The cast drops the fraction: index 2 at x 10, z 4 gives 2 + (70 + 12) = 84. Changing the
    // index or moving the site can therefore change the look of the house.
    const HouseStyle style = HouseModels::districtStyle(styleSeed, site.district, terraced);
    engine::SceneObject& house =
        Props::mesh(s, name, &level, HouseModels::house(style), p.model, site.position);
    // Both meshes come from the same style, so the switch swaps detail without changing the house.
    DetailSwitch::add(house, HouseModels::house(style), HouseModels::house(style, true));
    face(house.transform(), site.facing);
    engine::MeshRenderer& mesh = Props::renderer(house);
    mesh.setSharedMaterial(HouseModels::kHouseRoofSlot, p.model);
    // A district's houses stand on the plots' footprint exactly, whatever their model's size:
    // the gaps between them are what the town was laid out with.
    const bool plotted = site.district >= 0;
    const Vector3 size = plotted ? Vector3{6.0f, style.wallHeight, 5.0f}
                                 : Vector3{style.width, style.wallHeight, style.depth};
    // Centring at half the wall height rests the box on the ground: walls 3 high give a centre at
    // 1.5 and a span from 0 to 3. The height counts the walls only.
    Solids::box(s, house.transform(), size, {0, style.wallHeight * 0.5f, 0});
    // Window slots are consecutive, starting at kHouseFirstWindowSlot; buildHouse lists the same
    // range for the Holder, so the two loops must agree.
    for (int w = 0; w < HouseModels::kHouseWindows; ++w) {
        mesh.setSharedMaterial(static_cast<size_t>(HouseModels::kHouseFirstWindowSlot + w),
                               p.windowDark);
    }
    return house;
}

void SiteBuilder::buildQuietHouse(engine::Transform& level, const Site& site, int index,
                                  bool terraced) {
    // The name keeps the plain index, while the offset of 1000 keeps the style seed apart from
    // that of a socketed house with the same index.
    houseBody(level, Props::numbered("QuietHouse", index), site, index + 1000, terraced);
}

void SiteBuilder::buildHouse(engine::Transform& level, const Site& site, int index, bool terraced) {
    engine::Scene& s = ctx_.scene;
    const Palette& p = ctx_.palette;
    constexpr int kWindows = HouseModels::kHouseWindows;
    engine::SceneObject& house =
        houseBody(level, Props::numbered("House", index), site, index, terraced);
    engine::MeshRenderer& mesh = Props::renderer(house);
    // The socket stands at the house's front, toward the transformer.
    engine::SceneObject& socket = s.createObject("Socket", &house.transform());
    // The socket is a child of the house and turns with it. On a plotted house the solid's front
    // face is at z -2.5, so the socket stands 1.1 clear of it. Light dots take their end from
    // TownReach::socketOf, so a new offset here does not move them.
    socket.transform().setLocalPosition({0, 0, -3.6f});
    auto& holder = socket.addComponent<Holder>();
    auto& trigger = socket.addComponent<engine::SphereCollider>();
    trigger.isTrigger = true;
    trigger.radius = tn::kSocketTriggerRadius;
    trigger.center = {0, 1, 0};
    Props::mesh(s, "Post", &socket.transform(), MeshFactory::box({0.4f, 1.2f, 0.4f}, {0, 0.6f, 0}),
                p.lampPost, {0, 0, 0});
    engine::SceneObject& point = s.createObject("WirePoint", &socket.transform());
    // Level with the top of the post, which is 1.2 high and centred at 0.6. The plug cover, a 0.6
    // cube centred at 1.3, encloses this point.
    point.transform().setLocalPosition({0, 1.2f, 0});
    holder.wirePoint = &point.transform();
    engine::SceneObject& cover =
        Props::mesh(s, "PlugCover", &socket.transform(), MeshFactory::box({0.6f, 0.6f, 0.6f}),
                    p.plugCover, {0, 1.3f, 0});
    cover.setActive(false);
    holder.plugCover = &cover;
    holder.HouseMesh = &mesh;
    holder.isHouse = true;
    for (int w = 0; w < kWindows; ++w) {
        holder.NumberOfWindows.push_back(HouseModels::kHouseFirstWindowSlot + w);
    }
    // The same material houseBody put in the window slots, so the unpowered look matches how the
    // house starts.
    holder.NoPower = p.windowDark;
    holder.WithPower = p.windowLit;
    // Other houses are complete here; whatever every socketed house needs has to be set above this
    // return.
    if (site.kind != Kind::LampHouse) {
        return;
    }
    holder.isLight = true;
    // Both lamp spheres draw with this one palette material, so a single entry covers the pair.
    holder.Lights.push_back(p.lamp);
    // Runs for side -1 and 1, giving x -3.4 and 3.4: just outside the 6 wide body of a plotted
    // house, whose sides are at -3 and 3.
    for (int side = -1; side <= 1; side += 2) {
        const float x = 3.4f * static_cast<float>(side);
        Props::mesh(s, "Lamp", &house.transform(),
                    Pellux::VolumetricLight::Helpers::MeshBuilder::SharedSphere(0.3f, 6), p.lamp,
                    {x, 2.6f, -2.6f});
        engine::SceneObject& glow =
            Props::particles(s, "Glow", &house.transform(), p.glow, {x, 2.6f, -2.6f}, true, 0)
                .sceneObject();
        glow.setActive(false);
        holder.GlowParticles.emplace_back(&glow);
    }
}

void SiteBuilder::buildPump(engine::Transform& level, const Site& site, int index) {
    engine::Scene& s = ctx_.scene;
    const Palette& p = ctx_.palette;
    engine::SceneObject& pumpObject = s.createObject(Props::numbered("Pump", index), &level);
    // The site's position is in world space, while the parts below are placed in the pump's local
    // space and follow its turn.
    pumpObject.transform().setPosition(site.position);
    face(pumpObject.transform(), site.facing);
    engine::Transform& pt = pumpObject.transform();
    engine::SceneObject& station =
        Props::mesh(s, "Station", &pt, Models::pumpStation(), p.model, {0, 0, 0});
    DetailSwitch::add(station, Models::pumpStation(), Models::pumpStation(true));
    Solids::box(s, pt, {0.9f, 1.9f, 0.7f}, {0, 0.95f, 0});
    auto& pump = pumpObject.addComponent<HolderPump>();
    pump.delay = tn::kPumpLightDelay;
    auto& trigger = pumpObject.addComponent<engine::SphereCollider>();
    trigger.isTrigger = true;
    trigger.radius = tn::kSocketTriggerRadius;
    // The trigger sits on the pump itself, not on a socket child as with houses, so its centre is
    // pushed out in front, well past the solid's face at z -0.35.
    trigger.center = {0, 1, -2.5f};
    engine::SceneObject& point = s.createObject("WirePoint", &pt);
    point.transform().setLocalPosition({0, 1.2f, -0.4f});
    pump.wirePoint = &point.transform();
    // The four lights stand at x -2.4, -0.8, 0.8 and 2.4, centred on the pump; a different count
    // needs a new starting x to stay centred.
    for (int i = 0; i < 4; ++i) {
        engine::SceneObject& light =
            Props::mesh(s, Props::numbered("PumpLight", i), &pt, Models::bead(0.25f), p.pumpLight,
                        {-2.4f + 1.6f * static_cast<float>(i), 3.2f, -2.15f});
        pump.allLights.emplace_back(&light);
    }
    // The stop beside the pump, on the road; cars find the pump from here through its parent.
    engine::SceneObject& stop = s.createObject("PumpStop", &pt);
    stop.setTag("pump");
    // Positive z is behind the pump, opposite its cable trigger. The stop's box is 3 deep, so it
    // covers local z 2 to 5.
    stop.transform().setLocalPosition({0, 0, 3.5f});
    auto& stopTrigger = stop.addComponent<engine::BoxCollider>();
    stopTrigger.isTrigger = true;
    stopTrigger.size = {3, 2, 3};
    stopTrigger.center = {0, 1, 0};
}

void SiteBuilder::buildLightDots(engine::Transform& level, const std::vector<Site>& sites) {
    engine::Scene& s = ctx_.scene;
    const Palette& p = ctx_.palette;
    // Day dots run from the transformer out to the first houses; pump dots circle each pump.
    int index = 0;
    // Every site gets its own two-point path and one dot, pumps included; a pump's dot differs
    // only in its isPump flag.
    for (const Site& site : sites) {
        engine::SceneObject& path = s.createObject(Props::numbered("DotPath", index), &level);
        std::vector<engine::Ref<engine::Transform>> points;
        const Vector3 from = ctx_.transformer->position() + Vector3{0, 0.3f, 1.5f};
        const Vector3 to = TownReach::socketOf(site) + Vector3{0, 0.3f, 0};
        const Vector3 ends[2] = {from, to};
        for (int i = 0; i < 2; ++i) {
            engine::SceneObject& point =
                s.createObject(Props::numbered("Way", i), &path.transform());
            // Both ends are world positions, so they are set as such whatever the parents'
            // placement; the dot likewise starts in world space at the transformer's end.
            point.transform().setPosition(ends[i]);
            points.emplace_back(&point.transform());
        }
        engine::SceneObject& dot = s.createObject(Props::numbered("LightDot", index), &level);
        dot.transform().setPosition(from);
        engine::SceneObject& glow =
            Props::mesh(s, "Glow", &dot.transform(), Models::bead(0.2f), p.lightDot, {0, 0, 0});
        auto& travel = dot.addComponent<LightTravel>();
        // The path's points are handed over in order, transformer first and socket last, and the
        // dot stands on the first one.
        travel.waypoints = points;
        travel.speed = tn::kLightDotSpeed;
        travel.Glow = &glow;
        travel.isPump = site.kind == Kind::Pump;
        // Numbers the path and its dot alike, so DotPath and LightDot with the same number belong
        // to the same site in list order.
        ++index;
    }
}

}  // namespace scene
