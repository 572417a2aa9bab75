#include "play/AutoPlayer.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string_view>
#include <vector>

#include "engine/core/Shown.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/common/NumberText.h"
#include "game/flow/CheckConnection.h"
#include "game/flow/GameOverCanvas.h"
#include "game/flow/HomeCanvas.h"
#include "game/flow/LevelManager.h"
#include "game/flow/SuccessCanvas.h"
#include "game/flow/UiManager.h"
#include "game/grid/Battery.h"
#include "game/grid/Holder.h"
#include "game/grid/HolderPump.h"
#include "game/grid/PlayerController.h"
#include "game/grid/RopEnd.h"
#include "game/grid/RopManager.h"
#include "game/grid/Transformer.h"
#include "game/grid/WireHandle.h"
#include "game/station/TimeController.h"
#include "game/station/UnlockButton.h"
#include "game/station/UnlockManager.h"
#include "game/station/Unlocker.h"
#include "scene/behaviours/LevelGoal.h"
#include "scene/behaviours/NightGuide.h"
#include "scene/behaviours/PayZoneLook.h"
#include "scene/behaviours/SceneGround.h"
#include "scene/levels/WalkGrid.h"
#include "scene/tuning/Tuning.h"

namespace scene {

namespace {

using engine::Vector2;
using engine::Vector3;

// Where the thumb rests on the joystick's area, and how far it pushes (past the base's
// radius, so the stick reads full length).
constexpr Vector2 kStickCentre{360.0f, 450.0f};
constexpr float kStickPush = 150.0f;
constexpr float kStickNudge = 70.0f;
// Where a tap that only speeds up the clock lands: the open sky above the joystick area.
constexpr Vector2 kSkyTap{360.0f, 1100.0f};
constexpr int kTapEveryFrames = 12;
constexpr int kButtonCooldownFrames = 4;
// A goal not reached in this many frames is given up (the stick is lifted and picked anew).
constexpr uint64_t kGoalPatienceFrames = 60 * 12;
constexpr uint64_t kBatterySkipFrames = 60 * 8;
// Closer than this the player walks straight at its target; farther it follows the way
// around what stands solid.
constexpr float kDirectWalkDistance = 3.0f;
// Closer to a pay zone's middle than this stands on its pad.
constexpr float kOnPad = 0.6f;
// How far along the guide's trail the cautious player looks for where to head: a few steps,
// and what it walks in its reaction time (it sees where it was, not where it is).
constexpr float kTrailLookAhead = 2.5f;
// Closer to the mark than this counts as there: a mark at a solid's middle (the transformer)
// is as near as the walker gets.
constexpr float kAtMark = 5.0f;
// The softest push on the way in to a goal, a share of the full push.
constexpr float kSlowestPush = 0.35f;

using engine::shown;

engine::Button* buttonNamed(engine::Scene& scene, std::string_view name) {
    engine::SceneObject* object = scene.find(name);
    return object != nullptr ? object->component<engine::Button>() : nullptr;
}

// The centre of the trigger the character must walk into.
Vector3 triggerCentre(const engine::SceneObject& object) {
    const engine::Collider* trigger = object.component<engine::Collider>();
    return trigger != nullptr ? trigger->bounds().center : object.transform().position();
}

}  // namespace

AutoPlayer::AutoPlayer(engine::ScriptedInput& input, uint64_t seed, Policy policy)
    : input_(input),
      random_(seed),
      policy_(policy),
      spending_(policy == Policy::UnlocksOnly ? SpendingPolicy::Kind::UnlocksOnly
                                              : SpendingPolicy::Kind::Sensible) {}

AutoPlayer::~AutoPlayer() = default;

int AutoPlayer::unlockDay(int slots) const {
    if (slots < 1 || slots > static_cast<int>(unlockDay_.size())) {
        return 0;
    }
    return unlockDay_[static_cast<size_t>(slots - 1)];
}

void AutoPlayer::beforeFrame(engine::Scene& scene) {
    ++frame_;
    observe(scene);
    if (frame_ < busyUntil_) {
        return;
    }
    if (handleScreens(scene)) {
        return;
    }
    const TimeController* clock = TimeController::Instance.get();
    if (!UiManager::IsPlaying() || clock == nullptr) {
        releaseStick();
        return;
    }
    if (clock->IsDay()) {
        playDay(scene);
    } else {
        playNight(scene);
    }
}

void AutoPlayer::observe(engine::Scene& scene) {
    TimeController* clock = TimeController::Instance.get();
    // Every reload makes a new flow manager; the old one reads as gone.
    const bool newScene = ui_.get() != UiManager::Instance.get();
    if (newScene && seenScene_) {
        // A reload starts the clock at the morning again: the day in progress ends here.
        ++days_;
        pacing_.endDay(days_, sawWin_, today_.level, today_.lit, today_.sockets);
        lastDay_ = today_;
        litTotal_ += litThisScene_;
        litThisScene_ = 0;
        sawWin_ = false;
        stickDown_ = false;
        goal_ = Goal::None;
        // The new clock starts in the morning; its first reading is not a sunrise.
        wasDay_ = -1;
    }
    seenScene_ = true;
    ui_ = UiManager::Instance;
    if (clock != nullptr) {
        const int day = clock->IsDay() ? 1 : 0;
        if (!newScene && wasDay_ == 0 && day == 1) {
            ++days_;
            pacing_.endDay(days_, false, today_.level, today_.lit, today_.sockets);
            lastDay_ = today_;
        }
        wasDay_ = day;
    }
    UiManager* ui = UiManager::Instance.get();
    if (ui != nullptr && ui->StateOfGame() == GameState::Win && !sawWin_) {
        sawWin_ = true;
        ++levelsWon_;
    }
    pacing_.frame(scene);
    today_.coins = UiManager::TotalCoins();
    today_.level = LevelManager::LevelDisplay();
    if (const UnlockManager* station = UnlockManager::Instance.get()) {
        today_.income = station->MoneyValue;
        today_.voltage = station->VoltageValue;
        minVoltage_ = std::min(minVoltage_, station->VoltageValue);
        today_.panels[0] = static_cast<int>(station->UnlockedSoler.size());
        today_.panels[1] = static_cast<int>(station->UnlockedSoler_Lv2.size());
        today_.panels[2] = static_cast<int>(station->UnlockedSoler_Lv3.size());
        today_.panels[3] = static_cast<int>(station->UnlockedSoler_Lv4.size());
        today_.panels[4] = static_cast<int>(station->UnlockedSoler_Lv5.size());
        int unlocked = 0;
        for (const engine::Ref<Unlocker>& slot : station->AvilableSlots) {
            unlocked += (slot && slot->isUnlock) ? 1 : 0;
        }
        for (int n = 1; n <= unlocked && n <= static_cast<int>(unlockDay_.size()); ++n) {
            if (unlockDay_[static_cast<size_t>(n - 1)] == 0) {
                unlockDay_[static_cast<size_t>(n - 1)] = days_ + 1;
            }
        }
    }
    if (const RopManager* ropes = RopManager::Instance.get()) {
        today_.allowance = ropes->ropLengthCurrent;
        litThisScene_ = ropes->houseLighted;
    }
    if (newScene || !levelGoal_) {
        // One search a scene: the level's goal lives as long as the scene.
        levelGoal_ = scene.firstComponent<LevelGoal>();
    }
    if (const LevelGoal* goal = levelGoal_.get()) {
        today_.lit = goal->litCount();
        today_.sockets = goal->socketCount();
    }
}

bool AutoPlayer::handleScreens(engine::Scene& scene) {
    UiManager* ui = UiManager::Instance.get();
    if (ui == nullptr) {
        return true;
    }
    if (dialogScene_.get() != ui) {
        // The internet gate holds the dialog, hidden or shown: one search a scene.
        dialogScene_ = UiManager::Instance;
        const CheckConnection* gate = scene.firstComponent<CheckConnection>();
        dialog_ = gate != nullptr ? gate->NoInternetDialog : engine::Ref<engine::SceneObject>();
    }
    if (shown(dialog_.get())) {
        releaseStick();
        tapButton(buttonNamed(scene, "ConnectionRetry"));
        busyUntil_ = frame_ + 60;
        return true;
    }
    const HomeCanvas* home = ui->allCanvas.home.get();
    if (home != nullptr && shown(&home->sceneObject())) {
        // The cover holds taps off for a second after the screen appears.
        if (!shown(home->blockingImg.get())) {
            tapButton(buttonNamed(scene, "PlayButton"));
            busyUntil_ = frame_ + 30;
        }
        return true;
    }
    const SuccessCanvas* success = ui->allCanvas.success.get();
    if (success != nullptr && shown(&success->sceneObject())) {
        releaseStick();
        tapButton(buttonNamed(scene, "ContinueButton"));
        busyUntil_ = frame_ + 60;
        return true;
    }
    const GameOverCanvas* over = ui->allCanvas.gameOver.get();
    if (over != nullptr && shown(&over->sceneObject())) {
        releaseStick();
        tapButton(buttonNamed(scene, "RetryButton"));
        busyUntil_ = frame_ + 60;
        return true;
    }
    return false;
}

void AutoPlayer::playDay(engine::Scene& scene) {
    releaseStick();
    goal_ = Goal::None;
    sights_.fill(Sight{});
    if (const char* name = SpendingPolicy::choose(spending_, UiManager::TotalCoins())) {
        if (tapButton(buttonNamed(scene, name))) {
            ++purchases_;
            pacing_.purchased(scene, name);
            busyUntil_ = frame_ + kButtonCooldownFrames;
            return;
        }
    }
    if (frame_ % kTapEveryFrames == 0) {
        const float jitter = random_.range(-40.0f, 40.0f);
        tapScreen({kSkyTap.x + jitter, kSkyTap.y});
    }
}

void AutoPlayer::playNight(engine::Scene& scene) {
    if (policy_ == Policy::Cautious) {
        playNightCautious(scene);
        return;
    }
    listScene(scene);
    const engine::SceneObject* player = character(scene);
    if (player == nullptr) {
        releaseStick();
        return;
    }
    const Vector3 at = player->transform().position();
    Vector3 target;
    if (!chooseTarget(scene, at, target)) {
        releaseStick();
        return;
    }
    if (frame_ - goalSince_ > kGoalPatienceFrames) {
        // Stuck against something: lift the thumb and think again.
        if (goal_ == Goal::Battery) {
            skipBatteryUntil_ = frame_ + kBatterySkipFrames;
        }
        goal_ = Goal::None;
        releaseStick();
        busyUntil_ = frame_ + 10;
        return;
    }
    if (goal_ == Goal::PayZone && Vector3::flatDistance(at, target) < kOnPad) {
        // On the pad: stand still while the ring fills and the zone takes its price.
        releaseStick();
        return;
    }
    steerTo(at, wayTo(scene, at, target));
}

void AutoPlayer::listScene(engine::Scene& scene) {
    if (listedScene_.get() == UiManager::Instance.get()) {
        return;
    }
    // The night's targets stand for the whole scene: one search a scene (a search of every
    // object each frame would cost more than the game's own frame).
    listedScene_ = UiManager::Instance;
    zones_.clear();
    scene.allComponents(zones_);
    houses_.clear();
    scene.allComponents(houses_);
    pumps_.clear();
    scene.allComponents(pumps_);
    batteries_.clear();
    scene.allComponents(batteries_);
    transformer_ = scene.firstComponent<Transformer>();
    player_.reset();
}

const engine::SceneObject* AutoPlayer::character(engine::Scene& scene) {
    if (!shown(player_.get())) {
        player_ = scene.findWithTag("Player");
    }
    return player_.get();
}

Vector3 AutoPlayer::wayTo(engine::Scene& scene, Vector3 at, Vector3 target) {
    if (Vector3::flatDistance(at, target) < kDirectWalkDistance) {
        return target;
    }
    if (walkScene_.get() != UiManager::Instance.get()) {
        // A new scene: map what stands solid on the ground (not the character itself).
        walkScene_ = UiManager::Instance;
        walk_ = std::make_unique<WalkGrid>();
        std::vector<engine::Collider*> colliders;
        SceneGround::map(scene, *walk_, colliders);
        walkTarget_ = {1e9f, 0, 1e9f};
    }
    if (Vector3::flatDistance(walkTarget_, target) > 1.0f) {
        walk_->walkFrom(target.x, target.z);
        walkTarget_ = target;
    }
    Vector3 next;
    return walk_->stepToward(at.x, at.z, next) ? next : target;
}

AutoPlayer::Sight AutoPlayer::look(engine::Scene& scene) const {
    Sight sight;
    const engine::SceneObject* player = scene.findWithTag("Player");
    const NightGuide* guide = NightGuide::Instance.get();
    if (player == nullptr || guide == nullptr) {
        return sight;
    }
    sight.valid = true;
    sight.self = player->transform().position();
    sight.kind = static_cast<int>(guide->target());
    sight.marked = guide->targetOnScreen();
    if (sight.marked) {
        sight.mark = guide->targetPosition();
    }
    sight.arrow = guide->arrowShown();
    sight.heading = guide->arrowDirection();
    sight.trail = !guide->trail().empty();
    if (sight.trail) {
        const PlayerController* walker = player->component<PlayerController>();
        const float speed = walker != nullptr ? walker->PlayerSpeed : tuning::kPlayerSpeed;
        sight.speed = speed;
        sight.trailLeft = guide->trailLength();
        sight.ahead = guide->trailAhead(kTrailLookAhead + speed * kReactionFrames / 60.0f);
    }
    return sight;
}

void AutoPlayer::playNightCautious(engine::Scene& scene) {
    sights_[sightIndex_] = look(scene);
    sightIndex_ = (sightIndex_ + 1) % sights_.size();
    // The oldest sight in the ring: what it saw a reaction time ago.
    const Sight& seen = sights_[sightIndex_];
    if (!seen.valid) {
        releaseStick();
        return;
    }
    if (frame_ < backOffUntil_) {
        steerAlong(backOff_.x, backOff_.y);
        return;
    }
    const bool nearMark =
        seen.marked && Vector3::flatDistance(seen.mark, seen.self) < kTrailLookAhead * 2.0f;
    if (seen.trail && !nearMark) {
        // Along the dots on the ground, the way a person follows a drawn path.
        atMarkFrames_ = 0;
        walkSpeed_ = seen.speed;
        // The dot aimed at is the farthest one in a straight line: near a bend it is near, and
        // the walk slows for the turn as it does for the goal.
        const float aimed = Vector3::flatDistance(seen.ahead, seen.self) + kTrailLookAhead;
        steerAlong(seen.ahead.x - seen.self.x, seen.ahead.z - seen.self.z,
                   std::min(seen.trailLeft, aimed));
        return;
    }
    if (seen.marked) {
        const float dx = seen.mark.x - seen.self.x;
        const float dz = seen.mark.z - seen.self.z;
        // At the mark (or pressed against what it marks) and nothing happens: the exchange
        // wants a fresh walk-in.
        atMarkFrames_ = dx * dx + dz * dz < kAtMark * kAtMark ? atMarkFrames_ + 1 : 0;
        if (atMarkFrames_ > kReactionFrames * 2) {
            atMarkFrames_ = 0;
            const float length = std::max(std::sqrt(dx * dx + dz * dz), 0.01f);
            backOff_ = {-dx / length, -dz / length};
            backOffUntil_ = frame_ + kReactionFrames * 2;
            steerAlong(backOff_.x, backOff_.y);
            return;
        }
        walkSpeed_ = seen.speed;
        steerAlong(dx, dz, std::sqrt(dx * dx + dz * dz));
        return;
    }
    atMarkFrames_ = 0;
    if (seen.arrow) {
        // The night camera never turns: the screen's up is the world's +z.
        steerAlong(seen.heading.x, seen.heading.y);
        return;
    }
    releaseStick();
}

void AutoPlayer::steerAlong(float dx, float dz, float toGoal) {
    const float length = std::sqrt(dx * dx + dz * dz);
    if (length < 1e-4f) {
        releaseStick();
        return;
    }
    float push = length < 3.5f ? kStickNudge : kStickPush;
    if (toGoal >= 0.0f) {
        // Slowing down on the way in, the way a person does who sees the goal come near: at
        // full speed the reaction time carries the walker past it, round and round.
        const float lag = walkSpeed_ * static_cast<float>(kReactionFrames) / 60.0f + 2.0f;
        push = kStickPush * std::clamp(toGoal / lag, kSlowestPush, 1.0f);
    }
    const Vector2 point{kStickCentre.x + dx / length * push, kStickCentre.y + dz / length * push};
    holdStickAt(point);
}

const UnlockButton* AutoPlayer::zoneToBuy() const {
    // A gate through the hedge shortens every walk to the sockets behind it; it is worth its
    // price whenever the coins cover it.
    for (const UnlockButton* zone : zones_) {
        const engine::SceneObject* gate = zone->disableObject.get();
        const engine::Collider* trigger = zone->sceneObject().component<engine::Collider>();
        const bool solid = gate != nullptr && shown(gate) &&
                           gate->component<engine::Collider>() != nullptr &&
                           !gate->component<engine::Collider>()->isTrigger;
        const auto* look = zone->sceneObject().component<PayZoneLook>();
        if (solid && zone->unlockPrice > 0 && look != nullptr && trigger != nullptr &&
            UiManager::TotalCoins() >= look->price) {
            return zone;
        }
    }
    return nullptr;
}

bool AutoPlayer::chooseTarget(engine::Scene& scene, Vector3 at, Vector3& target) {
    const engine::SceneObject* player = character(scene);
    const WireHandle* wire = player != nullptr ? player->component<WireHandle>() : nullptr;
    const Transformer* transformer = transformer_.get();
    if (wire == nullptr || transformer == nullptr) {
        return false;
    }
    const Vector3 hub = triggerCentre(transformer->sceneObject());
    const bool fed = shown(transformer->partSpark01.get());
    const bool inHub = Vector3::flatDistance(at, hub) < tuning::kTransformerTriggerRadius + 0.6f;
    Goal next = Goal::None;
    const UnlockButton* zone =
        policy_ == Policy::Everything && !wire->ropEnd ? zoneToBuy() : nullptr;
    if (zone != nullptr) {
        next = Goal::PayZone;
        target = zone->transform().position();
    } else if (wire->ropEnd && wire->fromBattery) {
        next = Goal::Transformer;
        target = hub;
    } else if (wire->ropEnd) {
        // The nearest open socket, house or pump.
        float best = 1e9f;
        for (const Holder* house : houses_) {
            const Vector3 c = triggerCentre(house->sceneObject());
            if (house->isOpen && Vector3::flatDistance(at, c) < best) {
                best = Vector3::flatDistance(at, c);
                target = c;
            }
        }
        for (const HolderPump* pump : pumps_) {
            const Vector3 c = triggerCentre(pump->sceneObject());
            if (pump->isOpen && Vector3::flatDistance(at, c) < best) {
                best = Vector3::flatDistance(at, c);
                target = c;
            }
        }
        if (best > 1e8f) {
            return false;
        }
        next = Goal::Socket;
    } else if (fed) {
        const LevelGoal* level = levelGoal_.get();
        if (level != nullptr && level->litCount() >= level->socketCount()) {
            return false;
        }
        // The transformer hands out a cable on entry only: step out first when inside.
        next = inHub ? Goal::LeaveTransformer : Goal::Transformer;
        target = inHub ? hub + Vector3{0, 0, -6.0f} : hub;
        if (goal_ == Goal::LeaveTransformer && Vector3::flatDistance(at, hub) < 5.0f) {
            next = Goal::LeaveTransformer;
            target = hub + Vector3{0, 0, -6.0f};
        }
    } else {
        if (frame_ < skipBatteryUntil_) {
            return false;
        }
        float best = 1e9f;
        for (const Battery* battery : batteries_) {
            // A charged battery that still holds its cable end.
            const RopEnd* end = battery->sceneObject().componentInChildren<RopEnd>();
            const Vector3 c = triggerCentre(battery->sceneObject());
            if (battery->Electicity > 0.0f && end != nullptr &&
                Vector3::flatDistance(at, c) < best) {
                best = Vector3::flatDistance(at, c);
                target = c + Vector3{0, 0, 1.5f};
            }
        }
        if (best > 1e8f) {
            return false;
        }
        next = Goal::Battery;
    }
    if (next != goal_) {
        goal_ = next;
        goalSince_ = frame_;
    }
    return true;
}

void AutoPlayer::steerTo(Vector3 from, Vector3 to) {
    const float dx = to.x - from.x;
    const float dz = to.z - from.z;
    const float distance = std::sqrt(dx * dx + dz * dz);
    const engine::Camera* camera = engine::Camera::main();
    const float yaw = camera != nullptr ? camera->transform().eulerAngles().y : 0.0f;
    const float heading = std::atan2(dx, dz) * 180.0f / std::numbers::pi_v<float>;
    const float stick = (heading - yaw) * std::numbers::pi_v<float> / 180.0f;
    const float push = distance < 3.5f ? kStickNudge : kStickPush;
    const Vector2 point{kStickCentre.x + std::sin(stick) * push,
                        kStickCentre.y + std::cos(stick) * push};
    holdStickAt(point);
}

void AutoPlayer::holdStickAt(Vector2 point) {
    // A new press lands on the stick's centre; the thumb moves out on the frames after.
    if (!stickDown_) {
        input_.pressMouse(kStickCentre);
        stickDown_ = true;
        stickAt_ = kStickCentre;
        return;
    }
    if (std::abs(point.x - stickAt_.x) + std::abs(point.y - stickAt_.y) > 0.5f) {
        input_.moveMouse(point);
        stickAt_ = point;
    }
}

void AutoPlayer::releaseStick() {
    if (!stickDown_) {
        return;
    }
    input_.releaseMouse(stickAt_);
    stickDown_ = false;
    busyUntil_ = frame_ + 2;
}

bool AutoPlayer::tapButton(engine::Button* button) {
    if (button == nullptr || !button->interactable || !button->isActiveAndEnabled()) {
        return false;
    }
    const auto* rect = button->sceneObject().component<engine::RectTransform>();
    if (rect == nullptr) {
        return false;
    }
    tapScreen(rect->screenRect().center());
    return true;
}

void AutoPlayer::tapScreen(Vector2 at) {
    input_.clickMouse(at);
    busyUntil_ = std::max(busyUntil_, frame_ + 3);
}

std::string AutoPlayer::dayLine(int day) const {
    const DayReport& r = lastDay_;
    std::string line = "day " + NumberText::Decimal(day) + ": coins " +
                       NumberText::Decimal(r.coins) + ", income " + NumberText::Decimal(r.income) +
                       "/s, voltage " + NumberText::Decimal(r.voltage) + ", panels";
    bool any = false;
    for (int level = 0; level < 5; ++level) {
        if (r.panels[level] > 0) {
            line +=
                " L" + NumberText::Decimal(level + 1) + " " + NumberText::Decimal(r.panels[level]);
            any = true;
        }
    }
    if (!any) {
        line += " none";
    }
    line += ", houses lit " + NumberText::Decimal(r.lit) + "/" + NumberText::Decimal(r.sockets) +
            ", allowance " + NumberText::Decimal(r.allowance);
    const PacingLog::Day& p = pacing_.lastDay();
    line += ", purchases " + NumberText::Decimal(p.purchases) + ", earned " +
            std::to_string(p.earned) + ", nights on level " + NumberText::Decimal(p.nights) +
            ", coins idle " + std::to_string(p.idle);
    return line;
}

}  // namespace scene
