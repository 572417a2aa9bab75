#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/math/Bounds.h"

namespace engine {

// A uniform grid over the ground plane (x and z; height is ignored: this world is flat) that
// finds which boxes may touch without testing every pair. Boxes are numbered 0..n-1 by the
// caller; each is either moving (it has a body) or static. Pair finding never looks at two
// static boxes together, so a town of buildings costs nothing beyond its movers.
//
// Cells are hashed into a table sized to the boxes, rebuilt on every build(): nothing about
// the results depends on the hashing, since every candidate pair is reported exactly once
// (from the first cell both boxes cover) and queries return ascending box numbers. Boxes
// that would cover more than kMaxCells cells are kept aside and paired with everything.
// Reserved storage is reused: a warm build allocates nothing.
class BroadPhaseGrid {
  public:
    static constexpr int kMaxCells = 256;

    // Metres per cell side; about the size of the larger moving things works best.
    explicit BroadPhaseGrid(float cellSize = 4.0f) : cellSize_(cellSize) {}

    void setCellSize(float metres) { cellSize_ = metres > 0.0f ? metres : 4.0f; }
    float cellSize() const { return cellSize_; }

    // Starts a build for `count` boxes; add() each of them, in order, then finish().
    void begin(size_t count);
    // The box grown by `margin` on every side (pairs within the margin are found too).
    void add(const Bounds& box, bool moving, float margin);
    void finish();

    size_t count() const { return boxes_.size(); }

    // Calls visit(i, j) once for every pair of boxes whose grown boxes share a cell and of
    // which at least one is moving. Order is unspecified; callers sort what they keep.
    template <class Visit>
    void forEachCandidatePair(Visit visit) const;

    // Ascending numbers of the boxes whose cells meet `box`'s (a superset of the boxes that
    // overlap it); `out` is cleared first.
    void query(const Bounds& box, std::vector<uint32_t>& out) const;

  private:
    struct Box {
        int x0 = 0, z0 = 0, x1 = 0, z1 = 0;  // cell range, inclusive
        bool moving = false;
        bool aside = false;  // too big (or not finite) for the grid
    };
    struct Item {
        uint32_t box = 0;
        int x = 0, z = 0;  // the cell this entry stands for
    };

    bool cellRange(const Bounds& box, float margin, float maxCells, Box& out) const;
    uint32_t bucketOf(int x, int z) const;
    template <class Visit>
    void visitBucket(uint32_t bucket, Visit& visit) const;
    template <class Visit>
    void visitAside(Visit& visit) const;

    float cellSize_;
    std::vector<Box> boxes_;
    std::vector<uint32_t> aside_;   // boxes kept out of the grid, ascending
    std::vector<uint32_t> moving_;  // moving boxes, ascending
    uint32_t mask_ = 0;             // buckets - 1 (a power of two)
    std::vector<uint32_t> start_;   // per bucket, into items_; moving boxes first
    std::vector<uint32_t> movingEnd_;
    std::vector<Item> items_;
    mutable std::vector<uint32_t> seen_;  // per box: the query that last reported it
    mutable uint32_t queries_ = 0;
};

template <class Visit>
void BroadPhaseGrid::forEachCandidatePair(Visit visit) const {
    for (uint32_t bucket = 0; bucket <= mask_ && !start_.empty(); ++bucket) {
        visitBucket(bucket, visit);
    }
    visitAside(visit);
}

template <class Visit>
void BroadPhaseGrid::visitBucket(uint32_t bucket, Visit& visit) const {
    const uint32_t end = start_[bucket + 1];
    const uint32_t moversEnd = movingEnd_[bucket];
    for (uint32_t i = start_[bucket]; i < moversEnd; ++i) {
        const Item& a = items_[i];
        const Box& ba = boxes_[a.box];
        for (uint32_t j = i + 1; j < end; ++j) {
            const Item& b = items_[j];
            if (b.x != a.x || b.z != a.z) {
                continue;  // another cell hashed into the same bucket
            }
            const Box& bb = boxes_[b.box];
            // Report the pair only from the first cell both cover.
            if (a.x != (ba.x0 > bb.x0 ? ba.x0 : bb.x0) || a.z != (ba.z0 > bb.z0 ? ba.z0 : bb.z0)) {
                continue;
            }
            visit(a.box, b.box);
        }
    }
}

template <class Visit>
void BroadPhaseGrid::visitAside(Visit& visit) const {
    for (uint32_t o : aside_) {
        const bool moving = boxes_[o].moving;
        const auto pairWith = [&](uint32_t other) {
            // Two boxes kept aside meet once, from the lower-numbered one.
            if (other == o || (boxes_[other].aside && other < o)) {
                return;
            }
            visit(o, other);
        };
        if (moving) {
            for (uint32_t other = 0; other < boxes_.size(); ++other) {
                pairWith(other);
            }
        } else {
            for (uint32_t other : moving_) {
                pairWith(other);
            }
        }
    }
}

}  // namespace engine
