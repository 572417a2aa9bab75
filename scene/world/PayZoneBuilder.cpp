/*
 * Turns each pay zone of the town layout into a pad with a trigger and a priced button, and builds
 * in advance both the object that payment reveals and the one it hides. Rewards are assembled
 * whole and then switched off, while their counterpart, a hedge block or a sign, stays visible, so
 * unlocking needs no construction. The two objects travel back from the reward step through
 * reference parameters and end up on the button. Gates reuse the general obstacle builder for
 * their filling.
 */
#include "scene/world/PayZoneBuilder.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "game/grid/PickPoint.h"
#include "game/grid/RopEnd.h"
#include "game/station/UnlockButton.h"
#include "scene/behaviours/DetailSwitch.h"
#include "scene/behaviours/SpareCableDrum.h"
#include "scene/models/MeshFactory.h"
#include "scene/models/Models.h"
#include "scene/models/Props.h"
#include "scene/tuning/Tuning.h"

namespace scene {

namespace {
namespace tn = tuning;
}  // namespace

void PayZoneBuilder::buildPayZones(engine::Transform& level, const TownLayout& town) {
    engine::Scene& s = ctx_.scene;
    const Palette& p = ctx_.palette;
    for (size_t i = 0; i < town.payZones.size(); ++i) {
        const TownLayout::PayZone& spot = town.payZones[i];
        engine::SceneObject& zone =
            s.createObject(Props::numbered("PayZone", static_cast<int>(i)), &level);
        zone.transform().setPosition(spot.position);
        // The box is centred on its origin, so the pad spans y 0.01 to 0.09 and its underside does
        // not coincide with ground at 0.
        Props::mesh(s, "Pad", &zone.transform(), MeshFactory::box({3, 0.08f, 3}), p.payZone,
                    {0, 0.05f, 0});
        auto& pay = zone.addComponent<UnlockButton>();
        pay.unlockPrice = spot.price;
        auto& trigger = zone.addComponent<engine::BoxCollider>();
        // A trigger reports the character without blocking the way. It covers the pad's 3 by 3
        // footprint from the ground up to 2.
        trigger.isTrigger = true;
        trigger.size = {3, 2, 3};
        trigger.center = {0, 1, 0};
        // Both start as null for every zone. buildReward reads a null hides as "no counterpart
        // yet", so a value carried over from the previous zone would suppress the sign.
        engine::SceneObject* reveals = nullptr;
        engine::SceneObject* hides = nullptr;
        buildReward(level, spot, reveals, hides);
        pay.enableObject = reveals;
        pay.disableObject = hides;
    }
}

// Expects hides to be null on entry and leaves both references set. Each branch must assign
// reveals, because it is dereferenced right after them; hides may stay null and then gets a sign.
void PayZoneBuilder::buildReward(engine::Transform& level, const TownLayout::PayZone& zone,
                                 engine::SceneObject*& reveals, engine::SceneObject*& hides) {
    engine::Scene& s = ctx_.scene;
    const Palette& p = ctx_.palette;
    using Reward = TownLayout::PayZone::Reward;
    if (zone.reward == Reward::Drum) {
        reveals = &buildSpareDrum(level, zone.drum, zone.name);
    } else if (zone.reward == Reward::Gate) {
        // The gate's two posts stand open once paid; until then a block of hedge fills it.
        engine::SceneObject& gate = s.createObject(zone.name, &level);
        gate.transform().setPosition(zone.gate.centre);
        for (int side = -1; side <= 1; side += 2) {
            // The extra 0.2 is half a post's width, so the inner faces meet the edges of the
            // opening. A gate 4 wide puts the posts at -2.2 and 2.2, with 4 clear between them.
            Props::mesh(s, "Post", &gate.transform(),
                        MeshFactory::box({0.4f, 1.8f, 0.4f}, {0, 0.9f, 0}), p.lampPost,
                        {static_cast<float>(side) * (zone.gate.size.x * 0.5f + 0.2f), 0, 0});
        }
        reveals = &gate;
        // The filling carries its own solid collider on the returned object, so deactivating that
        // object clears the passage as well as the view.
        hides = &buildObstacle(level, zone.gate, -1);
    } else {
        // A small park with a tree and a bench, or a lit fountain.
        engine::SceneObject& reward = s.createObject(zone.name, &level);
        reward.transform().setPosition(zone.rewardAt);
        const bool park = zone.reward == Reward::Park;
        engine::SceneObject& feature =
            Props::mesh(s, "Feature", &reward.transform(),
                        park ? Models::park() : Models::fountain(), p.model, {0, 0, 0});
        // Once paid for, the park stays in the town the day camera sees from afar.
        if (park) {
            DetailSwitch::add(feature, Models::park(), Models::park(true));
        }
        reveals = &reward;
    }
    reveals->setActive(false);
    if (hides == nullptr) {
        // Drums, parks and fountains have nothing to remove, so a sign stands at the reward
        // position until payment. The mesh offset of half its height rests it on the ground.
        hides = &Props::mesh(s, "Sign", &level, MeshFactory::box({1.2f, 1.6f, 0.2f}, {0, 0.8f, 0}),
                             p.lampPost, zone.rewardAt);
    }
}

engine::SceneObject& PayZoneBuilder::buildObstacle(engine::Transform& level,
                                                   const TownLayout::Obstacle& block, int index) {
    engine::Scene& s = ctx_.scene;
    const Palette& p = ctx_.palette;
    using ObstacleKind = TownLayout::Obstacle::Kind;
    // Hedge and fence models run along their local x, so one long toward the town turns a
    // quarter round; water and walls are plain blocks.
    const bool along = block.size.x >= block.size.z;
    // Any kind not named here becomes a hedge, and the model choice at the end of the chain falls
    // back the same way. A new kind needs a case in both places.
    const char* base = block.kind == ObstacleKind::Fence   ? "Fence"
                       : block.kind == ObstacleKind::Water ? "Water"
                       : block.kind == ObstacleKind::Wall  ? "Wall"
                                                           : "Hedge";
    // A negative index marks a gate's filling, giving names such as "GateHedge"; other blocks get
    // a numbered name.
    const std::string name = index < 0 ? std::string("Gate") + base : Props::numbered(base, index);
    engine::SceneObject& object = s.createObject(name, &level);
    object.transform().setPosition(block.centre);
    // Water and walls are drawn at a fixed height, but the collider below uses the layout's own
    // height. A flat sheet of water can therefore still stop the character.
    if (block.kind == ObstacleKind::Water) {
        Props::mesh(s, "Model", &object.transform(),
                    MeshFactory::box({block.size.x, 0.1f, block.size.z}, {0, 0.04f, 0}), p.water,
                    {0, 0, 0});
    } else if (block.kind == ObstacleKind::Wall) {
        Props::mesh(s, "Model", &object.transform(),
                    MeshFactory::box({block.size.x, 0.9f, block.size.z}, {0, 0.45f, 0}), p.stone,
                    {0, 0, 0});
    } else {
        const float length = along ? block.size.x : block.size.z;
        // Only this child turns. Rotating the object itself would turn the collider too and swap
        // its x and z extents, which are already given in the level's directions.
        engine::SceneObject& turn = s.createObject("Turn", &object.transform());
        if (!along) {
            turn.transform().setLocalEulerAngles({0, 90, 0});
        }
        // The model starts at its origin and runs along +x, so it is moved back by half its length
        // to centre it. A block 2 by 8 gives length 8, a quarter turn, and a model from -4 to 4
        // along z.
        Props::mesh(
            s, "Model", &turn.transform(),
            block.kind == ObstacleKind::Fence ? Models::fence(length) : Models::hedge(length),
            p.model, {-length * 0.5f, 0, 0});
    }
    auto& solid = object.addComponent<engine::BoxCollider>();
    solid.size = block.size;
    // Raising the box by half its height puts its bottom at the object's origin, so the layout's
    // centre is taken to be at ground level.
    solid.center = {0, block.size.y * 0.5f, 0};
    return object;
}

engine::SceneObject& PayZoneBuilder::buildSpareDrum(engine::Transform& level,
                                                    const TownLayout::Drum& spot,
                                                    const std::string& name) {
    engine::Scene& s = ctx_.scene;
    const Palette& p = ctx_.palette;
    engine::SceneObject& drum = s.createObject(name, &level);
    drum.transform().setPosition(spot.position);
    engine::Transform& dt = drum.transform();
    Props::mesh(s, "Drum", &dt, Models::cableDrum(), p.model, {0, 0, 0});
    engine::SceneObject& anchor = s.createObject("Anchor", &dt);
    anchor.transform().setLocalPosition({0, 1.0f, 0});
    for (int i = 0; i < spot.cables; ++i) {
        // Spaces the ends 0.8 apart and centres the row on the drum: three cables give -0.8, 0 and
        // 0.8, and one gives 0. With a count of zero the loop adds no ends.
        const float x = -0.4f * static_cast<float>(spot.cables - 1) + 0.8f * static_cast<float>(i);
        Props::mesh(s, "SpareEnd", &dt, MeshFactory::box({0.5f, 0.5f, 0.7f}), p.cableEnd,
                    {x, 1.3f, 0.9f})
            .addComponent<RopEnd>();
    }
    auto& trigger = drum.addComponent<engine::SphereCollider>();
    // The drum gets only this trigger and no solid collider here, so the character can walk right
    // up to the cable ends.
    trigger.isTrigger = true;
    trigger.radius = tn::kSocketTriggerRadius;
    trigger.center = {0, 1, 0};
    // The behaviours go on last, when the anchor, the cable ends and the trigger are already in
    // place. buildReward then deactivates the finished drum.
    drum.addComponent<PickPoint>();
    drum.addComponent<SpareCableDrum>();
    return drum;
}

}  // namespace scene
