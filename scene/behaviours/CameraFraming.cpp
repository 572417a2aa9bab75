#include "scene/behaviours/CameraFraming.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/rope/Rope.h"
#include "game/common/MtCameraSys.h"
#include "game/grid/RopEnd.h"
#include "game/grid/RopLighting.h"
#include "game/grid/WireHandle.h"
#include "scene/behaviours/NightGuide.h"

namespace scene {

namespace {

using engine::Vector3;

constexpr float kDegToRad = 0.017453292f;

float screenAspect() {
    // A height of at least 1 avoids dividing by zero.
    const float h = static_cast<float>(std::max(engine::Screen::height(), 1));
    return static_cast<float>(engine::Screen::width()) / h;
}

// The least extra depth that puts coordinate c (at depth z) inside [lo, hi] x depth, where
// lo < 0 < hi are the box's edges at unit depth.
float depthFor(float c, float z, float lo, float hi) {
    // The visible edge at depth z is hi * z. With c = 6, z = 10 and hi = 0.5 the point needs depth
    // 12, so the answer is 2. A point already inside gives a negative answer.
    if (c > 0.0f && hi > 0.0f) {
        return c / hi - z;
    }
    if (c < 0.0f && lo < 0.0f) {
        return c / lo - z;
    }
    // The point sets no limit on this axis. For a point in front of the eye this is negative, and
    // the caller's maximum drops it.
    return -z;
}

}  // namespace

bool insideView(Vector3 eye, Vector3 forward, float fieldOfView, float aspect, const ViewBox& box,
                Vector3 point) {
    const Vector3 f = forward.normalized();
    // Builds the camera's axes from forward and world up, so the view is taken as having no roll.
    // Looking straight up or down would leave the cross product without a direction.
    const Vector3 r = Vector3::cross(Vector3::up(), f).normalized();
    const Vector3 u = Vector3::cross(f, r);
    const Vector3 d = point - eye;
    const float z = Vector3::dot(d, f);
    // Rejects points behind or almost at the eye, where the division by z below would flip or blow
    // up.
    if (z <= 0.1f) {
        return false;
    }
    const float tanV = std::tan(fieldOfView * 0.5f * kDegToRad);
    const float x = Vector3::dot(d, r) / (z * tanV * aspect);
    const float y = Vector3::dot(d, u) / (z * tanV);
    // Maps -1..1 across the view to the box's 0..1, so x = 0.5 becomes 0.75.
    const float vx = (x + 1.0f) * 0.5f;
    const float vy = (y + 1.0f) * 0.5f;
    return vx >= box.left && vx <= box.right && vy >= box.bottom && vy <= box.top;
}

float DayFraming::pullBack(Vector3 eye, float aspect) const {
    return pullBack(eye, aspect, pitch);
}

ViewBox DayFraming::boxFor(float aspect) const {
    // The share of the height the bars take against the layout's, as the canvases scale them
    // (their turned fit): on a screen narrower than the layout they fit its width and take
    // less; held sideways they keep the scale of the short side, up to the layout's own long
    // side, and take more. The top keeps the upright share: its counters stand in the corners
    // and the day bar is thin, where a far roof behind them hides nothing the player needs; the
    // buttons at the bottom span the station's slots.
    const float share = std::min(1.0f, aspect / kLayoutAspect);
    const float bottomShare = aspect < 1.0f ? share : std::min(1.0f / kLayoutAspect, aspect);
    ViewBox out = box;
    out.bottom = box.bottom * bottomShare;
    out.top = 1.0f - (1.0f - box.top) * share;
    return out;
}

float DayFraming::pullBack(Vector3 eye, float aspect, float lookDown) const {
    const ViewBox view = boxFor(aspect);
    const engine::Quaternion q = engine::Quaternion::euler(lookDown, 0.0f, 0.0f);
    const Vector3 f = q * Vector3::forward();
    const Vector3 r = q * Vector3::right();
    const Vector3 u = q * Vector3::up();
    const float tanV = std::tan(fieldOfView * 0.5f * kDegToRad);
    const float tanH = tanV * aspect;
    float t = 0.0f;
    for (const Vector3& p : points) {
        const Vector3 d = p - eye;
        const float z = Vector3::dot(d, f);
        t = std::max(t, depthFor(Vector3::dot(d, r), z, (2.0f * view.left - 1.0f) * tanH,
                                 (2.0f * view.right - 1.0f) * tanH));
        t = std::max(t, depthFor(Vector3::dot(d, u), z, (2.0f * view.bottom - 1.0f) * tanV,
                                 (2.0f * view.top - 1.0f) * tanV));
    }
    return t;
}

Vector3 DayFraming::fit(Vector3 centre, float aspect, float lookDown) const {
    // The camera slides up or down its screen to where it can come nearest. When the width
    // sets the distance, many slides come equally near: of those it takes the one that sets
    // the nearest points on the box's bottom, so the picture fills from the buttons up and the
    // spare height is far ground and sky, not a band of bare ground under the station.
    const engine::Quaternion turn = engine::Quaternion::euler(lookDown, 0.0f, 0.0f);
    const Vector3 forward = turn * Vector3::forward();
    const Vector3 up = turn * Vector3::up();
    Vector3 best = baseOffset - forward * pullBack(centre + baseOffset, aspect, lookDown);
    float nearest = 1e9f;
    float bestLow = 1e9f;
    for (int i = -kSlideSteps; i <= kSlideSteps; ++i) {
        const Vector3 slid = baseOffset + up * (kSlideStep * static_cast<float>(i));
        const Vector3 offset = slid - forward * pullBack(centre + slid, aspect, lookDown);
        // How far the view stands from what it frames: the nearer, the larger the picture.
        const float depth = -Vector3::dot(offset, forward);
        const float low = lowest(centre + offset, lookDown);
        if (depth < nearest - kSameDistance || (depth < nearest + kSameDistance && low < bestLow)) {
            nearest = std::min(nearest, depth);
            bestLow = low;
            best = offset;
        }
    }
    return best;
}

float DayFraming::lowest(Vector3 eye, float lookDown) const {
    const Vector3 f = engine::Quaternion::euler(lookDown, 0.0f, 0.0f) * Vector3::forward();
    const Vector3 r = Vector3::cross(Vector3::up(), f).normalized();
    const Vector3 u = Vector3::cross(f, r);
    const float tanV = std::tan(fieldOfView * 0.5f * kDegToRad);
    float low = 1e9f;
    for (const Vector3& p : points) {
        const Vector3 d = p - eye;
        const float z = std::max(Vector3::dot(d, f), 0.1f);
        low = std::min(low, (Vector3::dot(d, u) / (z * tanV) + 1.0f) * 0.5f);
    }
    return low;
}

float DayFraming::filled(Vector3 eye, float aspect, float lookDown) const {
    const Vector3 forward = engine::Quaternion::euler(lookDown, 0.0f, 0.0f) * Vector3::forward();
    const Vector3 f = forward.normalized();
    const Vector3 r = Vector3::cross(Vector3::up(), f).normalized();
    const Vector3 u = Vector3::cross(f, r);
    const float tanV = std::tan(fieldOfView * 0.5f * kDegToRad);
    float low = 1e9f;
    float high = -1e9f;
    for (const Vector3& p : points) {
        const Vector3 d = p - eye;
        const float z = std::max(Vector3::dot(d, f), 0.1f);
        const float y = (Vector3::dot(d, u) / (z * tanV) + 1.0f) * 0.5f;
        low = std::min(low, y);
        high = std::max(high, y);
    }
    const ViewBox view = boxFor(aspect);
    return (high - low) / std::max(view.top - view.bottom, 0.01f);
}

void DayFraming::onLateFrame() {
    MtCameraSys* rig = follow.get();
    if (rig == nullptr || rig->cameraProperties.empty()) {
        return;
    }
    const float aspect = screenAspect();
    if (std::abs(aspect - aspect_) < 1e-4f) {
        return;
    }
    const bool first = aspect_ < 0.0f;
    aspect_ = aspect;
    // The centre the rig keeps its offset from: the box of its targets.
    CameraPropertiesStateWise& entry = rig->cameraProperties.front();
    Vector3 lo{1e9f, 1e9f, 1e9f};
    Vector3 hi{-1e9f, -1e9f, -1e9f};
    for (const engine::Ref<engine::Transform>& target : entry.targets) {
        if (target) {
            lo = Vector3::min(lo, target->position());
            hi = Vector3::max(hi, target->position());
        }
    }
    if (lo.x > hi.x) {
        return;
    }
    const Vector3 centre = (lo + hi) * 0.5f;
    // On a narrow screen a wide town sets the distance and leaves the screen's height half
    // bare: the camera then looks down more steeply, the least that fills the box's height.
    float lookDown = pitch;
    float bestFill = -1.0f;
    for (float tilt = pitch; tilt <= maxPitch + 1e-3f; tilt += kPitchStep) {
        const Vector3 offset = fit(centre, aspect, tilt);
        const float fill = filled(centre + offset, aspect, tilt);
        if (fill > bestFill + 0.02f) {
            bestFill = fill;
            lookDown = tilt;
            entry.offset = offset;
        }
        if (fill >= kEnoughFill) {
            break;
        }
    }
    pitchInUse_ = lookDown;

    if (engine::VirtualCamera* day = dayCamera.get()) {
        day->transform().setEulerAngles({lookDown, 0, 0});
    }
    if (first && rig->willMoveThis) {
        rig->willMoveThis->transform().setPosition(centre + entry.offset);
    }
    // Every level has a rig of its own; the day overview rides on the one in play.
    if (engine::VirtualCamera* day = dayCamera.get();
        first && day != nullptr && rig->willMoveThis) {
        day->follow = &rig->willMoveThis->transform();
    }
}

bool NightFraming::cableStart(Vector3& out) const {
    // Follows the links from the held wire to its end, its lighting and its rope. Any missing
    // link, or a rope without points, returns false and leaves out untouched.
    const WireHandle* wire = hand.get();
    if (wire == nullptr || !wire->ropEnd) {
        return false;
    }
    const RopEnd* end = wire->ropEnd->sceneObject().component<RopEnd>();
    const RopLighting* light = end != nullptr ? end->ropLighting.get() : nullptr;
    const engine::Rope* rope =
        light != nullptr ? light->sceneObject().component<engine::Rope>() : nullptr;
    if (rope == nullptr || rope->positions().empty()) {
        return false;
    }
    out = rope->positions().front();
    return true;
}

void NightFraming::onLateFrame() {
    engine::VirtualCamera* cam = camera.get();
    if (cam == nullptr || !cam->follow) {
        return;
    }
    const Vector3 focus = cam->follow->position();
    const Vector3 forward = cam->transform().forward();
    // These defaults stand when no cable is held, so the camera eases back to its base offset.
    float want = 1.0f;
    Vector3 shift = Vector3::zero();
    Vector3 start;
    if (cableStart(start)) {
        // Centre the view on the character, the cable's start and, when it is near, the
        // guide's next target, then back out until all of them are in.
        Vector3 lo = Vector3::min(focus, start);
        Vector3 hi = Vector3::max(focus, start);
        Vector3 target;
        const NightGuide* guide = NightGuide::Instance.get();
        const bool withTarget = guide != nullptr && guide->target() != NightGuide::Target::None &&
                                Vector3::distance(guide->targetPosition(), focus) < nearTarget;
        if (withTarget) {
            target = guide->targetPosition();
            lo = Vector3::min(lo, target);
            hi = Vector3::max(hi, target);
        }
        const Vector3 centre = (lo + hi) * 0.5f;
        // Only the ground-plane part is used; the eye's height still comes from the followed point
        // and the zoomed offset.
        shift = Vector3{centre.x - focus.x, 0.0f, centre.z - focus.z};
        const float aspect = screenAspect();
        auto fits = [&](float zoom) {
            // Tests the eye where it would settle, not where the smoothing has it now, so the
            // search does not chase its own easing.
            const Vector3 eye = focus + shift + baseOffset * zoom;
            const float fov = cam->fieldOfView;
            return insideView(eye, forward, fov, aspect, box, start) &&
                   insideView(eye, forward, fov, aspect, box, focus) &&
                   (!withTarget || insideView(eye, forward, fov, aspect, box, target));
        };
        // Tries zooms 0.05 apart and takes the first that fits: if 1.05 fails and 1.10 fits, want
        // is 1.10. Reaching maxZoom ends the search even if a point is still outside.
        while (want < maxZoom && !fits(want)) {
            want += 0.05f;
        }
    }
    // About 0.05 at 60 frames a second; the cap at 1 keeps a long frame from overshooting.
    const float k = std::clamp(engine::Time::delta() * 3.0f, 0.0f, 1.0f);
    zoom_ += (want - zoom_) * k;
    shift_ = shift_ + (shift - shift_) * k;
    cam->followOffset = baseOffset * zoom_ + shift_;
}

}  // namespace scene
