#include "scene/levels/TownGenerator.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "scene/levels/LevelRandom.h"
#include "scene/levels/TownReach.h"
#include "scene/levels/TownTables.h"
#include "scene/tuning/Tuning.h"

namespace scene {

namespace {

namespace tt = town_tables;
using Kind = TownLayout::Site::Kind;
using Reward = TownLayout::PayZone::Reward;
using engine::Vector3;

struct Plot {
    int column;  // -4 .. 4
    int row;     // 0 .. kRows - 1
    Vector3 position;
    int64_t distance;  // straight from the transformer, squared, in 64ths (exact)
};

struct Grid {
    float columnSpacing;
    float rowSpacing;

    float rowZ(int row) const {
        return static_cast<float>(tt::kFirstRowZ) + rowSpacing * static_cast<float>(row);
    }
};

Grid gridFor(int step) {
    const int widen = step / tt::kLevelsPerEighth;
    return {static_cast<float>(tt::kColumnEighths + widen) / 8.0f,
            static_cast<float>(tt::kRowEighths + widen) / 8.0f};
}

// The plots nearest the transformer first; ties (mirror pairs) front row first, then left
// before right.
std::vector<Plot> nearestPlots(const Grid& grid, int count) {
    std::vector<Plot> plots;
    const int half = tt::kColumns / 2;
    for (int row = 0; row < tt::kRows; ++row) {
        for (int column = -half; column <= half; ++column) {
            const Vector3 at{grid.columnSpacing * static_cast<float>(column), 0, grid.rowZ(row)};
            const auto eighths = [](float v) {
                return static_cast<int64_t>(std::lround(v * 8.0f));
            };
            const int64_t dx = eighths(at.x - tuning::kTransformerPos.x);
            const int64_t dz = eighths(at.z - tuning::kTransformerPos.z);
            plots.push_back({column, row, at, dx * dx + dz * dz});
        }
    }
    std::sort(plots.begin(), plots.end(), [](const Plot& a, const Plot& b) {
        if (a.distance != b.distance) {
            return a.distance < b.distance;
        }
        return a.row != b.row ? a.row < b.row : a.column < b.column;
    });
    plots.resize(static_cast<size_t>(std::min<int>(count, static_cast<int>(plots.size()))));
    return plots;
}

void placeSites(TownLayout& town, const std::vector<Plot>& plots, int pumps, bool mirror,
                LevelRandom& random) {
    // The first pump stands in the front row, where the cars' road passes behind it.
    std::vector<size_t> front;
    for (size_t i = 0; i < plots.size(); ++i) {
        if (plots[i].row == 0) {
            front.push_back(i);
        }
    }
    const size_t roadPump =
        front[static_cast<size_t>(random.below(static_cast<int>(front.size())))];
    int pumpsLeft = pumps - 1;
    for (size_t i = 0; i < plots.size(); ++i) {
        Vector3 at = plots[i].position;
        at.x = mirror ? -at.x : at.x;
        Kind kind = Kind::House;
        if (i == roadPump) {
            kind = Kind::Pump;
        } else if (pumpsLeft > 0 && plots[i].row > 0 &&
                   random.below(static_cast<int>(plots.size() - i)) < pumpsLeft) {
            kind = Kind::Pump;
            --pumpsLeft;
        } else if (random.chance(tt::kLampHousePercent)) {
            kind = Kind::LampHouse;
        }
        town.sites.push_back({at, kind});
        if (i == roadPump) {
            town.roadZ = at.z + 3.5f;
        }
    }
}

int rowsUsed(const std::vector<Plot>& plots) {
    int rows = 0;
    for (const Plot& plot : plots) {
        rows = std::max(rows, plot.row + 1);
    }
    return rows;
}

// A hedge across the town behind `row`, cut by gaps between plot columns; the gap at the
// middle (on the first hedge) is left standing as the gate a pay zone opens.
void placeHedge(TownLayout& town, const Grid& grid, int row, float halfWidth, bool withGate,
                LevelRandom& random) {
    const float z = grid.rowZ(row) + tt::kHedgeBehindRow;
    std::vector<float> gaps;
    // One gap on each side, between columns c and c + 1 within the middle plots, so a walk
    // around the hedge stays short; the middle itself is the gate's.
    const int left = -2 + random.below(2);
    const int right = random.below(2);
    for (int column : {left, right}) {
        gaps.push_back(grid.columnSpacing * (static_cast<float>(column) + 0.5f));
    }
    if (withGate) {
        gaps.push_back(0.0f);
    }
    std::sort(gaps.begin(), gaps.end());
    gaps.erase(std::unique(gaps.begin(), gaps.end()), gaps.end());
    float from = -halfWidth;
    const float halfGap = tt::kHedgeGap * 0.5f;
    for (float gap : gaps) {
        const float to = gap - halfGap;
        if (to - from > 0.5f) {
            town.obstacles.push_back(
                {{(from + to) * 0.5f, 0, z}, {to - from, tt::kHedgeHeight, tt::kHedgeThickness}});
        }
        from = gap + halfGap;
    }
    if (halfWidth - from > 0.5f) {
        town.obstacles.push_back({{(from + halfWidth) * 0.5f, 0, z},
                                  {halfWidth - from, tt::kHedgeHeight, tt::kHedgeThickness}});
    }
}

// Fences between neighbouring houses of rows 0 and 1, at gaps drawn from those where both
// plots hold a socket.
void placeFences(TownLayout& town, const Grid& grid, int count, LevelRandom& random) {
    std::vector<Vector3> gaps;
    for (int row = 0; row < 2; ++row) {
        const float z = grid.rowZ(row);
        for (const TownLayout::Site& a : town.sites) {
            if (std::abs(a.position.z - z) > 0.5f) {
                continue;
            }
            for (const TownLayout::Site& b : town.sites) {
                const float dx = b.position.x - a.position.x;
                if (std::abs(b.position.z - z) < 0.5f &&
                    std::abs(dx - grid.columnSpacing) < 0.01f) {
                    gaps.push_back({a.position.x + dx * 0.5f, 0, z});
                }
            }
        }
    }
    for (int f = 0; f < count && !gaps.empty(); ++f) {
        const size_t pick = static_cast<size_t>(random.below(static_cast<int>(gaps.size())));
        town.obstacles.push_back(
            {gaps[pick], {tt::kFenceThickness, tt::kFenceHeight, tt::kFenceLength}});
        gaps.erase(gaps.begin() + static_cast<std::ptrdiff_t>(pick));
    }
}

// Beside the outermost house of the far sockets' row, on their side.
Vector3 besideRow(const TownLayout& town, float side, float z, float columnSpacing) {
    float outer = 0.0f;
    for (const TownLayout::Site& site : town.sites) {
        if (std::abs(site.position.z - z) < 0.5f && site.position.x * side > outer) {
            outer = site.position.x * side;
        }
    }
    return {side * (outer + columnSpacing * 0.75f), 0, z};
}

void placeDrums(TownLayout& town, const Grid& grid) {
    const std::vector<float> lengths = TownReach::cableLengths(town);
    int far = 0;
    size_t farthest = 0;
    for (size_t i = 0; i < lengths.size(); ++i) {
        far += lengths[i] > tt::kDrumReach ? 1 : 0;
        if (lengths[i] > lengths[farthest]) {
            farthest = i;
        }
    }
    if (far == 0) {
        return;
    }
    const Vector3 corner = town.sites[farthest].position;
    const float side = corner.x < 0.0f ? -1.0f : 1.0f;
    const int cables = std::min(tt::kMaxDrumCables, tt::kDrumCables + far / 4);
    town.drums.push_back({besideRow(town, side, corner.z, grid.columnSpacing), cables});
}

int32_t payZonePrice(int number) {
    // In 64 bits and capped, so a level in the thousands still gets a price a coin total holds.
    const int64_t n = number;
    const int64_t price =
        std::min<int64_t>(tt::kPayZoneBase + tt::kPayZoneStep * n * n, tt::kMaxPayZonePrice);
    return static_cast<int32_t>(price / 100 * 100);
}

void placePayZones(TownLayout& town, const Grid& grid, int lastRow, bool hasGate, bool mirror) {
    const std::string level = "_L" + std::to_string(town.number);
    // The reward drum stands by the far row's other corner from the reach drum (or the left
    // one when there is none).
    const float side = town.drums.empty() ? (mirror ? 1.0f : -1.0f)
                                          : (town.drums.front().position.x < 0.0f ? 1.0f : -1.0f);
    TownLayout::PayZone drum;
    drum.position = {-6, 0, 92};
    drum.price = payZonePrice(town.number);
    drum.reward = Reward::Drum;
    drum.name = "Drum" + level;
    drum.drum = {besideRow(town, side, grid.rowZ(lastRow), grid.columnSpacing),
                 tt::kRewardDrumCables};
    drum.rewardAt = drum.drum.position;
    town.payZones.push_back(drum);

    TownLayout::PayZone second;
    second.position = {6, 0, 92};
    second.price = payZonePrice(town.number);
    if (hasGate) {
        second.reward = Reward::Gate;
        second.name = "Gate" + level;
        second.gate = {{0, 0, grid.rowZ(1) + tt::kHedgeBehindRow},
                       {tt::kHedgeGap, tt::kHedgeHeight, tt::kHedgeThickness}};
        second.rewardAt = second.gate.centre;
    } else {
        second.reward = Reward::Fountain;
        second.name = "Fountain" + level;
        second.rewardAt = {19.2f, 0, 124};
    }
    town.payZones.push_back(second);
}

}  // namespace

TownLayout TownGenerator::generate(int number) {
    TownLayout town;
    town.number = std::max(number, 3);
    const int step = std::min(town.number - 2, tt::kGrowthSteps);
    LevelRandom random(0x53554E57ull * static_cast<uint64_t>(town.number) + 0x4C45ull);

    const int sockets =
        std::min(tt::kMaxSockets, tt::kFirstSockets + (step - 1) / tt::kLevelsPerSocket);
    const int pumps = 1 + sockets / tt::kSocketsPerPump;
    const Grid grid = gridFor(step);
    const std::vector<Plot> plots = nearestPlots(grid, sockets);
    const bool mirror = random.chance(50);
    placeSites(town, plots, pumps, mirror, random);

    float halfWidth = 0.0f;
    for (const TownLayout::Site& site : town.sites) {
        halfWidth = std::max(halfWidth, std::abs(site.position.x) + 6.0f);
    }
    const int rows = rowsUsed(plots);
    const bool hedge = step >= tt::kHedgeStep && rows >= 3;
    if (hedge) {
        placeHedge(town, grid, 1, halfWidth, true, random);
    }
    const int fences =
        step < tt::kFirstFenceStep
            ? 0
            : std::min(tt::kMaxFences, 1 + (step - tt::kFirstFenceStep) / tt::kStepsPerFence);
    placeFences(town, grid, fences, random);
    placeDrums(town, grid);
    placePayZones(town, grid, rows - 1, hedge, mirror);
    return town;
}

}  // namespace scene
