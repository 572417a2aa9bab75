#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Scene;
}

namespace scene {

// The economy's pacing as the scripted player lives it, kept day by day: purchases, coins
// earned, whether a purchase was affordable, coins left idle, nights spent on a level; and
// the figures a whole run is judged by (first purchase, a purchase every day, all slots, a
// merge that pays, idle coins, a night left unfinished).
class PacingLog {
  public:
    struct Day {
        int purchases = 0;
        int64_t earned = 0;       // coins that came in (deliveries and awards)
        bool affordable = false;  // some purchase was affordable at some moment
        bool daylight = false;    // the game was played by daylight at some moment
        int64_t idle = 0;         // coins beyond the next two purchases' cost at day's end
        int nights = 0;           // nights spent on this day's level so far, this one included
        int32_t cheapest = -1;    // the cheapest purchase that adds anything, at day's end
        int32_t coins = 0;        // coins held at day's end
    };
    // Purchases by kind, as tapped.
    struct Bought {
        int panels = 0;
        int merges = 0;
        int income = 0;
        int battery = 0;
    };

    // Every frame, with the game playing or not.
    void frame(engine::Scene& scene);
    // A purchase tapped now; `merge` for the merge button.
    void purchased(engine::Scene& scene, std::string_view button);
    // The day ends: `day` is its number (1 = the first), `won` whether its night won the
    // level (else the night left sockets open and the level goes on).
    void endDay(int day, bool won, int level, int lit, int sockets);

    const Day& lastDay() const { return last_; }
    // "first purchase 2.1 s, purchase affordable 20/20 days, ..."
    std::string summary(int days, int allSlotsDay) const;
    // "reached level 20, most nights on one level 3 up to level 10 and 2 after, ..."
    std::string levelSummary() const;

    // The level played after `night` nights (1 = after the first), or 0 past the run.
    int levelAfterNight(int night) const;
    int levelReached() const { return levelReached_; }
    int mostNightsUpTo10() const { return mostNightsEarly_; }
    int mostNightsAfter10() const { return mostNightsLate_; }
    int levelsWon() const { return wins_; }
    int firstNightWins() const { return firstNightWins_; }
    // Average coins earned on a day after an unfinished night, and on a level's first day.
    double stuckDayCoins() const { return stuckDays_ > 0 ? stuckEarned_ / stuckDays_ : -1.0; }
    double normalDayCoins() const { return normalDays_ > 0 ? normalEarned_ / normalDays_ : -1.0; }
    const Bought& bought() const { return bought_; }

    double firstPurchaseSeconds() const { return firstPurchase_; }
    int affordableDays() const { return affordableDays_; }
    int payingMergeDay() const { return payingMergeDay_; }
    int longestIdleRun() const { return longestIdleRun_; }
    int firstUnfinishedLevel() const { return firstUnfinishedLevel_; }

  private:
    static int activeMovers(engine::Scene& scene);

    Day today_;
    Day last_;
    int32_t coins_ = -1;
    double playSeconds_ = 0.0;
    double firstPurchase_ = -1.0;
    int affordableDays_ = 0;
    int idleRun_ = 0;
    int longestIdleRun_ = 0;
    int nightsOnLevel_ = 0;
    int firstUnfinishedLevel_ = 0;
    // A merge under way: the movers before it, and the day it was bought.
    enum class Merge { None, Tapped, Moving } merge_ = Merge::None;
    int mergeWait_ = 0;
    int moversBeforeMerge_ = 0;
    int mergeDay_ = 0;
    int currentDay_ = 1;
    int payingMergeDay_ = 0;
    std::vector<int> levelAfter_;
    int levelReached_ = 1;
    int mostNightsEarly_ = 0;
    int mostNightsLate_ = 0;
    int wins_ = 0;
    int firstNightWins_ = 0;
    double stuckEarned_ = 0.0;
    int stuckDays_ = 0;
    double normalEarned_ = 0.0;
    int normalDays_ = 0;
    Bought bought_;
};

}  // namespace scene
