#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Label.h"

namespace scene {

// A reason to come back: at a launch (not at a scene reload) the time since the game was last
// seen pays the station's earnings at half the rate, capped (tuning::kAwayFullHours), and the
// first launch of a calendar day pays a daily reward; both are added to the coins and shown on
// a "Welcome back" card. What it needs to know next time (the minute last seen, the launch it
// paid for, the day last rewarded) is kept in the store with the rest of the progress, and is
// written before the coins are added, so a launch never pays twice. Without a wall clock (the
// headless runs) it does nothing.
class WelcomeBack : public engine::Component {
  public:
    static constexpr const char* kSeenKey = "AwayMinute";
    static constexpr const char* kLaunchKey = "AwayLaunch";
    static constexpr const char* kDayKey = "DailyDay";
    static constexpr const char* kTitle = "Welcome back";

    engine::Ref<engine::SceneObject> card;
    engine::Ref<engine::Label> awayLine;
    engine::Ref<engine::Label> dailyLine;
    // Real seconds the card stays, and how often the minute last seen is written.
    float seconds = 6.0f;
    float saveEvery = 20.0f;

    void onFrame() override;

    // Coins for `awaySeconds` away at an income of `income` per delivery (0 below the least).
    static int64_t awayCoins(int64_t awaySeconds, int32_t income);
    static int64_t dailyCoins(int32_t income);

    bool shown() const;
    const std::string& awayText() const { return away_; }
    const std::string& dailyText() const { return daily_; }

  private:
    void welcome(int64_t now);
    void saveSeen(int64_t now);
    static void addCoins(int64_t coins);

    bool welcomed_ = false;
    float left_ = 0.0f;
    float sinceSave_ = 0.0f;
    std::string away_;
    std::string daily_;
};

}  // namespace scene
