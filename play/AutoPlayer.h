#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/input/ScriptedInput.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "play/PacingLog.h"
#include "play/SpendingPolicy.h"
#include "scene/tuning/Tuning.h"

class Battery;
namespace scene {
class LevelGoal;
class WalkGrid;
}  // namespace scene
class Holder;
class HolderPump;
class TimeController;
class Transformer;
class UiManager;
class UnlockButton;

namespace engine {
class Button;
}

namespace scene {

// A scripted player that uses only what a person uses: taps on the screen and on buttons,
// and the joystick's press, drag and release, all through ScriptedInput. It looks at the game
// the way a player looks at the screen (which screen shows, which buttons are lit, where the
// character, batteries, transformer and houses stand) and decides one frame ahead:
//  - on the home and success screens it taps the play and continue buttons;
//  - by day it buys by its spending policy (SpendingPolicy) and otherwise taps the screen to
//    speed up the clock;
//  - by night it walks to a charged battery, carries its cable to the transformer, then
//    takes the transformer's cables one at a time to the nearest open house or pump.
// It also keeps the figures of each game day for the autoplay's report.
class AutoPlayer {
  public:
    // The figures shown at the end of a game day.
    struct DayReport {
        int32_t coins = 0;
        int32_t income = 0;
        int32_t voltage = 0;
        int panels[5] = {};
        int lit = 0;
        int sockets = 0;
        int allowance = 0;
        int level = 0;
    };

    // How it plays: the whole game, spending sensibly by day (SpendingPolicy::Kind::Sensible),
    // or buying panels only (the plainest way to grow the station). The
    // cautious player buys like the first but plays the night like a person new to it: it
    // reacts 0.4 s late and walks only toward what the screen shows, the marked target
    // while it is in view and the edge arrow's heading while it is not.
    enum class Policy { Everything, UnlocksOnly, Cautious };

    // The cautious player's reaction time, in frames at 60 per second.
    static constexpr int kReactionFrames = 24;

    AutoPlayer(engine::ScriptedInput& input, uint64_t seed, Policy policy = Policy::Everything);
    ~AutoPlayer();

    // Call before each frame (the runner's input feeder).
    void beforeFrame(engine::Scene& scene);

    // How it spends by day (the policy sets a default: panels only, or sensibly).
    void setSpending(SpendingPolicy::Kind kind) { spending_ = kind; }
    // The economy's pacing as it played it.
    const PacingLog& pacing() const { return pacing_; }

    // Game days finished so far: night turned to day, or a reload started a new one.
    int daysFinished() const { return days_; }
    // The figures of the day finished last.
    const DayReport& lastDay() const { return lastDay_; }
    // "day 3: coins 12450, income 300/s, voltage 35, panels L1 2 L2 1, houses lit 4/7,
    // allowance 20"
    std::string dayLine(int day) const;
    int housesLitTotal() const { return litTotal_ + litThisScene_; }
    int levelsWon() const { return levelsWon_; }
    int purchases() const { return purchases_; }
    // The game day (1 = the first) in which `slots` solar slots were first unlocked at once,
    // or 0 if not yet; `slots` from 1 to the station's slot count.
    int unlockDay(int slots) const;
    // The lowest voltage figure the station showed while playing.
    int32_t minVoltage() const { return minVoltage_; }

  private:
    enum class Goal { None, Battery, Transformer, Socket, LeaveTransformer, PayZone };

    void observe(engine::Scene& scene);
    bool handleScreens(engine::Scene& scene);
    void playDay(engine::Scene& scene);
    void playNight(engine::Scene& scene);
    bool tapButton(engine::Button* button);
    void tapScreen(engine::Vector2 at);
    void steerTo(engine::Vector3 from, engine::Vector3 to);
    // The next point on a walk from `at` to `target` around what stands solid.
    engine::Vector3 wayTo(engine::Scene& scene, engine::Vector3 at, engine::Vector3 target);
    void releaseStick();
    bool chooseTarget(engine::Scene& scene, engine::Vector3 at, engine::Vector3& target);
    // A pay zone worth its price tonight (a gate that opens a way, affordable), or null.
    const UnlockButton* zoneToBuy() const;
    // Lists the night's targets of a new scene (once a scene).
    void listScene(engine::Scene& scene);
    // The character while it is shown, or null.
    const engine::SceneObject* character(engine::Scene& scene);
    // What the cautious player sees on one frame: its character, and the guide's mark (the
    // target's place while it is on screen) or the edge arrow's heading.
    struct Sight {
        bool valid = false;
        bool marked = false;
        bool arrow = false;
        // The guide's trail on the ground is drawn, and the point on it a few steps ahead.
        bool trail = false;
        engine::Vector3 ahead;
        float trailLeft = 0.0f;
        // How fast the character walks (a person sees it).
        float speed = 0.0f;
        engine::Vector3 self;
        engine::Vector3 mark;
        engine::Vector2 heading;
        int kind = 0;
    };
    void playNightCautious(engine::Scene& scene);
    Sight look(engine::Scene& scene) const;
    // `toGoal`: how far the goal is (the trail's end or the mark), so the walk slows in time;
    // negative when none is in sight.
    void steerAlong(float dx, float dz, float toGoal = -1.0f);
    // Presses the stick, or moves the held thumb to point (screen pixels).
    void holdStickAt(engine::Vector2 point);

    engine::ScriptedInput& input_;
    engine::Random random_;
    Policy policy_;
    SpendingPolicy::Kind spending_;
    PacingLog pacing_;
    uint64_t frame_ = 0;
    uint64_t busyUntil_ = 0;
    // The flow manager seen last frame (a new one means a reload), and day or night then.
    engine::Ref<UiManager> ui_;
    bool seenScene_ = false;
    int wasDay_ = -1;
    int days_ = 0;
    DayReport today_;
    DayReport lastDay_;
    int litTotal_ = 0;
    int litThisScene_ = 0;
    int levelsWon_ = 0;
    bool sawWin_ = false;
    int purchases_ = 0;
    std::array<int, tuning::kSlotCount> unlockDay_{};
    int32_t minVoltage_ = tuning::kBaseVoltage;
    // The joystick: held, where the press began, the last drag point.
    bool stickDown_ = false;
    engine::Vector2 stickAt_;
    Goal goal_ = Goal::None;
    uint64_t goalSince_ = 0;
    // A battery that gave nothing when visited, skipped for a while.
    uint64_t skipBatteryUntil_ = 0;
    // The cautious player's last sights, a ring of kReactionFrames; it acts on the oldest.
    std::array<Sight, kReactionFrames> sights_{};
    size_t sightIndex_ = 0;
    // Frames spent right at the same mark, and until when it backs off to walk in again.
    int atMarkFrames_ = 0;
    uint64_t backOffUntil_ = 0;
    float walkSpeed_ = tuning::kPlayerSpeed;
    engine::Vector2 backOff_;
    // The night's targets of the scene listed last (listScene), kept so that a warm frame
    // stays off the heap; the character and the offline dialog found in it.
    engine::Ref<UiManager> listedScene_;
    engine::Ref<Transformer> transformer_;
    engine::Ref<engine::SceneObject> player_;
    engine::Ref<UiManager> dialogScene_;
    engine::Ref<engine::SceneObject> dialog_;
    std::vector<Holder*> houses_;
    std::vector<HolderPump*> pumps_;
    std::vector<Battery*> batteries_;
    std::vector<UnlockButton*> zones_;
    // The ground of the scene it walks in (built once per scene) and the target it was last
    // walked toward.
    engine::Ref<UiManager> walkScene_;
    engine::Ref<LevelGoal> levelGoal_;
    std::unique_ptr<WalkGrid> walk_;
    engine::Vector3 walkTarget_;
};

}  // namespace scene
