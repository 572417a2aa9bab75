#include "scene/levels/TownReach.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "scene/levels/WalkGrid.h"
#include "scene/tuning/Tuning.h"

namespace scene {

namespace {

namespace tn = tuning;
using Kind = TownLayout::Site::Kind;

// Solids grow by the character's capsule radius and a little room.
constexpr float kBodyRadius = 0.6f;
// Footprints (x by z) of what the town builder makes solid.
constexpr float kHouseWidth = 6.0f;
constexpr float kHouseDepth = 5.0f;
constexpr float kPumpFootprint = 2.0f;
constexpr float kDrumFootprint = 2.0f;
constexpr float kTransformerWidth = 3.2f;
constexpr float kTransformerDepth = 2.4f;
// Where a house's socket and a pump's trigger stand from their centres (toward the
// transformer), and how close the character must come to plug.
constexpr float kHouseSocketOffset = 3.6f;
constexpr float kPumpSocketOffset = 2.5f;
constexpr int32_t kPlugReachTenths = 22;  // tuning::kSocketTriggerRadius
// A cable around corners sags and swings: the allowance keeps this share and this many units
// above the walked length.
constexpr int32_t kSlackPercent = 20;
constexpr int32_t kSlackTenths = 30;
struct Rect {
    float minX, minZ, maxX, maxZ;
};

Rect around(engine::Vector3 centre, float width, float depth) {
    const float hx = width * 0.5f + kBodyRadius;
    const float hz = depth * 0.5f + kBodyRadius;
    return {centre.x - hx, centre.z - hz, centre.x + hx, centre.z + hz};
}

std::vector<Rect> solids(const TownLayout& town) {
    std::vector<Rect> out;
    out.push_back(around(tn::kTransformerPos, kTransformerWidth, kTransformerDepth));
    for (const auto* list : {&town.sites, &town.quietHouses}) {
        for (const TownLayout::Site& site : *list) {
            const engine::Vector3 size = TownReach::footprint(site);
            out.push_back(around(site.position, size.x, size.z));
        }
    }
    for (const TownLayout::Obstacle& block : town.obstacles) {
        out.push_back(around(block.centre, block.size.x, block.size.z));
    }
    for (const TownLayout::Drum& drum : town.drums) {
        out.push_back(around(drum.position, kDrumFootprint, kDrumFootprint));
    }
    // Rewards that stand until paid count as standing: a player may never pay.
    for (const TownLayout::PayZone& zone : town.payZones) {
        if (zone.reward == TownLayout::PayZone::Reward::Gate) {
            out.push_back(around(zone.gate.centre, zone.gate.size.x, zone.gate.size.z));
        }
    }
    return out;
}

// A margin around the town that a walk may use; beyond it (and behind the transformer) no
// cable ever needs to go, so the walk leaves it out.
constexpr float kAround = 10.0f;
constexpr float kBehindTransformer = 4.0f;

WalkGrid groundOf(const TownLayout& town) {
    WalkGrid grid;
    for (const Rect& r : solids(town)) {
        grid.block(r.minX, r.minZ, r.maxX, r.maxZ, 0.0f);
    }
    float halfWidth = 0.0f;
    float farZ = tn::kTransformerPos.z;
    for (const auto* list : {&town.sites, &town.quietHouses}) {
        for (const TownLayout::Site& site : *list) {
            halfWidth = std::max(halfWidth, std::abs(site.position.x) + kHouseWidth);
            farZ = std::max(farZ, site.position.z + kHouseDepth);
        }
    }
    const float left = -halfWidth - kAround;
    const float right = halfWidth + kAround;
    const float near = tn::kTransformerPos.z - kBehindTransformer;
    const float far = farZ + kAround;
    constexpr float kEdge = 1000.0f;
    grid.block(-kEdge, -kEdge, left, kEdge, 0.0f);
    grid.block(right, -kEdge, kEdge, kEdge, 0.0f);
    grid.block(left, -kEdge, right, near, 0.0f);
    grid.block(left, far, right, kEdge, 0.0f);
    return grid;
}

// The squared straight distance in 64ths of a square unit: town positions are multiples of
// an eighth, so this is exact in integers, and nearness never depends on how a platform
// rounds or fuses float arithmetic.
int64_t straightDistance(const TownLayout::Site& site) {
    const engine::Vector3 d = TownReach::socketOf(site) - tn::kTransformerPos;
    const auto eighths = [](float v) { return static_cast<int64_t>(std::lround(v * 8.0f)); };
    const int64_t x = eighths(d.x);
    const int64_t z = eighths(d.z);
    return x * x + z * z;
}

// The walked length to a socket in tenths of a unit, less the plug's reach (kNoWay if none).
int32_t walkTenths(const WalkGrid& grid, const TownLayout::Site& site) {
    const engine::Vector3 at = TownReach::socketOf(site);
    const int32_t c = grid.costAt(at.x, at.z);
    if (c == WalkGrid::kNoWay) {
        return WalkGrid::kNoWay;
    }
    return std::max(0, c - kPlugReachTenths);
}

// The cables leave from the transformer's town side, just past its body.
constexpr float kCableStartX = tn::kTransformerPos.x + 0.5f;
constexpr float kCableStartZ = tn::kTransformerPos.z + 2.5f;

std::vector<int32_t> walksOf(const TownLayout& town) {
    WalkGrid grid = groundOf(town);
    grid.walkFrom(kCableStartX, kCableStartZ);
    std::vector<int32_t> tenths;
    tenths.reserve(town.sites.size());
    for (const TownLayout::Site& site : town.sites) {
        tenths.push_back(walkTenths(grid, site));
    }
    return tenths;
}

}  // namespace

engine::Vector3 TownReach::footprint(const TownLayout::Site& site) {
    if (site.kind == Kind::Pump) {
        return {kPumpFootprint, 0, kPumpFootprint};
    }
    // A house turned toward a side street lies with its width along z.
    return site.facing == TownLayout::Site::Facing::South
               ? engine::Vector3{kHouseWidth, 0, kHouseDepth}
               : engine::Vector3{kHouseDepth, 0, kHouseWidth};
}

engine::Vector3 TownReach::frontOf(const TownLayout::Site& site) {
    switch (site.facing) {
        case TownLayout::Site::Facing::West:
            return {-1, 0, 0};
        case TownLayout::Site::Facing::East:
            return {1, 0, 0};
        case TownLayout::Site::Facing::South:
            break;
    }
    return {0, 0, -1};
}

engine::Vector3 TownReach::socketOf(const TownLayout::Site& site) {
    const float offset = site.kind == Kind::Pump ? kPumpSocketOffset : kHouseSocketOffset;
    return site.position + frontOf(site) * offset;
}

std::vector<engine::Vector3> TownReach::shortestWays(const TownLayout& town) {
    WalkGrid grid = groundOf(town);
    grid.walkFrom(kCableStartX, kCableStartZ);
    std::vector<engine::Vector3> points;
    const engine::Vector3 start{kCableStartX, 0, kCableStartZ};
    for (const TownLayout::Site& site : town.sites) {
        engine::Vector3 at = socketOf(site);
        // Each step moves a few cells downhill; the walk is bounded by the grid's size.
        for (int step = 0; step < WalkGrid::kWidth + WalkGrid::kDepth; ++step) {
            points.push_back(at);
            engine::Vector3 next;
            if (engine::Vector3::flatDistance(at, start) < 1.5f ||
                !grid.stepToward(at.x, at.z, next)) {
                break;
            }
            at = next;
        }
    }
    return points;
}

std::vector<float> TownReach::cableLengths(const TownLayout& town) {
    std::vector<float> lengths;
    for (int32_t tenths : walksOf(town)) {
        lengths.push_back(tenths == WalkGrid::kNoWay ? kUnreachable
                                                     : static_cast<float>(tenths) / 10.0f);
    }
    return lengths;
}

int TownReach::baseAllowance(int lit) {
    // The designer's house levels, stepped the way RopManager steps them: one per lit socket
    // at most, when the count reaches the level's entry.
    size_t level = 0;
    for (int k = 1; k <= lit; ++k) {
        if (level < tn::kHousePerLevel.size() && k >= tn::kHousePerLevel[level]) {
            ++level;
        }
    }
    return tn::kRopeLengthPerLevel[std::min(level, tn::kRopeLengthPerLevel.size() - 1)];
}

std::vector<int> TownReach::nearestFirst(const TownLayout& town) {
    std::vector<int> order(town.sites.size());
    for (size_t i = 0; i < order.size(); ++i) {
        order[i] = static_cast<int>(i);
    }
    // Equally near sockets keep the layout's order.
    std::sort(order.begin(), order.end(), [&](int a, int b) {
        const int64_t da = straightDistance(town.sites[static_cast<size_t>(a)]);
        const int64_t db = straightDistance(town.sites[static_cast<size_t>(b)]);
        return da != db ? da < db : a < b;
    });
    return order;
}

void TownReach::fillAllowance(TownLayout& town) {
    const std::vector<int32_t> tenths = walksOf(town);
    const std::vector<int> order = nearestFirst(town);
    const int count = town.socketCount();
    town.housePerLevel.clear();
    town.ropeLengthPerLevel.clear();
    int64_t reach = 0;
    int last = 0;
    for (int lit = 0; lit <= count; ++lit) {
        if (lit < count) {
            // An unreachable socket leaves the table as it is; everySocketReachable says so.
            const int32_t walk = tenths[static_cast<size_t>(order[static_cast<size_t>(lit)])];
            reach = walk == WalkGrid::kNoWay ? reach : std::max<int64_t>(reach, walk);
            town.housePerLevel.push_back(lit + 1);
        }
        // Whole units, rounded up, with the slack (integers: the same table everywhere).
        const int64_t withSlack = reach * (100 + kSlackPercent) / 100 + kSlackTenths;
        const int needed = static_cast<int>((withSlack + 9) / 10);
        last = std::max({last, baseAllowance(lit), needed});
        town.ropeLengthPerLevel.push_back(last);
    }
}

int TownReach::allowanceAt(const TownLayout& town, int lit) {
    size_t level = 0;
    for (int k = 1; k <= lit; ++k) {
        if (level < town.housePerLevel.size() && k >= town.housePerLevel[level]) {
            ++level;
        }
    }
    if (town.ropeLengthPerLevel.empty()) {
        return 0;
    }
    return town.ropeLengthPerLevel[std::min(level, town.ropeLengthPerLevel.size() - 1)];
}

bool TownReach::everySocketReachable(const TownLayout& town) {
    const std::vector<float> lengths = cableLengths(town);
    const std::vector<int> order = nearestFirst(town);
    for (size_t lit = 0; lit < order.size(); ++lit) {
        const float needed = lengths[static_cast<size_t>(order[lit])];
        if (needed >= kUnreachable ||
            needed > static_cast<float>(allowanceAt(town, static_cast<int>(lit)))) {
            return false;
        }
    }
    return true;
}

}  // namespace scene
