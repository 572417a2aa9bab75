#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/math/Vector3.h"

namespace scene {

// The town's ground as a grid of 1-unit cells, some blocked by solids, with walk costs from
// one spot to every cell: eight neighbours, 10 per straight step and 14 per diagonal one (in
// integers, so every build and platform gets the same costs), never cutting a blocked corner.
// Used to measure the cables a town needs and by the scripted player to walk around things.
class WalkGrid {
  public:
    static constexpr int kMinX = -80;
    static constexpr int kMinZ = 60;
    static constexpr int kWidth = 160;
    static constexpr int kDepth = 190;
    static constexpr int32_t kNoWay = INT32_MAX;

    WalkGrid();

    // Blocks every cell whose centre lies in the rectangle (world x and z), grown by `grow`.
    void block(float minX, float minZ, float maxX, float maxZ, float grow);
    // Frees every cell and forgets every walk: the ground changed (a gate opened).
    void clear();
    bool blocked(float x, float z) const;

    // Fills the walk costs from (x, z) to every cell; kNoWay where no walk leads. The costs of
    // the last few spots walked from are kept, so going back to one costs nothing.
    void walkFrom(float x, float z);
    // The cost to (x, z) of the last walkFrom, in tenths of a unit.
    int32_t costAt(float x, float z) const;
    // A point a few cells downhill from (x, z) toward the last walkFrom's spot: the way to go
    // next. Returns false when (x, z) has no walk to it.
    bool stepToward(float x, float z, engine::Vector3& next) const;
    // The way from (x, z) to the last walkFrom's spot, cell by cell downhill, as points
    // `spacing` tenths of a unit of walk apart, counted from the spot (so the points stand
    // still while the walker moves along them). At most out.capacity() points; none when
    // (x, z) has no walk to it.
    void trace(float x, float z, int32_t spacing, std::vector<engine::Vector3>& out) const;

  private:
    static int cellOf(float x, float z);
    static engine::Vector3 centreOf(int cell);
    // The cheapest neighbour of `cell` (itself at the bottom).
    int downhill(int cell) const;
    bool freeAt(int i, int j) const;
    // The free cell nearest to `cell` (itself when free), or `cell` when none is near.
    int nearestFree(int cell) const;

    // Costs from one spot (its cell), and when it was last used.
    struct Walk {
        int from = -1;
        uint64_t used = 0;
        std::vector<int32_t> cost;
    };
    static constexpr size_t kKeptWalks = 8;

    std::vector<uint8_t> blocked_;
    std::array<Walk, kKeptWalks> walks_;
    Walk* current_ = nullptr;
    uint64_t clock_ = 0;
    static constexpr size_t kBuckets = 15;  // one more than the dearest step
    std::array<std::vector<int>, kBuckets> buckets_;
};

}  // namespace scene
