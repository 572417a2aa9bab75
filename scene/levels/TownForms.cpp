#include "scene/levels/TownForms.h"

#include <algorithm>
#include <cmath>

#include "scene/levels/LevelRandom.h"

namespace scene {

namespace {

namespace tt = town_tables;
using engine::Vector3;
using Facing = TownLayout::Site::Facing;
using Feature = TownLayout::Feature;
using Obstacle = TownLayout::Obstacle;

// The first street line beyond the front road: a house facing the road stands here.
constexpr float kFirstZ = 103.0f;
// A house's centre stands this far from the middle of the street it faces.
constexpr float kFromStreet = 6.5f;
// Back to back across a lane: the second house of a pair stands this much further out.
constexpr float kBehind = 11.0f;
// No plot stands further out sideways than this (the walk's ground ends past it).
constexpr float kMaxSide = 50.0f;
constexpr float kStreetWidth = 4.0f;

void street(TownPlan& plan, Vector3 centre, float sizeX, float sizeZ) {
    plan.features.push_back({Feature::Kind::Street, centre, {sizeX, 0, sizeZ}});
}

void plot(TownPlan& plan, float x, float z, Facing facing, int district) {
    plan.plots.push_back({{x, 0, z}, facing, district});
}

// Plots along x from -reach to reach (centred, `pitch` apart), all facing the same way.
void row(TownPlan& plan, float z, float reach, float pitch, Facing facing, int district) {
    // A hair over, so a reach of exactly three plots keeps its third.
    const int half = static_cast<int>(std::floor((reach + 0.01f) / pitch));
    for (int i = -half; i <= half; ++i) {
        plot(plan, static_cast<float>(i) * pitch, z, facing, district);
    }
}

void hedge(TownPlan& plan, Vector3 centre, float sizeX, float sizeZ, Obstacle::Kind kind) {
    plan.obstacles.push_back({centre, {sizeX, tt::kHedgeHeight, sizeZ}, kind});
}

void finishExtent(TownPlan& plan) {
    for (const TownPlan::Plot& p : plan.plots) {
        plan.halfWidth = std::max(plan.halfWidth, std::abs(p.at.x) + 6.0f);
        plan.farZ = std::max(plan.farZ, p.at.z + 6.0f);
    }
}

// Two avenues cross beyond a short southern arm; houses line all four arms.
void crossroads(TownPlan& plan, float p, LevelRandom& random) {
    const float cz = kFirstZ + 2.0f * p + 3.0f;
    const int northArm = 3 + random.below(2);
    for (int side = -1; side <= 1; side += 2) {
        const float x = static_cast<float>(side) * kFromStreet;
        const Facing toward = side > 0 ? Facing::West : Facing::East;
        for (int i = 0; i < 2; ++i) {
            plot(plan, x, kFirstZ + static_cast<float>(i) * p, toward, side > 0 ? 1 : 0);
        }
        for (int i = 0; i < northArm; ++i) {
            plot(plan, x, cz + 10.0f + static_cast<float>(i) * p, toward, side > 0 ? 3 : 2);
        }
        for (float along = 12.5f; along <= kMaxSide - 6.0f; along += p) {
            const float ax = static_cast<float>(side) * along;
            plot(plan, ax, cz + kFromStreet, Facing::South, side > 0 ? 3 : 2);
            plot(plan, ax, cz - kFromStreet, Facing::South, side > 0 ? 1 : 0);
        }
        plan.lamps.push_back({static_cast<float>(side) * 3.2f, 0, cz - 3.2f});
    }
    finishExtent(plan);
    const float northEnd = cz + 10.0f + static_cast<float>(northArm) * p;
    street(plan, {0, 0, (tt::kRoadZ + northEnd) * 0.5f}, kStreetWidth, northEnd - tt::kRoadZ);
    street(plan, {0, 0, cz}, plan.halfWidth * 2.0f, kStreetWidth);
    plan.features.push_back({Feature::Kind::Square, {0, 0, cz}, {7, 0, 7}});
}

// A long street straight ahead with houses facing it, back lanes behind them with a second
// row each, and cross lanes every fourth plot.
void highStreet(TownPlan& plan, float p, LevelRandom& random) {
    const int plots = 9 + random.below(2);
    for (int i = 0; i < plots; ++i) {
        if (i % 4 == 3) {
            const float z = kFirstZ + static_cast<float>(i) * p;
            street(plan, {0, 0, z}, 2.0f * (kFromStreet + kBehind + 3.0f), kStreetWidth);
            continue;
        }
        const int district = std::min(i / 4, 2);
        for (int side = -1; side <= 1; side += 2) {
            const float s = static_cast<float>(side);
            const Facing toward = side > 0 ? Facing::West : Facing::East;
            const float z = kFirstZ + static_cast<float>(i) * p;
            plot(plan, s * kFromStreet, z, toward, district);
            plot(plan, s * (kFromStreet + kBehind), z, toward, district + 3);
        }
    }
    finishExtent(plan);
    street(plan, {0, 0, (tt::kRoadZ + plan.farZ) * 0.5f}, 5.0f, plan.farZ - tt::kRoadZ);
    for (int side = -1; side <= 1; side += 2) {
        street(plan, {static_cast<float>(side) * 12.0f, 0, (tt::kRoadZ + plan.farZ) * 0.5f}, 3.0f,
               plan.farZ - tt::kRoadZ);
    }
    for (int i = 0; i < plots; i += 2) {
        plan.lamps.push_back(
            {i % 4 == 0 ? -2.9f : 2.9f, 0, kFirstZ + 2.0f + static_cast<float>(i) * p});
    }
}

// Dead-end closes off the front road, each with houses down both sides and one across its
// head, hedged apart so each close is reached from the road. With a gate, one hedge has a
// passage near its far end that a pay zone opens.
void culDeSacs(TownPlan& plan, float p, bool gate, LevelRandom& random) {
    const int closes = 4;
    constexpr float kApart = 21.0f;
    const int gated = random.below(closes - 1);
    for (int c = 0; c < closes; ++c) {
        const float x = (static_cast<float>(c) - static_cast<float>(closes - 1) * 0.5f) * kApart;
        for (int i = 0; i < 3; ++i) {
            const float z = kFirstZ + static_cast<float>(i) * p;
            plot(plan, x + kFromStreet, z, Facing::West, c);
            plot(plan, x - kFromStreet, z, Facing::East, c);
        }
        const float head = kFirstZ + 3.0f * p + 0.5f;
        plot(plan, x, head, Facing::South, c);
        street(plan, {x, 0, (tt::kRoadZ + head) * 0.5f}, kStreetWidth, head - 3.0f - tt::kRoadZ);
        plan.features.push_back({Feature::Kind::Green, {x, 0, head - 5.5f}, {5, 0, 4}});
        if (c + 1 == closes) {
            continue;
        }
        // The hedge between this close and the next.
        const float hx = x + kApart * 0.5f;
        const float from = 99.0f;
        const float to = head + 4.0f;
        if (gate && c == gated) {
            const float gapZ = kFirstZ + 2.0f * p;
            const float half = tt::kHedgeGap * 0.5f;
            hedge(plan, {hx, 0, (from + gapZ - half) * 0.5f}, tt::kHedgeThickness,
                  gapZ - half - from, Obstacle::Kind::Hedge);
            hedge(plan, {hx, 0, (gapZ + half + to) * 0.5f}, tt::kHedgeThickness, to - gapZ - half,
                  Obstacle::Kind::Hedge);
            plan.gates.push_back({{hx, 0, gapZ},
                                  {tt::kHedgeThickness, tt::kHedgeHeight, tt::kHedgeGap},
                                  Obstacle::Kind::Hedge});
        } else {
            hedge(plan, {hx, 0, (from + to) * 0.5f}, tt::kHedgeThickness, to - from,
                  Obstacle::Kind::Hedge);
        }
    }
    finishExtent(plan);
}

// A ring street round a green, houses facing it on three sides with a back row behind each;
// the south side stays open toward the transformer. Walled, the green cannot be crossed.
void loop(TownPlan& plan, float p, bool walled) {
    const float a = 12.0f + p;
    const float b = 12.0f + p * 0.5f;
    const float sz = kFirstZ + b;
    for (int back = 0; back < 2; ++back) {
        const float out = kFromStreet + static_cast<float>(back) * kBehind;
        row(plan, sz + b + out, a, p, Facing::South, back * 3);
        for (float z = sz - b + 3.0f; z <= sz + b; z += p) {
            plot(plan, -(a + out), z, Facing::East, 1 + back * 3);
            plot(plan, a + out, z, Facing::West, 2 + back * 3);
        }
    }
    finishExtent(plan);
    street(plan, {0, 0, sz + b}, 2.0f * a + kStreetWidth, kStreetWidth);
    street(plan, {0, 0, sz - b}, 2.0f * a + kStreetWidth, kStreetWidth);
    street(plan, {-a, 0, sz}, kStreetWidth, 2.0f * b);
    street(plan, {a, 0, sz}, kStreetWidth, 2.0f * b);
    street(plan, {0, 0, (tt::kRoadZ + sz - b) * 0.5f}, kStreetWidth, sz - b - tt::kRoadZ);
    plan.features.push_back(
        {Feature::Kind::Green, {0, 0, sz}, {2.0f * a - 5.0f, 0, 2.0f * b - 5.0f}});
    if (walled) {
        hedge(plan, {0, 0, sz}, 2.0f * a - 8.0f, 2.0f * b - 8.0f, Obstacle::Kind::Wall);
    }
    for (int side = -1; side <= 1; side += 2) {
        plan.lamps.push_back({static_cast<float>(side) * (a - 3.2f), 0, sz - b + 3.2f});
    }
}

// A river across the town, crossed only on its bridges, with two rows of houses on each bank.
// With a toll, a third bridge in the middle is closed until paid.
void river(TownPlan& plan, float pitch, bool toll, LevelRandom& random) {
    // Wider apart than elsewhere: the lanes between the houses lead down to the bridges.
    const float p = pitch + 2.0f;
    const float reach = 3.0f * p;
    constexpr float kSouthBack = kFirstZ + 1.0f + kBehind;
    // A bank path three wide behind the second row: room to walk, no slot to get caught in.
    const float waterZ = kSouthBack + 2.5f + 3.0f + tt::kWaterWidth * 0.5f;
    const float north = waterZ + tt::kWaterWidth * 0.5f + 3.0f + 2.5f;
    row(plan, kFirstZ + 1.0f, reach, p, Facing::South, 0);
    row(plan, kSouthBack, reach, p, Facing::South, 1);
    row(plan, north, reach, p, Facing::South, 2);
    row(plan, north + kBehind, reach, p, Facing::South, 3);
    finishExtent(plan);
    // Bridges between plots: one each side, mirrored or not; the toll bridge in the middle.
    const float side = random.chance(50) ? 1.0f : -1.0f;
    std::vector<float> bridges{-1.5f * p * side, 1.5f * p * side};
    if (toll) {
        bridges.push_back(0.5f * p * side);
    }
    std::sort(bridges.begin(), bridges.end());
    const float edge = plan.halfWidth + 12.0f;
    float from = -edge;
    const float half = tt::kBridgeWidth * 0.5f;
    for (float x : bridges) {
        hedge(plan, {(from + x - half) * 0.5f, 0, waterZ}, x - half - from, tt::kWaterWidth,
              Obstacle::Kind::Water);
        from = x + half;
        plan.features.push_back({Feature::Kind::Bridge,
                                 {x, 0, waterZ},
                                 {tt::kBridgeWidth + 0.6f, 0, tt::kWaterWidth + 2.0f}});
        const bool closed = toll && std::abs(x - 0.5f * p * side) < 0.01f;
        if (closed) {
            plan.gates.push_back({{x, 0, waterZ},
                                  {tt::kBridgeWidth, tt::kHedgeHeight, tt::kWaterWidth},
                                  Obstacle::Kind::Wall});
        }
        plan.lamps.push_back({x + half + 0.6f, 0, waterZ - tt::kWaterWidth * 0.5f - 0.8f});
    }
    hedge(plan, {(from + edge) * 0.5f, 0, waterZ}, edge - from, tt::kWaterWidth,
          Obstacle::Kind::Water);
    street(plan, {0, 0, north - kFromStreet + 2.6f}, 2.0f * plan.halfWidth, 2.5f);
}

// Terraces: rows of houses wall to wall, each with one alley through it, the alleys taking
// turns from side to side so a walk up the rows zigzags.
void terraces(TownPlan& plan, float p, LevelRandom& random) {
    const float rowPitch = 3.0f + p;
    constexpr int kSlots = 10;
    const int first = 1 + random.below(3);
    for (int r = 0; r < 4; ++r) {
        const float z = kFirstZ + 1.0f + static_cast<float>(r) * rowPitch;
        const int alley = r % 2 == 0 ? first : kSlots - 1 - first;
        for (int i = 0; i < kSlots; ++i) {
            const float x = -27.0f + 6.0f * static_cast<float>(i);
            if (i == alley) {
                street(plan, {x, 0, z}, 3.0f, 6.0f);
                continue;
            }
            plot(plan, x, z, Facing::South, r);
        }
        street(plan, {0, 0, z - 4.6f}, 60.0f, 2.5f);
    }
    plan.joined = true;
    finishExtent(plan);
}

}  // namespace

TownPlan TownForms::lay(tt::Form form, float pitch, const Options& options, uint64_t draw) {
    TownPlan plan;
    LevelRandom random(draw);
    switch (form) {
        case tt::Form::Crossroads:
            crossroads(plan, pitch, random);
            break;
        case tt::Form::HighStreet:
            highStreet(plan, pitch, random);
            break;
        case tt::Form::CulDeSacs:
            culDeSacs(plan, pitch, options.gate, random);
            break;
        case tt::Form::Loop:
            loop(plan, pitch, options.walled);
            break;
        case tt::Form::River:
            river(plan, pitch, options.toll, random);
            break;
        case tt::Form::Terraces:
            terraces(plan, pitch, random);
            break;
    }
    // A town may turn the other way round: the same streets in a mirror.
    if (random.chance(50)) {
        for (TownPlan::Plot& p : plan.plots) {
            p.at.x = -p.at.x;
            p.facing = p.facing == Facing::West   ? Facing::East
                       : p.facing == Facing::East ? Facing::West
                                                  : Facing::South;
        }
        for (auto* list : {&plan.obstacles, &plan.gates}) {
            for (Obstacle& o : *list) {
                o.centre.x = -o.centre.x;
            }
        }
        for (Feature& f : plan.features) {
            f.centre.x = -f.centre.x;
        }
        for (Vector3& lamp : plan.lamps) {
            lamp.x = -lamp.x;
        }
    }
    return plan;
}

}  // namespace scene
