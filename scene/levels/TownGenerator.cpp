#include "scene/levels/TownGenerator.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "scene/levels/LevelRandom.h"
#include "scene/levels/TownCode.h"
#include "scene/levels/TownForms.h"
#include "scene/levels/TownReach.h"
#include "scene/levels/TownTables.h"
#include "scene/tuning/Tuning.h"

namespace scene {

namespace {

namespace tt = town_tables;
using Kind = TownLayout::Site::Kind;
using Facing = TownLayout::Site::Facing;
using Reward = TownLayout::PayZone::Reward;
using Obstacle = TownLayout::Obstacle;
using engine::Vector3;

constexpr int32_t kNever = INT32_MAX;

// --- What the number asks for ------------------------------------------------------------------

tt::Form formFor(int number) {
    if (number <= tt::kLastBandedLevel) {
        tt::Form form = tt::kFormBands.front().form;
        for (const tt::FormBand& band : tt::kFormBands) {
            form = number >= band.from ? band.form : form;
        }
        return form;
    }
    const int band = (number - tt::kLastBandedLevel - 1) / tt::kRotationBand;
    return tt::kRotation[static_cast<size_t>(band) % tt::kRotation.size()];
}

bool has(tt::Thing thing, int number) {
    for (const tt::NewThing& t : tt::kNewThings) {
        if (t.thing == thing) {
            return number >= t.level;
        }
    }
    return false;
}

const tt::NewThing* firstAppearing(int number) {
    for (const tt::NewThing& t : tt::kNewThings) {
        if (t.level == number) {
            return &t;
        }
    }
    return nullptr;
}

TownForms::Options optionsFor(int number) {
    TownForms::Options options;
    options.gate = has(tt::Thing::Gate, number);
    options.walled = has(tt::Thing::Square, number);
    // After its first town the toll bridge comes back on every other river band.
    options.toll = number == tt::kNewThings.back().level ||
                   (number > tt::kLastBandedLevel &&
                    ((number - tt::kLastBandedLevel - 1) / tt::kRotationBand) % 2 == 0);
    return options;
}

int aimedSockets(int number) {
    return std::min(tt::kMaxAimedSockets, tt::kBaseSockets + std::min(number, 40) / 3);
}

int fencesFor(int number) {
    if (!has(tt::Thing::Fence, number)) {
        return 0;
    }
    return std::min(tt::kMaxFences,
                    1 + (number - tt::kNewThings.front().level) / tt::kStepsPerFence);
}

// --- Walks -----------------------------------------------------------------------------------

std::vector<int32_t> walkTenths(const TownLayout& town) {
    std::vector<int32_t> tenths;
    for (float length : TownReach::cableLengths(town)) {
        tenths.push_back(length >= TownReach::kUnreachable
                             ? kNever
                             : static_cast<int32_t>(std::lround(length * 10.0f)));
    }
    return tenths;
}

int ratioOf(const std::vector<int32_t>& walks) {
    int64_t sum = 0;
    for (int32_t w : walks) {
        sum += w;
    }
    return static_cast<int>((tt::kFixedWalkTenths + 2 * sum) * 100 / tt::kNightWalkTenths);
}

// The longest walk is within the allowed share of the median (the middle two's mean when even).
bool evenlyLong(std::vector<int32_t> walks) {
    if (walks.empty()) {
        return true;
    }
    std::sort(walks.begin(), walks.end());
    const size_t n = walks.size();
    const int64_t twiceMedian =
        n % 2 == 1 ? 2 * int64_t{walks[n / 2]} : int64_t{walks[n / 2 - 1]} + walks[n / 2];
    return int64_t{walks.back()} * 20 <= twiceMedian * tt::kLongestOverMedianTenths;
}

bool allReachable(const std::vector<int32_t>& walks) {
    return std::none_of(walks.begin(), walks.end(), [](int32_t w) { return w == kNever; });
}

// --- Laying the town -------------------------------------------------------------------------

// The pump the cars stop at, before the front road on one side.
TownLayout::Site roadPump(float side) {
    return {{side * 14.0f, 0, tt::kRoadPumpZ}, Kind::Pump, Facing::South, 0};
}

TownLayout::Site siteOf(const TownPlan::Plot& plot) {
    return {plot.at, Kind::House, plot.facing, plot.district};
}

// The plan with every plot built: the walks a selection starts from.
TownLayout trialOf(const TownPlan& plan, float pumpSide) {
    TownLayout town;
    town.sites.push_back(roadPump(pumpSide));
    for (const TownPlan::Plot& plot : plan.plots) {
        town.sites.push_back(siteOf(plot));
    }
    town.obstacles = plan.obstacles;
    town.obstacles.insert(town.obstacles.end(), plan.gates.begin(), plan.gates.end());
    return town;
}

// A choice of plots: the `count` whose walks come after the `skip` nearest (those become
// gardens), so that the nearest sockets are not so near that the far ones look long.
struct Choice {
    int count = 0;
    int skip = 0;
};

// Plot indices by walk (the road pump, index 0, left out); unreachable plots are dropped.
std::vector<int> byWalk(const std::vector<int32_t>& walks) {
    std::vector<int> order;
    for (size_t i = 1; i < walks.size(); ++i) {
        if (walks[i] != kNever) {
            order.push_back(static_cast<int>(i - 1));
        }
    }
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return walks[static_cast<size_t>(a) + 1] < walks[static_cast<size_t>(b) + 1];
    });
    return order;
}

std::vector<int32_t> chosenWalks(const std::vector<int32_t>& walks, const std::vector<int>& order,
                                 int skip, int count) {
    std::vector<int32_t> out{walks[0]};
    for (int i = skip; i < skip + count - 1; ++i) {
        out.push_back(walks[static_cast<size_t>(order[static_cast<size_t>(i)]) + 1]);
    }
    return out;
}

// The fewest nearest plots to skip so the chosen walks are evenly long; -1 if none works.
int skipFor(const std::vector<int32_t>& walks, const std::vector<int>& order, int count, int from) {
    for (int skip = from; skip + count - 1 <= static_cast<int>(order.size()); ++skip) {
        if (evenlyLong(chosenWalks(walks, order, skip, count))) {
            return skip;
        }
    }
    return -1;
}

void placeFences(TownLayout& town, int count, float pitch, LevelRandom& random) {
    // Gaps between two neighbouring houses of a street: side by side in a row, or one behind
    // the other along a side street.
    std::vector<Obstacle> gaps;
    for (size_t a = 0; a < town.sites.size(); ++a) {
        for (size_t b = a + 1; b < town.sites.size(); ++b) {
            const TownLayout::Site& s = town.sites[a];
            const TownLayout::Site& t = town.sites[b];
            if (s.kind == Kind::Pump || t.kind == Kind::Pump || s.facing != t.facing) {
                continue;
            }
            const Vector3 d = t.position - s.position;
            const Vector3 mid = (s.position + t.position) * 0.5f;
            const bool row = s.facing == Facing::South && std::abs(d.z) < 0.01f &&
                             std::abs(std::abs(d.x) - pitch) < 0.01f;
            const bool column = s.facing != Facing::South && std::abs(d.x) < 0.01f &&
                                std::abs(std::abs(d.z) - pitch) < 0.01f;
            if (row) {
                gaps.push_back({mid,
                                {tt::kFenceThickness, tt::kFenceHeight, tt::kFenceLength},
                                Obstacle::Kind::Fence});
            } else if (column) {
                gaps.push_back({mid,
                                {tt::kFenceLength, tt::kFenceHeight, tt::kFenceThickness},
                                Obstacle::Kind::Fence});
            }
        }
    }
    for (int f = 0; f < count && !gaps.empty(); ++f) {
        const size_t pick = static_cast<size_t>(random.below(static_cast<int>(gaps.size())));
        town.obstacles.push_back(gaps[pick]);
        gaps.erase(gaps.begin() + static_cast<std::ptrdiff_t>(pick));
    }
}

// The distance from `p` to the nearest point of the shortest ways (ground plane).
float clearance(const std::vector<Vector3>& ways, Vector3 p) {
    float nearest = 1.0e9f;
    for (const Vector3& w : ways) {
        nearest = std::min(nearest, Vector3::flatDistance(w, p));
    }
    return nearest;
}

// Whether a square of `size` at `p` stays off every house, pump and block (with room to
// walk by).
bool freeGround(const TownLayout& town, Vector3 p, float size) {
    const float half = size * 0.5f + 0.8f;
    for (const TownLayout::Site& site : town.sites) {
        const Vector3 f = TownReach::footprint(site);
        if (std::abs(site.position.x - p.x) < f.x * 0.5f + half &&
            std::abs(site.position.z - p.z) < f.z * 0.5f + half) {
            return false;
        }
    }
    for (const Obstacle& o : town.obstacles) {
        if (std::abs(o.centre.x - p.x) < o.size.x * 0.5f + half &&
            std::abs(o.centre.z - p.z) < o.size.z * 0.5f + half) {
            return false;
        }
    }
    return std::abs(p.x) + half < town.halfWidth + 4.0f && p.z > 91.0f;
}

// Spots around a socket a drum could take, nearest first.
std::vector<Vector3> around(Vector3 socket) {
    std::vector<Vector3> spots;
    for (int ring = 1; ring <= 3; ++ring) {
        const float r = 1.5f + 1.0f * static_cast<float>(ring);
        for (const Vector3 d : {Vector3{r, 0, 0}, Vector3{-r, 0, 0}, Vector3{0, 0, -r},
                                Vector3{r, 0, -r}, Vector3{-r, 0, -r}, Vector3{0, 0, r}}) {
            spots.push_back(socket + d);
        }
    }
    return spots;
}

// The first spot beside the far sockets that is free ground off the shortest ways.
bool spotBy(const TownLayout& town, const std::vector<Vector3>& ways, const std::vector<int>& far,
            float size, Vector3& out) {
    for (int index : far) {
        for (const Vector3& spot :
             around(TownReach::socketOf(town.sites[static_cast<size_t>(index)]))) {
            if (freeGround(town, spot, size) && clearance(ways, spot) > size * 0.5f + 1.2f) {
                out = spot;
                return true;
            }
        }
    }
    return false;
}

// Sockets farthest walk first, on one side of the town (0: either).
std::vector<int> farthest(const TownLayout& town, const std::vector<int32_t>& walks, float side) {
    std::vector<int> order;
    for (size_t i = 0; i < town.sites.size(); ++i) {
        if (side == 0.0f || town.sites[i].position.x * side >= 0.0f) {
            order.push_back(static_cast<int>(i));
        }
    }
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return walks[static_cast<size_t>(a)] > walks[static_cast<size_t>(b)];
    });
    return order;
}

void placeDrum(TownLayout& town, bool always) {
    const std::vector<int32_t> walks = walkTenths(town);
    int far = 0;
    for (int32_t w : walks) {
        far += w > static_cast<int32_t>(tt::kDrumReach * 10.0f) ? 1 : 0;
    }
    if (far == 0 && !always) {
        return;
    }
    const std::vector<Vector3> ways = TownReach::shortestWays(town);
    Vector3 at;
    if (!spotBy(town, ways, farthest(town, walks, 0.0f), 2.0f, at)) {
        return;
    }
    town.drums.push_back({at, std::min(tt::kMaxDrumCables, tt::kDrumCables + far / 4)});
    // A drum must not cut a socket off or stretch a cable past the rest.
    const std::vector<int32_t> after = walkTenths(town);
    if (!allReachable(after) || !evenlyLong(after)) {
        town.drums.pop_back();
    }
}

int32_t payZonePrice(int number) {
    // In 64 bits and capped, so a level in the thousands still gets a price a coin total holds.
    const int64_t n = number;
    const int64_t price =
        std::min<int64_t>(tt::kPayZoneBase + tt::kPayZoneStep * n * n, tt::kMaxPayZonePrice);
    // Rounds down to whole hundreds, after the cap: 1250 becomes 1200.
    return static_cast<int32_t>(price / 100 * 100);
}

// Pads before the town, nearest the transformer first, each taken only where it stands off
// every cable's shortest way (a pad paid by walking over it must not be crossed on the way).
std::vector<Vector3> padSpots(const TownLayout& town, const std::vector<Vector3>& ways,
                              float side) {
    std::vector<Vector3> spots;
    for (float x = 6.0f; x <= town.halfWidth + 2.0f && spots.size() < 2; x += 4.0f) {
        for (const float s : {side, -side}) {
            const Vector3 at{s * x, 0, 92.5f};
            const bool apart = spots.empty() || Vector3::flatDistance(spots[0], at) > 4.0f;
            if (apart && spots.size() < 2 && freeGround(town, at, 3.0f) &&
                clearance(ways, at) > 2.6f) {
                spots.push_back(at);
            }
        }
    }
    // A town whose ways fan out over the whole front keeps its pads at its corners.
    for (const float s : {side, -side}) {
        if (spots.size() < 2) {
            spots.push_back({s * (town.halfWidth + 3.0f), 0, 92.5f});
        }
    }
    return spots;
}

Vector3 rewardSpot(const TownLayout& town, const std::vector<Vector3>& ways) {
    for (const TownLayout::Feature& f : town.features) {
        if ((f.kind == TownLayout::Feature::Kind::Green ||
             f.kind == TownLayout::Feature::Kind::Square) &&
            clearance(ways, f.centre) > 2.0f) {
            return f.centre;
        }
    }
    return {town.halfWidth + 3.0f, 0, 100.0f};
}

void placePayZones(TownLayout& town, const std::vector<Obstacle>& gates, bool mirror) {
    const std::string level = "_L" + std::to_string(town.number);
    const std::vector<int32_t> walks = walkTenths(town);
    town.payZones.clear();
    const std::vector<Vector3> ways = TownReach::shortestWays(town);
    const float drumSide = town.drums.empty()
                               ? (mirror ? 1.0f : -1.0f)
                               : (town.drums.front().position.x < 0.0f ? 1.0f : -1.0f);
    const std::vector<Vector3> pads = padSpots(town, ways, mirror ? 1.0f : -1.0f);

    TownLayout::PayZone drum;
    drum.position = pads[0];
    drum.price = payZonePrice(town.number);
    drum.reward = Reward::Drum;
    drum.name = "Drum" + level;
    drum.drum.cables = tt::kRewardDrumCables;
    if (!spotBy(town, ways, farthest(town, walks, drumSide), 2.0f, drum.drum.position) &&
        !spotBy(town, ways, farthest(town, walks, 0.0f), 2.0f, drum.drum.position)) {
        drum.drum.position = {drumSide * (town.halfWidth + 2.0f), 0, town.farZ - 4.0f};
    }
    drum.rewardAt = drum.drum.position;
    town.payZones.push_back(drum);

    TownLayout::PayZone second;
    second.position = pads[1];
    second.price = payZonePrice(town.number);
    if (!gates.empty()) {
        const bool bridge = gates.front().kind == Obstacle::Kind::Wall;
        second.reward = Reward::Gate;
        second.name = (bridge ? "Toll" : "Gate") + level;
        second.gate = gates.front();
        second.rewardAt = second.gate.centre;
    } else {
        second.reward = Reward::Fountain;
        second.name = "Fountain" + level;
        second.rewardAt = rewardSpot(town, ways);
    }
    town.payZones.push_back(second);
}

// The town from a choice: its sites (the road pump, then the chosen plots), pumps and lamp
// houses drawn, the skipped near plots as gardens and every other plot a quiet house.
TownLayout townOf(const TownPlan& plan, const Choice& choice, const std::vector<int>& order,
                  float pumpSide, LevelRandom& random) {
    TownLayout town;
    town.sites.push_back(roadPump(pumpSide));
    const int pumps = choice.count / tt::kSocketsPerPump;
    int pumpsLeft = pumps;
    const int chosen = choice.count - 1;
    for (int i = 0; i < chosen; ++i) {
        TownLayout::Site site =
            siteOf(plan.plots[static_cast<size_t>(order[static_cast<size_t>(choice.skip + i)])]);
        if (pumpsLeft > 0 && random.below(chosen - i) < pumpsLeft) {
            site.kind = Kind::Pump;
            --pumpsLeft;
        } else if (random.chance(tt::kLampHousePercent)) {
            site.kind = Kind::LampHouse;
        }
        town.sites.push_back(site);
    }
    town.features = plan.features;
    std::vector<bool> taken(plan.plots.size(), false);
    for (int i = 0; i < choice.skip + chosen; ++i) {
        const size_t index = static_cast<size_t>(order[static_cast<size_t>(i)]);
        taken[index] = true;
        if (i < choice.skip) {
            town.features.push_back(
                {TownLayout::Feature::Kind::Green, plan.plots[index].at, {5, 0, 5}});
        }
    }
    for (size_t i = 0; i < plan.plots.size(); ++i) {
        if (!taken[i]) {
            town.quietHouses.push_back(siteOf(plan.plots[i]));
        }
    }
    town.obstacles = plan.obstacles;
    // A gate stands until paid, so the walks are measured with it; placePayZones sets its pad.
    if (!plan.gates.empty()) {
        TownLayout::PayZone gate;
        gate.reward = Reward::Gate;
        gate.gate = plan.gates.front();
        town.payZones.push_back(gate);
    }
    town.streetLamps = plan.lamps;
    town.halfWidth = plan.halfWidth;
    town.farZ = plan.farZ;
    town.roadZ = tt::kRoadZ;
    town.joined = plan.joined;
    return town;
}

// The town of `count` sockets from a plan: after the fewest near plots skipped that leave its
// cables evenly long once the unchosen houses are gone, with its fences where they cut no
// socket off and stretch no cable past the rest. False when no skip works.
bool layOut(const TownPlan& plan, const std::vector<int32_t>& walks, const std::vector<int>& order,
            int count, int fences, float fencePitch, float pumpSide, const LevelRandom& random,
            TownLayout& out) {
    constexpr int kTries = 4;
    if (count - 1 > static_cast<int>(order.size())) {
        return false;
    }
    int skip = skipFor(walks, order, count, 0);
    for (int tries = 0; skip >= 0 && tries < kTries;
         ++tries, skip = skipFor(walks, order, count, skip + 1)) {
        LevelRandom draw = random;
        TownLayout town = townOf(plan, {count, skip}, order, pumpSide, draw);
        const std::vector<int32_t> plain = walkTenths(town);
        if (!allReachable(plain) || !evenlyLong(plain)) {
            continue;
        }
        out = town;
        placeFences(town, fences, fencePitch, draw);
        const std::vector<int32_t> fenced = walkTenths(town);
        if (allReachable(fenced) && evenlyLong(fenced)) {
            out = std::move(town);
        }
        return true;
    }
    return false;
}

}  // namespace

int TownGenerator::aimedRatio(int number) {
    if (number < 10) {
        return tt::kEarlyRatio[static_cast<size_t>(std::clamp(number, 3, 9) - 3)];
    }
    const int step = number % tt::kCycle;
    if (step == tt::kCycle - 1 && (number / tt::kCycle) % 2 == 1) {
        return tt::kHighPeakRatio;
    }
    return tt::kCycleRatio[static_cast<size_t>(step)];
}

int TownGenerator::walkRatio(const TownLayout& town) {
    return ratioOf(walkTenths(town));
}

TownLayout TownGenerator::generate(int number) {
    const int n = std::max(number, 3);
    return generate(n, TownCode::seedOf(n));
}

TownLayout TownGenerator::generate(int number, uint32_t seed) {
    const int n = std::max(number, 3);
    LevelRandom random(0x53554E57ull * (static_cast<uint64_t>(seed) + 1) + 0x4C45ull);
    const tt::Form form = formFor(n);
    const TownForms::Options options = optionsFor(n);
    const uint64_t formDraw = random.next();
    const bool mirror = random.chance(50);
    const float pumpSide = mirror ? 1.0f : -1.0f;
    const int aimRatio = aimedRatio(n);
    const int aimCount = aimedSockets(n);

    // The difficulty search: every spacing and socket count, each town laid out in full and
    // walked; the one whose walking comes closest to the aim wins (a socket away from the
    // aimed count costs a little).
    const int fences = fencesFor(n);
    TownLayout town;
    std::vector<Obstacle> gates;
    int bestScore = INT32_MAX;
    for (int eighths = tt::kMinPitchEighths; eighths <= tt::kMaxPitchEighths;
         eighths = eighths == tt::kMinPitchEighths ? tt::kFirstOpenPitchEighths
                                                   : eighths + tt::kPitchStepEighths) {
        const float pitch = static_cast<float>(eighths) / 8.0f;
        const TownPlan plan = TownForms::lay(form, pitch, options, formDraw);
        const std::vector<int32_t> walks = walkTenths(trialOf(plan, pumpSide));
        const std::vector<int> order = byWalk(walks);
        const float fencePitch = form == tt::Form::River ? pitch + 2.0f : pitch;
        for (int count = tt::kMinSockets;
             count <= std::min(tt::kMaxSockets, aimCount + tt::kSocketReach); count += 2) {
            TownLayout candidate;
            if (!layOut(plan, walks, order, count, fences, fencePitch, pumpSide, random,
                        candidate)) {
                continue;
            }
            const int score = std::abs(ratioOf(walkTenths(candidate)) - aimRatio) +
                              3 * std::abs(count - aimCount);
            if (score < bestScore) {
                bestScore = score;
                town = std::move(candidate);
                gates = plan.gates;
            }
        }
    }
    if (town.sites.empty()) {
        // No count left the cables evenly long (never so far): the nearest plots at the
        // closest spacing, still reachable.
        const TownPlan plan = TownForms::lay(form, tt::kMinPitchEighths / 8.0f, options, formDraw);
        LevelRandom draw = random;
        town = townOf(plan, {tt::kMinSockets, 0}, byWalk(walkTenths(trialOf(plan, pumpSide))),
                      pumpSide, draw);
        gates = plan.gates;
    }
    town.number = n;
    town.seed = seed;
    town.form = std::string(tt::kFormNames[static_cast<size_t>(form)]);
    if (const tt::NewThing* thing = firstAppearing(n)) {
        town.newThing = std::string(thing->name);
        town.lesson = std::string(thing->lesson);
    }
    if (has(tt::Thing::Drum, n)) {
        placeDrum(town,
                  firstAppearing(n) != nullptr && firstAppearing(n)->thing == tt::Thing::Drum);
    }
    placePayZones(town, gates, mirror);
    return town;
}

}  // namespace scene
