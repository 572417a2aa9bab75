#pragma once

#include <array>
#include <cstdint>

namespace scene {

// How the scripted player spends its coins by day, reading only what the upgrade panel shows
// (prices, which buttons are offered) and what the station shows (panels by level, battery
// level, income per charge).
class SpendingPolicy {
  public:
    enum class Kind {
        MergeFirst,   // whatever it can afford: a merge, then a panel, income, batteries
        UnlocksOnly,  // panels only
        Sensible,     // the purchase that adds the most coins a day per coin spent
    };

    // One purchase the panel offers now.
    struct Offer {
        const char* button = nullptr;  // the button's scene object name
        int32_t price = 0;
        bool offered = false;        // shown and of any use (batteries below their top)
        double gainPerDay = 0.0;     // coins a day it adds, as a player would reckon it
        bool shortensNight = false;  // the coming nights need it (the dawn card asks for it)
    };
    enum Index { kUnlock, kMerge, kIncome, kBattery, kOfferCount };
    using Offers = std::array<Offer, kOfferCount>;

    // What the panel offers now (all not offered when there is no panel or station).
    static Offers offers();
    // What the next two purchases cost: the two cheapest offers that add anything (one, if
    // only one does).
    static int64_t nextTwoCost(const Offers& offers);
    // The cheapest price of an offer that adds anything, or -1 when there is none.
    static int32_t cheapest(const Offers& offers);
    // Leaves one kind of purchase out (kOfferCount for none): what a run without it shows is
    // how much that kind matters.
    static void setWithout(Index kind) { without_ = kind; }
    // The button to tap now with `coins`, or nullptr to keep saving.
    static const char* choose(Kind kind, int32_t coins);

  private:
    static const char* chooseSimple(Kind kind, int32_t coins);
    static inline Index without_ = kOfferCount;
};

}  // namespace scene
