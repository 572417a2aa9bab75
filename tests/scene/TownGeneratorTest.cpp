// The towns of every level as data: the hand-made ones, the generated ones after them, their
// forms and new things by level, the walking they ask of a night, that every socket can be
// reached with the town's own allowance table, that nothing paid for stands in a cable's way,
// and that the same level number gives the same town on every build.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <set>
#include <string>

#include "engine/prefs/MemoryPrefsStore.h"
#include "engine/prefs/Prefs.h"
#include "game/flow/LevelManager.h"
#include "scene/levels/TownCode.h"
#include "scene/levels/TownGenerator.h"
#include "scene/levels/TownLayouts.h"
#include "scene/levels/TownReach.h"
#include "scene/levels/TownReport.h"
#include "scene/levels/TownTables.h"
#include "scene/tuning/Tuning.h"
#include "scene/world/TownInPlay.h"

namespace {

using scene::TownCode;
using scene::TownLayout;
using scene::TownLayouts;
using scene::TownReach;
using scene::TownReport;
using Kind = TownLayout::Site::Kind;

// Each level is laid out once per run: the difficulty search walks every candidate town.
const TownLayout& town(int level) {
    static std::map<int, TownLayout> towns;
    auto found = towns.find(level);
    if (found == towns.end()) {
        found = towns.emplace(level, TownLayouts::forLevel(level)).first;
    }
    return found->second;
}

// FNV-1a over everything the placer reads, floats by their bits: a town that differs
// anywhere (another compiler, another platform, a changed draw) gives another value.
uint64_t fingerprint(const TownLayout& t) {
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
    for (const auto* list : {&t.sites, &t.quietHouses}) {
        for (const TownLayout::Site& site : *list) {
            mixVector(site.position);
            const int kind[3] = {static_cast<int>(site.kind), static_cast<int>(site.facing),
                                 site.district};
            mix(kind, sizeof kind);
        }
    }
    for (const TownLayout::Obstacle& block : t.obstacles) {
        mixVector(block.centre);
        mixVector(block.size);
    }
    for (const TownLayout::Drum& drum : t.drums) {
        mixVector(drum.position);
        mix(&drum.cables, sizeof drum.cables);
    }
    for (const TownLayout::PayZone& zone : t.payZones) {
        mixVector(zone.position);
        mix(&zone.price, sizeof zone.price);
        mix(zone.name.data(), zone.name.size());
    }
    for (int length : t.ropeLengthPerLevel) {
        mix(&length, sizeof length);
    }
    return h;
}

// Per level: the form, what is new, the sockets and the walking against a night (hundredths).
TEST(TownGenerator, EachBandHasItsFormNewThingSizeAndWalk) {
    struct Case {
        int level;
        const char* form;
        const char* newThing;
        int minSockets, maxSockets;
        int minRatio, maxRatio;
    };
    const Case cases[] = {
        {1, "village", "-", 5, 5, 35, 45},          {2, "village", "-", 7, 7, 50, 62},
        {3, "crossroads", "-", 6, 10, 40, 60},      {5, "crossroads", "fence", 6, 10, 45, 70},
        {8, "high-street", "-", 8, 12, 105, 130},   {10, "high-street", "drum", 8, 12, 70, 90},
        {13, "cul-de-sacs", "-", 10, 18, 140, 170}, {15, "cul-de-sacs", "gate", 8, 12, 70, 90},
        {19, "loop", "-", 10, 18, 185, 215},        {20, "loop", "-", 6, 10, 70, 90},
        {21, "river", "bridge", 10, 16, 95, 115},   {24, "river", "-", 12, 18, 170, 200},
        {27, "loop", "square", 8, 14, 120, 145},    {33, "terraces", "terrace", 12, 18, 150, 215},
        {35, "terraces", "-", 8, 12, 70, 90},       {39, "river", "toll-bridge", 12, 20, 180, 215},
        {40, "river", "-", 8, 12, 70, 90},          {41, "crossroads", "-", 8, 14, 95, 115},
        {49, "cul-de-sacs", "-", 14, 22, 185, 215}, {100, "cul-de-sacs", "-", 8, 12, 70, 90},
    };
    for (const Case& c : cases) {
        const TownLayout& t = town(c.level);
        const TownReport::Figures f = TownReport::figures(t);
        EXPECT_EQ(t.form, c.form) << "level " << c.level;
        EXPECT_EQ(t.newThing, c.newThing) << "level " << c.level;
        EXPECT_GE(f.sockets, c.minSockets) << "level " << c.level;
        EXPECT_LE(f.sockets, c.maxSockets) << "level " << c.level;
        EXPECT_GE(f.walkRatio, c.minRatio) << "level " << c.level;
        EXPECT_LE(f.walkRatio, c.maxRatio) << "level " << c.level;
        // A new thing is taught on its level: the guide has words for it.
        EXPECT_EQ(t.lesson.empty(), std::string(c.newThing) == "-") << "level " << c.level;
    }
}

// Every socket of levels 1 to 100 can be lit in turn, nearest first, with the level's own
// tables; no cable is more than half again the level's median; a town's houses never draw
// more than the station's base voltage; the tables cover every lit socket.
TEST(TownGenerator, EverySocketIsReachableAndNoCableStandsOut) {
    for (int level = 1; level <= 100; ++level) {
        const TownLayout& t = town(level);
        ASSERT_TRUE(TownReach::everySocketReachable(t)) << "level " << level;
        const TownReport::Figures f = TownReport::figures(t);
        if (level > 2) {
            EXPECT_LE(f.longest * 2, f.median * 3) << "level " << level;
        }
        ASSERT_EQ(t.housePerLevel.size(), static_cast<size_t>(t.socketCount()));
        ASSERT_EQ(t.ropeLengthPerLevel.size(), static_cast<size_t>(t.socketCount() + 1));
        ASSERT_LE(5 * t.houseCount(), scene::tuning::kBaseVoltage) << "level " << level;
    }
}

// From level 10 the walking rises and falls: every fifth level is a breather, each follows a
// harder level, and nothing leaves the band (no spike).
TEST(TownGenerator, DifficultyIsASawtoothWithBreathers) {
    int peaks = 0;
    for (int level = 10; level <= 100; ++level) {
        const int ratio = TownReport::figures(town(level)).walkRatio;
        EXPECT_GE(ratio, 70) << "level " << level;
        EXPECT_LE(ratio, 215) << "level " << level;
        if (level % 5 == 0) {
            EXPECT_LE(ratio, 90) << "breather, level " << level;
        }
        if (level % 5 == 0 && level >= 15) {
            EXPECT_LT(ratio + 40, TownReport::figures(town(level - 1)).walkRatio)
                << "level " << level;
        }
        peaks += ratio >= 160 ? 1 : 0;
    }
    // Hard stretches come back through all of it.
    EXPECT_GE(peaks, 15);
}

// A solid block between the transformer and a socket makes the cable longer than the
// straight line; a ring of blocks around a socket makes it unreachable.
TEST(TownGenerator, CablesGoAroundWhatStandsSolid) {
    TownLayout t = TownLayouts::forLevel(1);
    t.sites = {{{0, 0, 110}, Kind::House}};
    t.obstacles.clear();
    t.drums.clear();
    t.payZones.clear();
    const float open = TownReach::cableLengths(t)[0];
    t.obstacles.push_back({{0, 0, 100}, {20, 1, 1}});
    const float around = TownReach::cableLengths(t)[0];
    EXPECT_GT(around, open + 4.0f);
    // A quiet house stands in the way as much as any.
    t.obstacles.clear();
    t.quietHouses.push_back({{0, 0, 100}, Kind::House});
    EXPECT_GT(TownReach::cableLengths(t)[0], open + 2.0f);
    t.quietHouses.clear();
    t.obstacles.push_back({{0, 0, 100}, {20, 1, 1}});
    for (const engine::Vector3 side : {engine::Vector3{0, 0, 102}, engine::Vector3{0, 0, 114}}) {
        t.obstacles.push_back({side, {16, 1, 1}});
    }
    t.obstacles.push_back({{-8, 0, 108}, {1, 1, 12}});
    t.obstacles.push_back({{8, 0, 108}, {1, 1, 12}});
    EXPECT_GE(TownReach::cableLengths(t)[0], TownReach::kUnreachable);
    TownReach::fillAllowance(t);
    EXPECT_FALSE(TownReach::everySocketReachable(t));
}

// A house turned toward a side street has its socket at that side.
TEST(TownGenerator, SocketsStandAtTheFrontTheHouseFaces) {
    using Facing = TownLayout::Site::Facing;
    struct Case {
        Facing facing;
        Kind kind;
        engine::Vector3 socket;
    };
    const Case cases[] = {{Facing::South, Kind::House, {10, 0, 106.4f}},
                          {Facing::West, Kind::House, {6.4f, 0, 110}},
                          {Facing::East, Kind::LampHouse, {13.6f, 0, 110}},
                          {Facing::West, Kind::Pump, {7.5f, 0, 110}}};
    for (const Case& c : cases) {
        const engine::Vector3 at = TownReach::socketOf({{10, 0, 110}, c.kind, c.facing, 0});
        EXPECT_NEAR(at.x, c.socket.x, 1e-4f);
        EXPECT_NEAR(at.z, c.socket.z, 1e-4f);
    }
}

// Pay zones and drums stand off every cable's shortest way, and where a player can stand.
TEST(TownGenerator, PayZonesAndDrumsStandOffTheCablesWays) {
    for (int level = 3; level <= 60; ++level) {
        const TownLayout& t = town(level);
        const std::vector<engine::Vector3> ways = TownReach::shortestWays(t);
        ASSERT_FALSE(ways.empty());
        const auto clearance = [&](engine::Vector3 p) {
            float nearest = 1e9f;
            for (const engine::Vector3& w : ways) {
                nearest = std::min(nearest, engine::Vector3::flatDistance(w, p));
            }
            return nearest;
        };
        for (const TownLayout::PayZone& zone : t.payZones) {
            EXPECT_GT(clearance(zone.position), 2.0f) << zone.name;
        }
        for (const TownLayout::Drum& drum : t.drums) {
            EXPECT_GT(clearance(drum.position), 1.5f) << "level " << level;
        }
    }
}

// The same number gives the same town, here and on every other build: the fingerprints were
// taken from this generator and fail if a compiler, a platform or a change alters a town.
TEST(TownGenerator, TheSameNumberGivesTheSameTownEverywhere) {
    EXPECT_EQ(fingerprint(TownLayouts::forLevel(57)), fingerprint(TownLayouts::forLevel(57)));
    EXPECT_NE(fingerprint(town(57)), fingerprint(town(58)));
    struct Golden {
        int level;
        uint64_t value;
    };
    const Golden golden[] = {{3, 16822276539426782600ull},
                             {10, 3699403811477866749ull},
                             {21, 8363493519858275004ull},
                             {57, 11190163835212809534ull},
                             {200, 13807714233613306037ull}};
    for (const Golden& g : golden) {
        EXPECT_EQ(fingerprint(TownLayouts::forLevel(g.level)), g.value) << "level " << g.level;
    }
}

// A town code names its town: the level's own code gives the level's town, another draw a
// different town of the same form; codes read back whole and nothing else is taken.
TEST(TownGenerator, TownCodesNameTheirTowns) {
    for (int level : {1, 12, 57, 100000}) {
        TownCode read;
        ASSERT_TRUE(TownCode::parse(TownCode::of(level).text(), read)) << level;
        EXPECT_EQ(read.level, level);
        EXPECT_EQ(read.seed, TownCode::seedOf(level));
    }
    TownCode lower;
    ASSERT_TRUE(TownCode::parse("12-k7qm", lower));
    EXPECT_EQ(lower.text(), "12-K7QM");
    const TownLayout own = TownLayouts::forCode(TownCode::of(12));
    EXPECT_EQ(fingerprint(own), fingerprint(town(12)));
    const TownLayout other = TownLayouts::forCode({12, TownCode::seedOf(12) ^ 1u});
    EXPECT_NE(fingerprint(other), fingerprint(own));
    EXPECT_EQ(other.form, own.form);
    for (const char* bad : {"", "12", "12-", "12-K7Q", "12-K7QMM", "0-K7QM", "012-K7QM",
                            "100001-K7QM", "-K7QM", "12-K7QI", "12_K7QM", "1 2-K7QM", "12-K7Q!"}) {
        TownCode out;
        EXPECT_FALSE(TownCode::parse(bad, out)) << '"' << bad << '"';
    }
}

// Pay zones are worth having and their keys never clash: a revealed object's name is its key.
TEST(TownGenerator, PayZoneRewardsHaveTheirOwnKeysAndHelpTheNight) {
    std::set<std::string> names;
    for (int level = 1; level <= 100; ++level) {
        for (const TownLayout::PayZone& zone : town(level).payZones) {
            EXPECT_TRUE(names.insert(zone.name).second) << zone.name;
            EXPECT_GT(zone.price, 0);
            EXPECT_EQ(zone.price % 100, 0);
        }
    }
    // A level in the thousands still gets a price a coin total holds.
    EXPECT_EQ(TownLayouts::forLevel(100000).payZones[0].price,
              scene::town_tables::kMaxPayZonePrice);
    using Reward = TownLayout::PayZone::Reward;
    for (int level : {16, 39}) {
        const TownLayout& t = town(level);
        EXPECT_EQ(t.payZones[0].reward, Reward::Drum) << level;
        EXPECT_GT(t.payZones[0].drum.cables, 0);
        EXPECT_EQ(t.payZones[1].reward, Reward::Gate) << level;
    }
}

}  // namespace

namespace {

// A town chosen by its code is played on its level; the next level is that level's own town
// again; a refused code is said on the home screen's line.
TEST(TownInPlay, ACodeChoosesItsTownForItsLevelOnly) {
    engine::MemoryPrefsStore store;
    engine::Prefs::install(&store);
    EXPECT_EQ(scene::TownInPlay::code().text(), TownCode::of(1).text());
    const TownCode variant{21, TownCode::seedOf(21) ^ 5u};
    scene::TownInPlay::choose(variant);
    EXPECT_EQ(LevelManager::LevelDisplay(), 21);
    EXPECT_EQ(scene::TownInPlay::code().text(), variant.text());
    EXPECT_EQ(scene::TownInPlay::caption(), "Town " + variant.text());
    LevelManager::SetLevelDisplay(22);
    EXPECT_EQ(scene::TownInPlay::code().text(), TownCode::of(22).text());
    EXPECT_NE(scene::TownInPlay::refusal("12-K7Q").find("12-K7QM"), std::string::npos);
    engine::Prefs::install(nullptr);
}

}  // namespace
