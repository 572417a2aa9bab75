#include "scene/world/LevelEdges.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "game/common/LevelBounds.h"
#include "scene/behaviours/DetailSwitch.h"
#include "scene/behaviours/EdgeKeeper.h"
#include "scene/models/Models.h"
#include "scene/models/Props.h"

namespace scene {

namespace {

using engine::Vector3;

// How far outside the character's ground the hedge's middle stands (its half depth plus the
// character's radius).
constexpr float kHedgeGap = 1.1f;

engine::Transform* marker(engine::Scene& s, engine::Transform& parent, std::string_view name,
                          Vector3 at) {
    engine::SceneObject& object = s.createObject(name, &parent);
    object.transform().setPosition(at);
    return &object.transform();
}

// A hedge from `from` to `to` on the ground, in pieces of equal length: the camera culls
// the pieces out of view and shows the far ones in their far model, and pieces of one length
// share a mesh, drawn together. Each piece reaches a bevel's width into the next, so the
// joints show no notch (the last one as far into the hedge across the corner). The model
// runs along its own +x.
void hedge(SceneContext& ctx, engine::Transform& parent, Vector3 from, Vector3 to) {
    constexpr float kPiece = 10.0f;
    constexpr float kOverlap = 0.25f;
    const float dx = to.x - from.x;
    const float dz = to.z - from.z;
    const float length = std::sqrt(dx * dx + dz * dz);
    if (length <= 0.0f) {
        return;
    }
    const int pieces = std::max(1, static_cast<int>(std::ceil(length / kPiece)));
    const float piece = length / static_cast<float>(pieces);
    const Vector3 along{dx / length, 0, dz / length};
    const float yaw = std::atan2(-dz, dx) * 57.29578f;
    const float modelLength = piece + (pieces > 1 ? kOverlap : 0.0f);
    for (int i = 0; i < pieces; ++i) {
        const Vector3 at = from + along * (piece * static_cast<float>(i));
        engine::SceneObject& row = Props::mesh(ctx.scene, "Hedge", &parent,
                                               Models::hedge(modelLength), ctx.palette.model, at);
        DetailSwitch::add(row, Models::hedge(modelLength), Models::hedge(modelLength, true));
        row.transform().setLocalEulerAngles({0, yaw, 0});
    }
}

}  // namespace

LevelBounds& LevelEdges::build(SceneContext& ctx, engine::Transform& level,
                               const engine::Bounds& ground) {
    engine::Scene& s = ctx.scene;
    engine::SceneObject& object = s.createObject("LevelBounds", &level);
    engine::Transform& bt = object.transform();
    auto& bounds = object.addComponent<LevelBounds>();
    const Vector3 lo = ground.min();
    const Vector3 hi = ground.max();
    const Vector3 c = ground.center;
    Limits& limits = bounds.allLimits;
    limits.leftBorder = marker(s, bt, "LeftBorder", {lo.x, 0, c.z});
    limits.rightBorder = marker(s, bt, "RightBorder", {hi.x, 0, c.z});
    limits.backBorder = marker(s, bt, "BackBorder", {c.x, 0, lo.z});
    limits.forwardBorder = marker(s, bt, "ForwardBorder", {c.x, 0, hi.z});
    limits.downBorder = marker(s, bt, "DownBorder", {c.x, -1.0f, c.z});
    limits.upBorder = marker(s, bt, "UpBorder", {c.x, 10.0f, c.z});
    // Only the four side markers are listed here; the down and up ones, at fixed heights, are
    // reached through allLimits alone.
    bounds.limiters = {limits.leftBorder, limits.rightBorder, limits.backBorder,
                       limits.forwardBorder};

    // The hedges' middle lines lie outside the markers: ground starting at x = -30 puts the left
    // one at -31.1.
    const float l = lo.x - kHedgeGap;
    const float r = hi.x + kHedgeGap;
    const float f = hi.z + kHedgeGap;
    const float b = lo.z - kHedgeGap;
    engine::SceneObject& hedges = s.createObject("Hedges", &level);
    engine::Transform& ht = hedges.transform();
    hedge(ctx, ht, {l, 0, b}, {l, 0, f});
    hedge(ctx, ht, {r, 0, b}, {r, 0, f});
    hedge(ctx, ht, {l, 0, f}, {r, 0, f});
    // The near side is open only beyond the station's front edge.
    constexpr float kStationHalfWidth = 24.75f;
    // Ground no wider than the station leaves no room for side pieces, so none are built. With l =
    // -31.1 the left piece is 6.35 long. Only the left side is compared, so the right piece relies
    // on ground centred near x = 0.
    if (l < -kStationHalfWidth) {
        hedge(ctx, ht, {l, 0, b}, {-kStationHalfWidth, 0, b});
        hedge(ctx, ht, {kStationHalfWidth, 0, b}, {r, 0, b});
    }

    auto& keeper = object.addComponent<EdgeKeeper>();
    keeper.bounds = &bounds;
    // A level may be built without a player; the keeper's character is then left unassigned.
    if (ctx.player != nullptr) {
        keeper.character = ctx.player->component<engine::Rigidbody>();
    }
    return bounds;
}

}  // namespace scene
