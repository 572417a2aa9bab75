/*
 * Leads the player through the night: it chooses the next place to go, lays a trail of dots to it
 * and marks it with a beacon, plus a screen-edge arrow when it is out of view. Each late frame
 * runs in a fixed order of counters, target, trail and markers, with target_ and targetAt_
 * carrying the choice between the steps. The socket choice and the trail share one ground map, and
 * each walkFrom replaces the starting point that costAt and trace work from, so a method calls
 * walkFrom itself before it reads the map.
 */
#include "scene/behaviours/NightGuide.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/ui/ScreenSpace.h"
#include "game/common/NumberText.h"
#include "game/flow/UiManager.h"
#include "game/grid/Battery.h"
#include "game/grid/Holder.h"
#include "game/grid/HolderPump.h"
#include "game/grid/RopEnd.h"
#include "game/grid/RopManager.h"
#include "game/grid/Transformer.h"
#include "game/grid/WireHandle.h"
#include "game/station/TimeController.h"
#include "game/station/UnlockManager.h"
#include "scene/behaviours/LevelGoal.h"
#include "scene/behaviours/SceneGround.h"
#include "scene/levels/WalkGrid.h"
#include "scene/models/GuideArt.h"
#include "scene/tuning/Tuning.h"

namespace scene {

namespace {

using engine::Vector2;
using engine::Vector3;

// Pulse period of the ring (seconds) and the counter's pop after a tick.
constexpr float kPulseSeconds = 0.9f;
constexpr float kTickSeconds = 0.45f;
// The trail is traced again once the character has moved this far (or the target moved).
constexpr float kTrailRetrace = 0.5f;
// The share of the allowance a walk may use: a cable on the ground sags and rounds its
// corners wider than the walk, so a walk as long as the allowance leaves the walker held short.
constexpr float kRopeShare = 0.9f;
// Where the transformer's output cables leave it toward the town.
constexpr Vector3 kOutlet{0.0f, 0.0f, 2.5f};

// The ground point under the middle of the trigger the character walks into.
Vector3 triggerGround(const engine::SceneObject& object) {
    const engine::Collider* trigger = object.component<engine::Collider>();
    Vector3 c = trigger != nullptr ? trigger->bounds().center : object.transform().position();
    c.y = 0.0f;
    return c;
}

}  // namespace

NightGuide::NightGuide() = default;
NightGuide::~NightGuide() = default;

void NightGuide::onCreate() {
    Instance = this;
    // followRoute stops adding dots at the capacity of trail_, so this reserve also sets how far
    // such a trail can grow; without it nothing might be added at all.
    trail_.reserve(kTrailDots);
    route_.reserve(kTrailDots * 4);
    back_.reserve(kTrailDots * 4);
    colliders_.reserve(1024);
    counterText_.reserve(32);
    noticeMessage_.reserve(64);
    houses_.reserve(16);
    pumps_.reserve(8);
}

void NightGuide::onDestroy() {
    if (Instance.get() == this) {
        Instance.reset();
    }
}

bool NightGuide::isNight() const {
    const TimeController* clock = TimeController::Instance.get();
    return clock != nullptr && !clock->IsDay() && UiManager::IsPlaying();
}

void NightGuide::findLevel() {
    // Tried every late frame until a goal turns up; from then on level_ being set keeps the
    // sockets from being listed twice.
    if (level_) {
        return;
    }
    LevelGoal* goal = scene().firstComponent<LevelGoal>();
    if (goal == nullptr) {
        return;
    }
    level_ = goal;
    std::vector<Holder*> houses;
    goal->sceneObject().componentsInChildren(houses, true);
    for (Holder* house : houses) {
        houses_.emplace_back(house);
    }
    std::vector<HolderPump*> pumps;
    goal->sceneObject().componentsInChildren(pumps, true);
    for (HolderPump* pump : pumps) {
        pumps_.emplace_back(pump);
    }
}

void NightGuide::onLateFrame() {
    findLevel();
    const float dt = engine::Time::delta();
    noticeLeft_ = std::max(0.0f, noticeLeft_ - dt);
    if (engine::SceneObject* shownNotice = notice.get()) {
        const bool want = noticeLeft_ > 0.0f && isNight();
        if (shownNotice->activeSelf() != want) {
            shownNotice->setActive(want);
        }
    }
    const bool night = isNight();
    setHudShown(night);
    // chooseTarget returns early in several cases and leaves target_ alone, so it has to start
    // from None or the last frame's target would linger.
    target_ = Target::None;
    // Counted at all times, so the count is right (and no tick fires) when the night comes.
    updateCounters();
    if (night && (!wasNight_ || !ground_)) {
        mapGround();
    }
    if (night) {
        chooseTarget();
    }
    updateTrail();
    // Runs on the first night frame only, and after chooseTarget, since having no target while
    // sockets are still dark is the sign used here. The panel opens on the next late frame,
    // because it is switched near the top of this method.
    if (night && !wasNight_ && target_ == Target::None && lit_ < sockets_) {
        showNotice(kNoChargeMessage);
    }
    wasNight_ = night;
    placeMarkers();
}

void NightGuide::setHudShown(bool shown) {
    const int want = shown ? 1 : 0;
    if (want == hudShown_) {
        return;
    }
    hudShown_ = want;
    if (engine::SceneObject* hud = nightHud.get()) {
        hud->setActive(shown);
    }
}

// Follows the order of the job: a cable from a battery goes to the transformer, any other cable
// goes to a socket, and an empty hand goes to a fed transformer with cables waiting or else to a
// charged battery. With every socket lit, or a needed object missing, target_ stays None.
void NightGuide::chooseTarget() {
    const engine::SceneObject* character = player.get();
    const WireHandle* wire = hand.get();
    const Transformer* hub = transformer.get();
    if (character == nullptr || !character->activeInHierarchy() || wire == nullptr ||
        hub == nullptr) {
        return;
    }
    if (sockets_ > 0 && lit_ >= sockets_) {
        return;
    }
    const Vector3 from = character->transform().position();
    if (wire->ropEnd && wire->fromBattery) {
        target_ = Target::Transformer;
        targetAt_ = triggerGround(hub->sceneObject());
        return;
    }
    if (wire->ropEnd) {
        if (pickSocket(from)) {
            target_ = Target::Socket;
        }
        return;
    }
    const bool fed = hub->partSpark01 && hub->partSpark01->activeSelf();
    if (fed && transformerHasOutputs()) {
        target_ = Target::Transformer;
        targetAt_ = triggerGround(hub->sceneObject());
        return;
    }
    if (pickBattery(from)) {
        target_ = Target::Battery;
    }
}

// Takes the nearest battery, measured straight from the character, that has charge and still holds
// a cable end. targetAt_ is overwritten as nearer ones turn up, so it belongs to a battery only
// when this returns true.
bool NightGuide::pickBattery(Vector3 from) {
    const UnlockManager* station = UnlockManager::Instance.get();
    if (station == nullptr) {
        return false;
    }
    float best = 1e9f;
    for (const engine::Ref<Battery>& entry : station->btryList) {
        const Battery* battery = entry.get();
        if (battery == nullptr || battery->Electicity <= 0.0f ||
            battery->sceneObject().componentInChildren<RopEnd>() == nullptr) {
            continue;
        }
        const engine::Collider* trigger = battery->sceneObject().component<engine::Collider>();
        // The pick-up's front edge, where the character walks in.
        Vector3 c = battery->transform().position();
        if (trigger != nullptr) {
            // A trigger reaching to z = 10 gives a target at 9.5, half a unit in from the edge.
            c.z = trigger->bounds().max().z - 0.5f;
        }
        c.y = 0.0f;
        const float d = Vector3::flatDistance(from, c);
        if (d < best) {
            best = d;
            targetAt_ = c;
        }
    }
    return best < 1e8f;
}

// Holds on to the earlier choice while the same cable end is in hand and that socket is still
// open. This keeps the goal steady during the walk and spares pickSocket a new walkFrom every
// night frame.
bool NightGuide::keepChosenSocket() {
    const WireHandle* wire = hand.get();
    if (wire == nullptr || wire->ropEnd.get() != chosenFor_) {
        return false;
    }
    if (const Holder* house = chosenHouse_.get(); house != nullptr && house->isOpen) {
        targetAt_ = triggerGround(house->sceneObject());
        return true;
    }
    if (const HolderPump* pump = chosenPump_.get(); pump != nullptr && pump->isOpen) {
        targetAt_ = triggerGround(pump->sceneObject());
        return true;
    }
    return false;
}

// Chooses by the walk from the transformer's outlet, not from the character, because the cable's
// length is used up from there. The nearest socket within the cable's reach wins; if there is
// none, the nearest of all is shown anyway and cableShort_ tells how much cable is lacking.
bool NightGuide::pickSocket(Vector3 from) {
    if (keepChosenSocket()) {
        return true;
    }
    const Transformer* hub = transformer.get();
    const RopManager* ropes = RopManager::Instance.get();
    const Vector3 outlet = hub != nullptr ? hub->transform().position() + kOutlet : from;
    const float reach = ropes != nullptr ? static_cast<float>(ropes->ropLengthCurrent) : 1e9f;
    // Walked lengths from the transformer, in tenths; the straight one where the ground is
    // not mapped.
    if (ground_) {
        ground_->walkFrom(outlet.x, outlet.z);
    }
    const auto walked = [&](Vector3 at) {
        // A cost of 123 means 12.3 units. A socket the map finds no way to is judged by its
        // straight distance, so it stays in the running.
        const int32_t tenths = ground_ ? ground_->costAt(at.x, at.z) : WalkGrid::kNoWay;
        return tenths != WalkGrid::kNoWay ? static_cast<float>(tenths) * 0.1f
                                          : Vector3::flatDistance(outlet, at);
    };
    const float plug = tuning::kSocketTriggerRadius;
    float bestNear = 1e9f;
    float bestAny = 1e9f;
    const engine::SceneObject* near = nullptr;
    const engine::SceneObject* any = nullptr;
    auto consider = [&](const engine::SceneObject& socket) {
        const float d = walked(triggerGround(socket));
        if (d <= reach * kRopeShare + plug && d < bestNear) {
            bestNear = d;
            near = &socket;
        }
        if (d < bestAny) {
            bestAny = d;
            any = &socket;
        }
    };
    for (const engine::Ref<Holder>& house : houses_) {
        if (house && house->isOpen) {
            consider(house->sceneObject());
        }
    }
    for (const engine::Ref<HolderPump>& pump : pumps_) {
        if (pump && pump->isOpen) {
            consider(pump->sceneObject());
        }
    }
    const engine::SceneObject* chosen = near != nullptr ? near : any;
    if (chosen == nullptr) {
        return false;
    }
    chosenHouse_ = chosen->component<Holder>();
    chosenPump_ = chosen->component<HolderPump>();
    chosenFor_ = hand ? hand->ropEnd.get() : nullptr;
    // With an allowance of 40, a trigger radius of 1 and the nearest socket a walk of 45 away,
    // this gives 45 - 36 - 1 = 8 units short; walks up to 37 would have counted as in reach.
    cableShort_ = near != nullptr ? 0.0f : std::max(0.0f, bestAny - reach * kRopeShare - plug);
    targetAt_ = triggerGround(*chosen);
    return true;
}

void NightGuide::mapGround() {
    if (!ground_) {
        ground_ = std::make_unique<WalkGrid>();
    }
    SceneGround::map(scene(), *ground_, colliders_);
    // Moves the traced target far away, so the next updateTrail takes whatever target there is as
    // new and traces it over the fresh map.
    trailTo_ = {1e9f, 0.0f, 1e9f};
}

void NightGuide::updateTrail() {
    const engine::SceneObject* character = player.get();
    if (target_ == Target::None || character == nullptr || !ground_) {
        trail_.clear();
        trailTo_ = {1e9f, 0.0f, 1e9f};
    } else {
        const Vector3 at = character->transform().position();
        const bool newTarget = Vector3::flatDistance(trailTo_, targetAt_) > kTrailRetrace;
        if (newTarget) {
            // What stands solid may have changed since the last target (a gate paid open).
            mapGround();
            ground_->walkFrom(targetAt_.x, targetAt_.z);
            // Set after mapGround, which pushes trailTo_ far away; in the other order every frame
            // would look like a new target and map the ground again.
            trailTo_ = targetAt_;
            route_.clear();
            routeWalked_ = false;
            // Only a socket gets a fixed route, since its cable runs from the transformer. trace
            // leads from the given point to where walkFrom started, so route_ runs from the outlet
            // to the socket.
            if (const Transformer* hub = transformer.get(); hub && target_ == Target::Socket) {
                const Vector3 outlet = hub->transform().position() + kOutlet;
                ground_->trace(outlet.x, outlet.z, kTrailSpacing, route_);
            }
        }
        if (newTarget || Vector3::flatDistance(trailFrom_, at) > kTrailRetrace) {
            traceTrail(at);
            trailFrom_ = at;
        }
    }
    const int shown = static_cast<int>(trail_.size());
    for (size_t i = 0; i < trailDots.size(); ++i) {
        engine::SceneObject* dot = trailDots[i].get();
        if (dot == nullptr) {
            continue;
        }
        const bool want = i < trail_.size();
        if (want) {
            dot->transform().setPosition(trail_[i] + Vector3{0.0f, 0.05f, 0.0f});
        }
        // Dots are used from the front of the list, so which of them are on changes only with the
        // count.
        if (shownDots_ != shown && dot->activeSelf() != want) {
            dot->setActive(want);
        }
    }
    shownDots_ = shown;
}

void NightGuide::traceTrail(Vector3 at) {
    // route_ is empty when the target is the transformer or a battery, and the trail is then
    // simply the walk from the character to the target.
    if (route_.empty()) {
        ground_->walkFrom(targetAt_.x, targetAt_.z);
        ground_->trace(at.x, at.z, kTrailSpacing, trail_);
        return;
    }
    followRoute(at);
}

// Leads the cable along route_, not just the character along the shortest walk. Near the route,
// the trail is the part of it still ahead. Away from it, the trail goes back toward the
// transformer until it can join the route, or straight to the socket if the route was already
// walked nearly to its end. It needs a route_ that is not empty, which traceTrail checks.
void NightGuide::followRoute(Vector3 at) {
    constexpr float kOnRoute = 6.0f;
    constexpr float kMeetsRoute = 2.0f;
    // How near the socket the route's walked part must reach for the cable to count as there.
    constexpr float kRouteEnd = 6.0f;
    const auto nearestOnRoute = [&](Vector3 p, float& distance) {
        size_t best = 0;
        distance = 1e9f;
        for (size_t i = 0; i < route_.size(); ++i) {
            const float d = Vector3::flatDistance(p, route_[i]);
            if (d < distance) {
                distance = d;
                best = i;
            }
        }
        return best;
    };
    const auto appendRoute = [&](size_t from) {
        for (size_t i = from; i < route_.size() && trail_.size() < trail_.capacity(); ++i) {
            trail_.push_back(route_[i]);
        }
    };
    trail_.clear();
    float off = 0.0f;
    const size_t near = nearestOnRoute(at, off);
    if (off < kOnRoute) {
        // Stays true for this target once set: a character that has been near the end and then
        // strays six units or more is sent on to the socket instead of back by way of the
        // transformer. updateTrail clears it for a new target.
        routeWalked_ = routeWalked_ || Vector3::flatDistance(route_[near], targetAt_) < kRouteEnd;
        // Starts one past the nearest point, so the trail does not begin underfoot; at the route's
        // last point no dots are left.
        appendRoute(near + 1);
        return;
    }
    if (routeWalked_) {
        ground_->walkFrom(targetAt_.x, targetAt_.z);
        ground_->trace(at.x, at.z, kTrailSpacing, trail_);
        return;
    }
    // Back toward the transformer until the way meets the route, then out along it.
    const Transformer* hub = transformer.get();
    const Vector3 outlet = hub != nullptr ? hub->transform().position() + kOutlet : at;
    ground_->walkFrom(outlet.x, outlet.z);
    ground_->trace(at.x, at.z, kTrailSpacing, back_);
    for (const Vector3& point : back_) {
        if (trail_.size() >= trail_.capacity()) {
            return;
        }
        float d = 0.0f;
        const size_t meets = nearestOnRoute(point, d);
        if (d < kMeetsRoute) {
            appendRoute(meets);
            return;
        }
        trail_.push_back(point);
    }
    // The way back never came near the route, so all of it follows from the outlet on.
    appendRoute(0);
}

// Sums the flat legs from the character through each dot and on to the target: dots 2 and 4 units
// ahead in a straight line with the target at 5 give 2 + 2 + 1 = 5. Without a trail the answer is
// 0, even when a target is set.
float NightGuide::trailLength() const {
    const engine::SceneObject* character = player.get();
    if (character == nullptr || trail_.empty()) {
        return 0.0f;
    }
    Vector3 at = character->transform().position();
    float length = 0.0f;
    for (const Vector3& point : trail_) {
        length += Vector3::flatDistance(at, point);
        at = point;
    }
    return length + Vector3::flatDistance(at, targetAt_);
}

bool NightGuide::inSight(Vector3 from, Vector3 to) const {
    if (!ground_) {
        return true;
    }
    // Sampled every half unit; the first unit is skipped, since a walker pressed against a
    // wall stands inside the margin the ground keeps around it.
    constexpr float kStep = 0.5f;
    constexpr float kSkip = 1.0f;
    const float length = Vector3::flatDistance(from, to);
    // Points a unit or less apart never enter the loop and count as in sight, which also keeps
    // length from being zero in the division.
    for (float d = kSkip; d < length; d += kStep) {
        const Vector3 p = from + (to - from) * (d / length);
        if (ground_->blocked(p.x, p.z)) {
            return false;
        }
    }
    return true;
}

Vector3 NightGuide::trailAhead(float distance) const {
    const engine::SceneObject* character = player.get();
    if (character == nullptr || target_ == Target::None) {
        return character != nullptr ? character->transform().position() : Vector3{};
    }
    Vector3 self = character->transform().position();
    self.y = 0.0f;
    // The farthest dot within `distance` that the walker could reach in a straight line:
    // aiming further along would cut a corner through what the trail goes round.
    Vector3 at = self;
    // This first answer is returned unchecked if even the first step along the trail is out of
    // sight.
    Vector3 best = trail_.empty() ? targetAt_ : trail_.front();
    float left = distance;
    for (const Vector3& point : trail_) {
        const float step = Vector3::flatDistance(at, point);
        // With 5 units asked for and dots every 2, the first two dots use up 4 and the last unit
        // lands halfway to the third.
        const Vector3 reached =
            step >= left ? at + (point - at) * (left / std::max(step, 1e-4f)) : point;
        if (!inSight(self, reached)) {
            return best;
        }
        best = reached;
        if (step >= left) {
            return best;
        }
        left -= step;
        at = point;
    }
    // The trail ended before the distance was used up, so the target itself comes next if nothing
    // blocks the line to it.
    return inSight(self, targetAt_) ? targetAt_ : best;
}

bool NightGuide::transformerHasOutputs() const {
    const Transformer* hub = transformer.get();
    if (hub == nullptr) {
        return false;
    }
    // Output ends wait as direct children of the transformer until handed out; the template
    // end stays there for good.
    for (const engine::Transform* child : hub->transform().children()) {
        const RopEnd* end = child->sceneObject().component<RopEnd>();
        if (end != nullptr && end != hub->rop.get() && child->sceneObject().activeSelf()) {
            return true;
        }
    }
    return false;
}

void NightGuide::placeMarkers() {
    const engine::Camera* camera = engine::Camera::main();
    const bool marked = target_ != Target::None && camera != nullptr;
    if (engine::SceneObject* marker = beacon.get()) {
        if (marker->activeSelf() != marked) {
            marker->setActive(marked);
        }
        if (marked) {
            marker->transform().setPosition(targetAt_);
        }
    }
    // Wrapping the phase at 1 does not show, because a full turn of the sine brings the ring back
    // to the same size; it swings between 0.75 and 1.25.
    pulse_ = std::fmod(pulse_ + engine::Time::delta() / kPulseSeconds, 1.0f);
    if (engine::Transform* r = ring.get()) {
        const float s = 1.0f + 0.25f * std::sin(pulse_ * 6.2831853f);
        r->setLocalScale({s, 1.0f, s});
    }
    onScreen_ = false;
    bool showArrow = false;
    if (marked) {
        const Vector3 screen = camera->worldToViewportPoint(targetAt_ + Vector3{0, 0.5f, 0});
        const bool inFront = screen.z > 0.0f;
        onScreen_ = inFront && screen.x >= screenMargin && screen.x <= 1.0f - screenMargin &&
                    screen.y >= screenMargin && screen.y <= 1.0f - topClear;
        if (!onScreen_) {
            Vector2 d{screen.x - 0.5f, screen.y - 0.5f};
            // Behind the camera the projection comes out mirrored through the centre, so the
            // offset is turned round.
            if (!inFront) {
                d = Vector2{-d.x, -d.y};
            }
            // Screen pixels, so the heading is true on any aspect.
            d = Vector2{d.x * static_cast<float>(engine::Screen::width()),
                        d.y * static_cast<float>(engine::Screen::height())};
            const float length = std::sqrt(d.x * d.x + d.y * d.y);
            if (length > 1e-3f) {
                arrowDirection_ = Vector2{d.x / length, d.y / length};
                showArrow = true;
            }
        }
    }
    arrowShown_ = showArrow;
    engine::RectTransform* rect = arrow.get();
    if (rect == nullptr) {
        return;
    }
    if (rect->sceneObject().activeSelf() != showArrow) {
        rect->sceneObject().setActive(showArrow);
    }
    if (!showArrow) {
        return;
    }
    // On the rim of an inset screen rectangle, along the heading from the screen's centre.
    const float w = static_cast<float>(engine::Screen::width());
    const float h = static_cast<float>(engine::Screen::height());
    const float halfW = w * (0.5f - screenMargin);
    const float halfH = h * (0.5f - screenMargin);
    const float tx =
        std::abs(arrowDirection_.x) > 1e-4f ? halfW / std::abs(arrowDirection_.x) : 1e9f;
    const float ty =
        std::abs(arrowDirection_.y) > 1e-4f ? halfH / std::abs(arrowDirection_.y) : 1e9f;
    // The nearer side is hit first. On a 1000 by 2000 screen with a margin of 0.1 the half sizes
    // are 400 and 800; a heading of (0.6, 0.8) meets the side at about 667 and the top at 1000, so
    // 667 puts the arrow 400 across and 533 up from the centre.
    const float t = std::min(tx, ty);
    Vector2 point{w * 0.5f + arrowDirection_.x * t, h * 0.5f + arrowDirection_.y * t};
    point.y = std::min(point.y, h * (1.0f - topClear));
    rect->setScreenPosition(point);
    const int heading = GuideArt::headingOf(arrowDirection_.x, arrowDirection_.y);
    if (heading != heading_ && !arrowSprites.empty()) {
        heading_ = heading;
        if (engine::Image* image = arrowImage.get()) {
            image->sprite = arrowSprites[static_cast<size_t>(heading) % arrowSprites.size()];
        }
    }
}

void NightGuide::updateCounters() {
    // Counted from the guide's own lists: the level's goal fills its lists only at its first
    // frame step, which may come after the guide's.
    int lit = 0;
    for (const engine::Ref<Holder>& house : houses_) {
        lit += house && !house->isOpen ? 1 : 0;
    }
    for (const engine::Ref<HolderPump>& pump : pumps_) {
        lit += pump && !pump->isOpen ? 1 : 0;
    }
    const int sockets = static_cast<int>(houses_.size() + pumps_.size());
    if (lit != lit_ || sockets != sockets_) {
        sockets_ = sockets;
        // While lit_ is negative there is no earlier count to compare with, so the first count
        // does not tick; nor does a socket going dark.
        if (lit_ >= 0 && lit > lit_) {
            tick_ = kTickSeconds;
            ++ticks_;
        }
        lit_ = lit;
        counterText_.assign("lit ");
        counterText_ += NumberText::Decimal(lit);
        counterText_ += " / ";
        counterText_ += NumberText::Decimal(sockets_);
        if (engine::Label* label = counter.get()) {
            label->setText(counterText_);
        }
    }
    tick_ = std::max(0.0f, tick_ - engine::Time::delta());
    if (engine::RectTransform* rect = counterRect.get()) {
        const float share = tick_ / kTickSeconds;
        // Half a turn of the sine: size 1 when the tick starts, 1.45 halfway through and 1 again
        // at the end, so the counter does not jump.
        const float s = 1.0f + 0.45f * std::sin(share * 3.1415926f);
        rect->setScale({s, s});
    }
    const TimeController* clock = TimeController::Instance.get();
    engine::Image* bar = nightLeft.get();
    if (clock == nullptr || bar == nullptr) {
        return;
    }
    const auto night =
        TimeController::CalculateTimeDifference(clock->sunsetTime, clock->sunriseTime);
    const auto left =
        TimeController::CalculateTimeDifference(clock->TimeOfDay(), clock->sunriseTime);
    // With 9 hours left of a 12-hour night the bar stands at 0.75. A night of no length gives 0
    // instead of a division by zero, and the clamp below holds other ratios within the bar.
    const double share =
        night.count() > 0 ? static_cast<double>(left.count()) / static_cast<double>(night.count())
                          : 0.0;
    bar->setFillAmount(static_cast<float>(std::clamp(share, 0.0, 1.0)));
}

// A new notice replaces the one showing and gets the full time. Only the text and the time are set
// here; onLateFrame opens and closes the panel, and opens it only at night.
void NightGuide::showNotice(std::string_view text) {
    noticeMessage_.assign(text);
    noticeLeft_ = noticeSeconds;
    if (engine::Label* label = noticeText.get()) {
        label->setText(text);
    }
}

bool NightGuide::noticeShown() const {
    const engine::SceneObject* shown = notice.get();
    return shown != nullptr && shown->activeInHierarchy();
}

}  // namespace scene
