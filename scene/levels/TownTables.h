#pragma once

#include <cstdint>

// The numbers the town generator grows its towns by, beside it so a designer finds them.
// Levels 1 and 2 are drawn by hand; from level 3 the step is d = level - 2, and every size
// stops growing at d = kGrowthSteps (the towns after that differ only in their draw).
namespace scene::town_tables {

inline constexpr int kGrowthSteps = 28;

// Sockets (houses and pumps): 11 at level 3, one more every second level, up to 24 (so the
// station's base voltage covers every town: 24 * 5 <= tuning::kBaseVoltage).
inline constexpr int kFirstSockets = 11;
inline constexpr int kLevelsPerSocket = 2;
inline constexpr int kMaxSockets = 24;
// One pump per this many sockets, and one more.
inline constexpr int kSocketsPerPump = 8;
// A house has lamps this often (percent).
inline constexpr int kLampHousePercent = 35;

// Plots stand on a grid of 9 columns and 3 rows beyond the transformer; the town takes the
// plots nearest to it. Spacing in eighths of a unit: it widens by one eighth every second
// level, so from one level to the next either a socket is added or all of them move out.
inline constexpr int kColumns = 9;
inline constexpr int kRows = 3;
inline constexpr int kFirstRowZ = 100;
inline constexpr int kColumnEighths = 72;  // 9 units at level 3
inline constexpr int kRowEighths = 104;    // 13 units at level 3
inline constexpr int kLevelsPerEighth = 2;

// A hedge runs across the town behind row 1 (the cars' road runs behind row 0) from level 5
// on, with two or three gaps to walk through and, in the middle, a gate a pay zone opens.
inline constexpr int kHedgeStep = 3;
inline constexpr float kHedgeBehindRow = 4.5f;  // units behind the row's centre line
inline constexpr float kHedgeThickness = 1.2f;
inline constexpr float kHedgeHeight = 1.3f;
inline constexpr float kHedgeGap = 4.0f;
// Fences close the passage between two neighbouring houses of a row: one more every third
// level from level 4, up to kMaxFences.
inline constexpr int kFirstFenceStep = 2;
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

// Pay zones: a drum of three spare cables by the far corner, and a gate through the first
// hedge (a fountain while the town has none). Price: base + step * level squared, in whole
// hundreds, so it keeps pace with a station that grows day by day (level 10: 11,000; level
// 30: 91,000; level 200: 4,001,000).
inline constexpr int32_t kPayZoneBase = 1000;
inline constexpr int32_t kPayZoneStep = 100;
inline constexpr int32_t kMaxPayZonePrice = 100000000;
inline constexpr int kRewardDrumCables = 3;

}  // namespace scene::town_tables
