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
    if (coins_ >= 0 && coins > coins_) {
        today_.earned += coins - coins_;
    }
    coins_ = coins;
    if (!UiManager::IsPlaying()) {
        return;
    }
    playSeconds_ += kFrameSeconds;
    const SpendingPolicy::Offers offers = SpendingPolicy::offers();
    const TimeController* clock = TimeController::Instance.get();
    today_.daylight = today_.daylight || (clock != nullptr && clock->IsDay());
    if (clock != nullptr && clock->IsDay() && !today_.affordable) {
        const int32_t cheapest = SpendingPolicy::cheapest(offers);
        today_.affordable = cheapest >= 0 && cheapest <= coins;
    }
    // Kept up while playing, so the day's end (perhaps on the next scene's first frame, before
    // its panel has started) reads the last one the day showed.
    today_.idle =
        std::max<int64_t>(0, static_cast<int64_t>(coins) - SpendingPolicy::nextTwoCost(offers));
    const UnlockManager* station = UnlockManager::Instance.get();
    if (merge_ == Merge::Tapped) {
        // The tap lands on the next frame; a refused one is given up after a while.
        if (station != nullptr && station->isMerge) {
            merge_ = Merge::Moving;
        } else if (++mergeWait_ > kMergeStartFrames) {
            merge_ = Merge::None;
        }
    } else if (merge_ == Merge::Moving && (station == nullptr || !station->isMerge)) {
        merge_ = Merge::None;
        if (payingMergeDay_ == 0 && activeMovers(scene) > moversBeforeMerge_) {
            payingMergeDay_ = mergeDay_;
        }
    }
}

void PacingLog::purchased(engine::Scene& scene, bool merge) {
    ++today_.purchases;
    if (firstPurchase_ < 0.0) {
        firstPurchase_ = playSeconds_;
    }
    if (merge && merge_ == Merge::None) {
        merge_ = Merge::Tapped;
        mergeWait_ = 0;
        moversBeforeMerge_ = activeMovers(scene);
        mergeDay_ = currentDay_;
    }
}

void PacingLog::endDay(int day, bool won, int level, int lit, int sockets) {
    // Every game day ends with its night.
    ++nightsOnLevel_;
    today_.nights = nightsOnLevel_;
    if (!won && lit < sockets && firstUnfinishedLevel_ == 0) {
        firstUnfinishedLevel_ = level;
    }
    if (won) {
        nightsOnLevel_ = 0;
    }
    idleRun_ = today_.idle > 0 ? idleRun_ + 1 : 0;
    longestIdleRun_ = std::max(longestIdleRun_, idleRun_);
    // A scene that ends before any daylight play (a night retried at once) offers nothing to
    // buy: it counts as a day, but not against the shop.
    affordableDays_ += today_.affordable || !today_.daylight ? 1 : 0;
    last_ = today_;
    today_ = Day{};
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

}  // namespace scene
