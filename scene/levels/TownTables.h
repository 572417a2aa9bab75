#pragma once

#include <array>
#include <cstdint>
#include <string_view>

// The numbers the town generator draws its towns by, beside it so a designer finds them.
// Levels 1 and 2 are drawn by hand; from level 3 on a town is laid out in one of the street
// forms below, sized so that the walking it needs against one night follows the difficulty
// table, and each new thing arrives on its own level.
namespace scene::town_tables {

// --- Forms ------------------------------------------------------------------------------------
enum class Form { Crossroads, HighStreet, CulDeSacs, Loop, River, Terraces };
inline constexpr std::array<std::string_view, 6> kFormNames{
    "crossroads", "high-street", "cul-de-sacs", "loop", "river", "terraces"};
// Up to level 40 each form has its band (from this level on); after it they take turns,
// kRotationBand levels each.
struct FormBand {
    int from;
    Form form;
};
inline constexpr std::array<FormBand, 8> kFormBands{{{3, Form::Crossroads},
                                                     {8, Form::HighStreet},
                                                     {13, Form::CulDeSacs},
                                                     {18, Form::Loop},
                                                     {21, Form::River},
                                                     {27, Form::Loop},
                                                     {33, Form::Terraces},
                                                     {39, Form::River}}};
inline constexpr int kLastBandedLevel = 40;
inline constexpr int kRotationBand = 4;
inline constexpr std::array<Form, 6> kRotation{Form::Crossroads, Form::Terraces, Form::CulDeSacs,
                                               Form::Loop,       Form::River,    Form::HighStreet};

// --- New things -------------------------------------------------------------------------------
// What a level brings for the first time, and what the guide says about it that night.
enum class Thing { Fence, Drum, Gate, Bridge, Square, Terrace, Toll };
struct NewThing {
    int level;
    Thing thing;
    std::string_view name;
    std::string_view lesson;
};
inline constexpr std::array<NewThing, 7> kNewThings{{
    {5, Thing::Fence, "fence", "Fences close the gaps: walk round them"},
    {10, Thing::Drum, "drum", "A cable drum stands by the far houses: take a spare there"},
    {15, Thing::Gate, "gate", "A gate in the hedge opens once you pay at its zone"},
    {21, Thing::Bridge, "bridge", "Cables cross the river only on its bridges"},
    {27, Thing::Square, "square", "The square is walled: go round it"},
    {33, Thing::Terrace, "terrace", "Terraced houses stand wall to wall: use the alleys"},
    {39, Thing::Toll, "toll-bridge", "Pay at the toll zone to open the middle bridge"},
}};

// --- Difficulty -------------------------------------------------------------------------------
// The walking a level needs (25 units plus there and back along every socket's cable) against
// what a night's walk covers (half a game day at walking speed), in hundredths. Levels 3-9
// rise gently; from level 10 it climbs four levels and drops back on every fifth, the peaks
// taking turns between two heights.
inline constexpr int32_t kFixedWalkTenths = 250;
inline constexpr int32_t kNightWalkTenths = 4752;  // 43.2 s at 11 units a second
inline constexpr std::array<int, 7> kEarlyRatio{50, 62, 58, 80, 100, 118, 95};  // levels 3-9
inline constexpr int kCycle = 5;
inline constexpr std::array<int, 5> kCycleRatio{80, 105, 130, 160, 185};
inline constexpr int kHighPeakRatio = 200;
// The longest cable of a level is at most this many tenths of the median of its cables.
inline constexpr int kLongestOverMedianTenths = 15;

// Sockets: the count the town aims at grows to level 40 (kBaseSockets + level / 3, at most
// kMaxAimedSockets); the difficulty search tries this many below and above it, in steps of 2,
// and never goes over kMaxSockets (houses draw 5 volts each from the station's 120).
inline constexpr int kBaseSockets = 8;
inline constexpr int kMaxAimedSockets = 20;
inline constexpr int kSocketReach = 6;
inline constexpr int kMinSockets = 6;
inline constexpr int kMaxSockets = 24;
// One pump per this many sockets, and one more (the one the cars stop at).
inline constexpr int kSocketsPerPump = 8;
// A house has lamps this often (percent).
inline constexpr int kLampHousePercent = 35;
// The spacing of plots along a street (eighths of a unit): the search's range and step. Houses
// stand 6 wide, so the closest spacing leaves gaps narrower than the character (1 unit);
// spacings that would leave a slot a character squeezes into but hardly out of (under 2.5
// units) are skipped.
inline constexpr int kMinPitchEighths = 52;
inline constexpr int kMaxPitchEighths = 100;
inline constexpr int kPitchStepEighths = 4;
inline constexpr int kFirstOpenPitchEighths = 68;

// --- Pieces -----------------------------------------------------------------------------------
// The front road runs across the town here; the pump the cars stop at stands before it.
inline constexpr float kRoadZ = 96.0f;
inline constexpr float kRoadPumpZ = 92.5f;
inline constexpr float kHedgeThickness = 1.2f;
inline constexpr float kHedgeHeight = 1.3f;
inline constexpr float kHedgeGap = 4.0f;
inline constexpr float kWaterWidth = 5.0f;
inline constexpr float kBridgeWidth = 4.5f;
// Fences close the passage between two neighbouring houses: one from level 5, one more every
// third level, up to kMaxFences.
inline constexpr int kStepsPerFence = 3;
inline constexpr int kMaxFences = 6;
inline constexpr float kFenceLength = 4.4f;
inline constexpr float kFenceThickness = 0.3f;
inline constexpr float kFenceHeight = 1.15f;

// A drum of spare cables stands by the far sockets when a socket needs more cable than this
// (units), with this many cables and one more per four far sockets, at most kMaxDrumCables.
inline constexpr float kDrumReach = 34.0f;
inline constexpr int kDrumCables = 2;
inline constexpr int kMaxDrumCables = 4;

// Pay zones: a drum of three spare cables by the far sockets, and a gate (a fountain where the
// town has none). Price: base + step * level squared, in whole hundreds, so it keeps pace with
// a station that grows day by day (level 10: 11,000; level 30: 91,000; level 200: 4,001,000).
inline constexpr int32_t kPayZoneBase = 1000;
inline constexpr int32_t kPayZoneStep = 100;
inline constexpr int32_t kMaxPayZonePrice = 100000000;
inline constexpr int kRewardDrumCables = 3;

}  // namespace scene::town_tables
