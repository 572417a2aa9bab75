// The towns of every level as data: the hand-made ones, the generated ones after them, how
// they grow, that every socket can be reached with the town's own allowance table, and that
// the same level number gives the same town on every build.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <set>
#include <string>

#include "scene/levels/TownLayouts.h"
#include "scene/levels/TownReach.h"
#include "scene/levels/TownTables.h"
#include "scene/tuning/Tuning.h"

namespace {

using scene::TownLayout;
using scene::TownLayouts;
using scene::TownReach;
using Kind = TownLayout::Site::Kind;

int pumps(const TownLayout& town) {
    return town.socketCount() - town.houseCount();
}

// The sum of the straight distances from the transformer to every socket's house or pump.
double totalDistance(const TownLayout& town) {
    double sum = 0.0;
    for (const TownLayout::Site& site : town.sites) {
        const double dx = site.position.x - scene::tuning::kTransformerPos.x;
        const double dz = site.position.z - scene::tuning::kTransformerPos.z;
        sum += std::sqrt(dx * dx + dz * dz);
    }
    return sum;
}

// FNV-1a over everything the placer reads, floats by their bits: a town that differs
// anywhere (another compiler, another platform, a changed draw) gives another value.
uint64_t fingerprint(const TownLayout& town) {
    uint64_t h = 0xcbf29ce484222325ull;
    const auto mix = [&](const void* data, size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < size; ++i) {
            h = (h ^ bytes[i]) * 0x100000001b3ull;
        }
    };
    const auto mixVector = [&](const engine::Vector3& v) {
        const float xyz[3] = {v.x, v.y, v.z};
        mix(xyz, sizeof xyz);
    };
    for (const TownLayout::Site& site : town.sites) {
        mixVector(site.position);
        const int kind = static_cast<int>(site.kind);
        mix(&kind, sizeof kind);
    }
    for (const TownLayout::Obstacle& block : town.obstacles) {
        mixVector(block.centre);
        mixVector(block.size);
    }
    for (const TownLayout::Drum& drum : town.drums) {
        mixVector(drum.position);
        mix(&drum.cables, sizeof drum.cables);
    }
    for (const TownLayout::PayZone& zone : town.payZones) {
        mixVector(zone.position);
        mix(&zone.price, sizeof zone.price);
        mix(zone.name.data(), zone.name.size());
    }
    for (int length : town.ropeLengthPerLevel) {
        mix(&length, sizeof length);
    }
    return h;
}

TEST(TownGenerator, LevelNumberGivesTheTownsSize) {
    struct Case {
        int level;
        int houses;
        int pumps;
    };
    // Hand-made: 4 + 1 and 7 + 2; generated from level 3: 11 sockets and one more every
    // second level up to 24, a pump per 8 sockets and one more.
    const Case cases[] = {{0, 4, 1},   {1, 4, 1},   {2, 7, 2},   {3, 9, 2},   {4, 9, 2},
                          {5, 10, 2},  {8, 11, 2},  {10, 12, 2}, {20, 16, 3}, {31, 20, 4},
                          {32, 20, 4}, {57, 20, 4}, {200, 20, 4}};
    for (const Case& c : cases) {
        const TownLayout town = TownLayouts::forLevel(c.level);
        EXPECT_EQ(town.houseCount(), c.houses) << "level " << c.level;
        EXPECT_EQ(pumps(town), c.pumps) << "level " << c.level;
        EXPECT_EQ(town.payZones.size(), 2u) << "level " << c.level;
    }
}

// Every socket of levels 1 to 200 can be lit in turn, nearest first, with the level's own
// tables; a town's houses never draw more than the station's base voltage; the tables cover
// every lit socket.
TEST(TownGenerator, EverySocketIsReachableOnLevelsOneToTwoHundred) {
    for (int level = 1; level <= 200; ++level) {
        const TownLayout town = TownLayouts::forLevel(level);
        ASSERT_TRUE(TownReach::everySocketReachable(town)) << "level " << level;
        for (float length : TownReach::cableLengths(town)) {
            ASSERT_LT(length, TownReach::kUnreachable) << "level " << level;
        }
        ASSERT_EQ(town.housePerLevel.size(), static_cast<size_t>(town.socketCount()));
        ASSERT_EQ(town.ropeLengthPerLevel.size(), static_cast<size_t>(town.socketCount() + 1));
        ASSERT_LE(5 * town.houseCount(), scene::tuning::kBaseVoltage) << "level " << level;
    }
}

// A solid block between the transformer and a socket makes the cable longer than the
// straight line; a ring of blocks around a socket makes it unreachable.
TEST(TownGenerator, CablesGoAroundWhatStandsSolid) {
    TownLayout town = TownLayouts::forLevel(1);
    town.sites = {{{0, 0, 110}, Kind::House}};
    town.obstacles.clear();
    town.drums.clear();
    town.payZones.clear();
    const float open = TownReach::cableLengths(town)[0];
    town.obstacles.push_back({{0, 0, 100}, {20, 1, 1}});
    const float around = TownReach::cableLengths(town)[0];
    EXPECT_GT(around, open + 4.0f);
    for (const engine::Vector3 side : {engine::Vector3{0, 0, 102}, engine::Vector3{0, 0, 114}}) {
        town.obstacles.push_back({side, {16, 1, 1}});
    }
    town.obstacles.push_back({{-8, 0, 108}, {1, 1, 12}});
    town.obstacles.push_back({{8, 0, 108}, {1, 1, 12}});
    EXPECT_GE(TownReach::cableLengths(town)[0], TownReach::kUnreachable);
    TownReach::fillAllowance(town);
    EXPECT_FALSE(TownReach::everySocketReachable(town));
}

TEST(TownGenerator, EachLevelGrowsUntilTheLastStep) {
    const int last = 2 + scene::town_tables::kGrowthSteps;
    TownLayout before = TownLayouts::forLevel(2);
    for (int level = 3; level <= last; ++level) {
        const TownLayout town = TownLayouts::forLevel(level);
        EXPECT_GE(town.socketCount(), before.socketCount()) << "level " << level;
        EXPECT_GT(totalDistance(town), totalDistance(before)) << "level " << level;
        before = town;
    }
    // Hedges, fences and drums come as the towns grow.
    EXPECT_TRUE(TownLayouts::forLevel(3).obstacles.empty());
    EXPECT_FALSE(TownLayouts::forLevel(12).obstacles.empty());
    EXPECT_FALSE(TownLayouts::forLevel(12).drums.empty());
}

// The same number gives the same town, here and on every other build: the fingerprints were
// taken from this generator and fail if a compiler, a platform or a change alters a town.
TEST(TownGenerator, TheSameNumberGivesTheSameTownEverywhere) {
    for (int level : {3, 10, 57, 200}) {
        EXPECT_EQ(fingerprint(TownLayouts::forLevel(level)),
                  fingerprint(TownLayouts::forLevel(level)));
    }
    EXPECT_NE(fingerprint(TownLayouts::forLevel(57)), fingerprint(TownLayouts::forLevel(58)));
    struct Golden {
        int level;
        uint64_t value;
    };
    const Golden golden[] = {{3, 858246548710410215ull},
                             {10, 3423217481851337415ull},
                             {57, 1563726802686294906ull},
                             {200, 16363325422905880419ull}};
    for (const Golden& g : golden) {
        EXPECT_EQ(fingerprint(TownLayouts::forLevel(g.level)), g.value) << "level " << g.level;
    }
}

// Pay zones are worth having and their keys never clash: a revealed object's name is its key.
TEST(TownGenerator, PayZoneRewardsHaveTheirOwnKeysAndHelpTheNight) {
    std::set<std::string> names;
    for (int level = 1; level <= 200; ++level) {
        for (const TownLayout::PayZone& zone : TownLayouts::forLevel(level).payZones) {
            EXPECT_TRUE(names.insert(zone.name).second) << zone.name;
            EXPECT_GT(zone.price, 0);
            EXPECT_EQ(zone.price % 100, 0);
        }
    }
    // A level in the thousands still gets a price a coin total holds.
    EXPECT_EQ(TownLayouts::forLevel(100000).payZones[0].price,
              scene::town_tables::kMaxPayZonePrice);
    const TownLayout town = TownLayouts::forLevel(12);
    using Reward = TownLayout::PayZone::Reward;
    EXPECT_EQ(town.payZones[0].reward, Reward::Drum);
    EXPECT_GT(town.payZones[0].drum.cables, 0);
    EXPECT_EQ(town.payZones[1].reward, Reward::Gate);
}

}  // namespace
