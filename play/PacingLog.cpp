/*
 * Turns the frames, purchases and day ends of a scripted run into pacing figures, which two
 * summaries print. frame() samples the coins and the shop into today_, purchased() counts a tap
 * and may start following a merge, and endDay() folds today_ into the run's totals, keeps it as
 * last_ and starts a fresh one. They share the coin count, the play clock and the merge state, so
 * frame() has to keep running between the other two calls.
 */
#include "play/PacingLog.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "engine/core/Scene.h"
#include "game/common/NumberText.h"
#include "game/flow/UiManager.h"
#include "game/grid/blendMovers.h"
#include "game/station/TimeController.h"
#include "game/station/UnlockManager.h"
#include "play/SpendingPolicy.h"

namespace scene {

namespace {

// Play time is counted in frames, not measured: 126 playing frames make 2.1 s at any real frame
// rate.
constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr int kMergeStartFrames = 30;

}  // namespace

int PacingLog::activeMovers(engine::Scene& scene) {
    std::vector<blendMovers*> movers;
    scene.allComponents(movers);
    return static_cast<int>(movers.size());
}

void PacingLog::frame(engine::Scene& scene) {
    const int32_t coins = UiManager::TotalCoins();
    // coins_ starts at -1, so the first reading is only a baseline. After that only rises count:
    // 100 to 130 earns 30, while a fall to 80 is spending and earns nothing.
    if (coins_ >= 0 && coins > coins_) {
        today_.earned += coins - coins_;
    }
    // Stored before the playing check, so coins that arrive outside play still count as earned.
    coins_ = coins;
    if (!UiManager::IsPlaying()) {
        return;
    }
    playSeconds_ += kFrameSeconds;
    const SpendingPolicy::Offers offers = SpendingPolicy::offers();
    const TimeController* clock = TimeController::Instance.get();
    // daylight and affordable latch until endDay() starts a new Day, while the cheapest price and
    // the coins are overwritten on each playing frame.
    today_.daylight = today_.daylight || (clock != nullptr && clock->IsDay());
    if (clock != nullptr && clock->IsDay() && !today_.affordable) {
        const int32_t cheapest = SpendingPolicy::cheapest(offers);
        // A cheapest price of -1 means no useful offer, which must not pass as affordable.
        today_.affordable = cheapest >= 0 && cheapest <= coins;
    }
    today_.cheapest = SpendingPolicy::cheapest(offers);
    today_.coins = coins;
    // Kept up while playing, so the day's end (perhaps on the next scene's first frame, before
    // its panel has started) reads the last one the day showed.
    today_.idle =
        std::max<int64_t>(0, static_cast<int64_t>(coins) - SpendingPolicy::nextTwoCost(offers));
    const UnlockManager* station = UnlockManager::Instance.get();
    // Follows one merge from tap to finish: Tapped waits for the station's isMerge to rise, Moving
    // waits for it to fall or for the station to go.
    if (merge_ == Merge::Tapped) {
        // The tap lands on the next frame; a refused one is given up after a while.
        if (station != nullptr && station->isMerge) {
            merge_ = Merge::Moving;
        } else if (++mergeWait_ > kMergeStartFrames) {
            merge_ = Merge::None;
        }
    } else if (merge_ == Merge::Moving && (station == nullptr || !station->isMerge)) {
        merge_ = Merge::None;
        // Only the first merge that ends with more movers than before is kept, under the day it
        // was tapped: 4 movers before and 5 after, tapped on day 3, gives 3.
        if (payingMergeDay_ == 0 && activeMovers(scene) > moversBeforeMerge_) {
            payingMergeDay_ = mergeDay_;
        }
    }
}

void PacingLog::purchased(engine::Scene& scene, std::string_view button) {
    ++today_.purchases;
    const bool merge = button == "MergeButton";
    bought_.merges += merge ? 1 : 0;
    bought_.panels += button == "UnlockButton" ? 1 : 0;
    bought_.income += button == "IncomeButton" ? 1 : 0;
    bought_.battery += button == "BatteryButton" ? 1 : 0;
    if (firstPurchase_ < 0.0) {
        firstPurchase_ = playSeconds_;
    }
    // A merge tapped while another is being followed is still counted above, but leaves the first
    // one's baseline and day alone.
    if (merge && merge_ == Merge::None) {
        merge_ = Merge::Tapped;
        mergeWait_ = 0;
        moversBeforeMerge_ = activeMovers(scene);
        mergeDay_ = currentDay_;
    }
}

void PacingLog::endDay(int day, bool won, int level, int lit, int sockets) {
    // Every game day ends with its night. A day after an unfinished night is a stuck day; a
    // level's first day is a normal one.
    if (nightsOnLevel_ > 0) {
        stuckEarned_ += static_cast<double>(today_.earned);
        ++stuckDays_;
    } else {
        normalEarned_ += static_cast<double>(today_.earned);
        ++normalDays_;
    }
    ++nightsOnLevel_;
    today_.nights = nightsOnLevel_;
    int& most = level <= 10 ? mostNightsEarly_ : mostNightsLate_;
    most = std::max(most, nightsOnLevel_);
    if (won) {
        ++wins_;
        firstNightWins_ += nightsOnLevel_ == 1 ? 1 : 0;
    }
    // A win on level 4 reaches 5, a loss there stays at 4, and the maximum keeps the figure from
    // falling.
    levelReached_ = std::max(levelReached_, won ? level + 1 : level);
    levelAfter_.push_back(levelReached_);
    if (!won && lit < sockets && firstUnfinishedLevel_ == 0) {
        firstUnfinishedLevel_ = level;
    }
    if (won) {
        // Reset only now, because the night count, the maximum and the first-night wins above all
        // read it.
        nightsOnLevel_ = 0;
    }
    // One day without idle coins breaks the run; the longest run is kept apart.
    idleRun_ = today_.idle > 0 ? idleRun_ + 1 : 0;
    longestIdleRun_ = std::max(longestIdleRun_, idleRun_);
    // A scene that ends before any daylight play (a night retried at once) offers nothing to
    // buy: it counts as a day, but not against the shop.
    affordableDays_ += today_.affordable || !today_.daylight ? 1 : 0;
    last_ = today_;
    today_ = Day{};
    // Merges tapped from here on are credited to the next day.
    currentDay_ = day + 1;
}

std::string PacingLog::summary(int days, int allSlotsDay) const {
    char line[256];
    std::snprintf(line, sizeof line,
                  "first purchase %.1f s, purchase affordable %d/%d days, all 8 slots day %d, "
                  "paying merge day %d, longest idle run %d days, first unfinished night level %d",
                  firstPurchase_, affordableDays_, days, allSlotsDay, payingMergeDay_,
                  longestIdleRun_, firstUnfinishedLevel_);
    return line;
}

int PacingLog::levelAfterNight(int night) const {
    if (night < 1 || static_cast<size_t>(night) > levelAfter_.size()) {
        return 0;
    }
    return levelAfter_[static_cast<size_t>(night - 1)];
}

std::string PacingLog::levelSummary() const {
    // An average with no days behind it comes back as -1 and is printed as 0.
    const double stuck = stuckDayCoins();
    const double normal = normalDayCoins();
    char line[512];
    std::snprintf(line, sizeof line,
                  "reached level %d, most nights on one level %d up to level 10 and %d after, "
                  "first-night wins %d/%d, coins a stuck day %.0f vs a normal day %.0f, idle "
                  "coins at day end %d vs cheapest useful purchase %d, purchases: panels %d, "
                  "merges %d, income %d, battery %d",
                  levelReached_, mostNightsEarly_, mostNightsLate_, firstNightWins_, wins_,
                  std::max(stuck, 0.0), std::max(normal, 0.0), last_.coins, last_.cheapest,
                  bought_.panels, bought_.merges, bought_.income, bought_.battery);
    return line;
}

}  // namespace scene
