#include "scene/levels/WalkGrid.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace scene {

namespace {

constexpr int32_t kStraight = 10;
constexpr int32_t kDiagonal = 14;
// How many cells ahead the way to go looks.
constexpr int kLookAhead = 3;
// How far (cells) a walk that starts inside a solid's margin looks for a way out.
constexpr int kEscapeCells = 2;
// How far (cells) a walk to a solid goal looks for the free cell it starts from.
constexpr int kSolidGoalCells = 4;

}  // namespace

WalkGrid::WalkGrid() : blocked_(static_cast<size_t>(kWidth * kDepth), 0) {
    // Until a first walk, every cell reads as out of reach.
    walks_[0].cost.assign(static_cast<size_t>(kWidth * kDepth), kNoWay);
    current_ = &walks_[0];
    // A walk's frontier holds a few hundred cells; room for far more, so walks stay off the heap.
    for (std::vector<int>& bucket : buckets_) {
        bucket.reserve(4096);
    }
}

int WalkGrid::nearestFree(int cell) const {
    // A goal that is itself solid (the transformer, a battery's casing) is reached by walking
    // up to it: the walk starts from the free cell nearest to it, ring by ring.
    const int i = cell % kWidth;
    const int j = cell / kWidth;
    for (int r = 0; r <= kSolidGoalCells; ++r) {
        for (int dj = -r; dj <= r; ++dj) {
            for (int di = -r; di <= r; ++di) {
                const bool ring = std::abs(di) == r || std::abs(dj) == r;
                if (ring && freeAt(i + di, j + dj)) {
                    return (j + dj) * kWidth + (i + di);
                }
            }
        }
    }
    return cell;
}

int WalkGrid::cellOf(float x, float z) {
    const int i = std::clamp(static_cast<int>(std::floor(x)) - kMinX, 0, kWidth - 1);
    const int j = std::clamp(static_cast<int>(std::floor(z)) - kMinZ, 0, kDepth - 1);
    return j * kWidth + i;
}

bool WalkGrid::freeAt(int i, int j) const {
    return i >= 0 && j >= 0 && i < kWidth && j < kDepth &&
           blocked_[static_cast<size_t>(j * kWidth + i)] == 0;
}

void WalkGrid::block(float minX, float minZ, float maxX, float maxZ, float grow) {
    const int i0 = std::max(0, static_cast<int>(std::ceil(minX - grow - 0.5f)) - kMinX);
    const int i1 = std::min(kWidth - 1, static_cast<int>(std::floor(maxX + grow - 0.5f)) - kMinX);
    const int j0 = std::max(0, static_cast<int>(std::ceil(minZ - grow - 0.5f)) - kMinZ);
    const int j1 = std::min(kDepth - 1, static_cast<int>(std::floor(maxZ + grow - 0.5f)) - kMinZ);
    for (int j = j0; j <= j1; ++j) {
        for (int i = i0; i <= i1; ++i) {
            blocked_[static_cast<size_t>(j * kWidth + i)] = 1;
        }
    }
}

void WalkGrid::clear() {
    std::fill(blocked_.begin(), blocked_.end(), uint8_t{0});
    for (Walk& walk : walks_) {
        walk.from = -1;
        walk.used = 0;
        std::fill(walk.cost.begin(), walk.cost.end(), kNoWay);
    }
}

bool WalkGrid::blocked(float x, float z) const {
    return blocked_[static_cast<size_t>(cellOf(x, z))] != 0;
}

void WalkGrid::walkFrom(float x, float z) {
    const int start = nearestFree(cellOf(x, z));
    ++clock_;
    Walk* oldest = &walks_[0];
    for (Walk& walk : walks_) {
        if (walk.from == start) {
            walk.used = clock_;
            current_ = &walk;
            return;
        }
        oldest = walk.used < oldest->used ? &walk : oldest;
    }
    current_ = oldest;
    current_->from = start;
    current_->used = clock_;
    std::vector<int32_t>& cost = current_->cost;
    cost.assign(static_cast<size_t>(kWidth * kDepth), kNoWay);
    // Dial's buckets: every step costs 10 to 14, so the cells at cost c + 10 .. c + 14 never
    // share a bucket with those at c, and the walk settles cells in cost order without a
    // heap. The buckets keep their storage from walk to walk: a warm walk allocates nothing.
    cost[static_cast<size_t>(start)] = 0;
    buckets_[0].push_back(start);
    size_t pending = 1;
    for (int32_t c = 0; pending > 0; ++c) {
        std::vector<int>& bucket = buckets_[static_cast<size_t>(c) % kBuckets];
        for (size_t k = 0; k < bucket.size(); ++k) {
            const int cell = bucket[k];
            --pending;
            if (cost[static_cast<size_t>(cell)] != c) {
                continue;  // reached cheaper since
            }
            const int i = cell % kWidth;
            const int j = cell / kWidth;
            for (int dj = -1; dj <= 1; ++dj) {
                for (int di = -1; di <= 1; ++di) {
                    if ((di == 0 && dj == 0) || !freeAt(i + di, j + dj)) {
                        continue;
                    }
                    const bool diagonal = di != 0 && dj != 0;
                    if (diagonal && (!freeAt(i + di, j) || !freeAt(i, j + dj))) {
                        continue;  // no cutting a blocked corner
                    }
                    const int next = (j + dj) * kWidth + (i + di);
                    const int32_t through = c + (diagonal ? kDiagonal : kStraight);
                    if (through < cost[static_cast<size_t>(next)]) {
                        cost[static_cast<size_t>(next)] = through;
                        buckets_[static_cast<size_t>(through) % kBuckets].push_back(next);
                        ++pending;
                    }
                }
            }
        }
        bucket.clear();
    }
}

int32_t WalkGrid::costAt(float x, float z) const {
    return current_->cost[static_cast<size_t>(cellOf(x, z))];
}

engine::Vector3 WalkGrid::centreOf(int cell) {
    return {static_cast<float>(cell % kWidth + kMinX) + 0.5f, 0.0f,
            static_cast<float>(cell / kWidth + kMinZ) + 0.5f};
}

int WalkGrid::downhill(int cell) const {
    const std::vector<int32_t>& cost = current_->cost;
    const int i = cell % kWidth;
    const int j = cell / kWidth;
    int best = cell;
    for (int dj = -1; dj <= 1; ++dj) {
        for (int di = -1; di <= 1; ++di) {
            if (!freeAt(i + di, j + dj)) {
                continue;
            }
            const int n = (j + dj) * kWidth + (i + di);
            if (cost[static_cast<size_t>(n)] < cost[static_cast<size_t>(best)]) {
                best = n;
            }
        }
    }
    return best;
}

void WalkGrid::trace(float x, float z, int32_t spacing, std::vector<engine::Vector3>& out) const {
    out.clear();
    engine::Vector3 start;
    if (spacing <= 0 || !stepToward(x, z, start)) {
        return;
    }
    const std::vector<int32_t>& cost = current_->cost;
    int cell = cellOf(start.x, start.z);
    // The first point is the mark below the walker's next spacing step.
    int32_t mark = cost[static_cast<size_t>(cell)] / spacing * spacing;
    while (out.size() < out.capacity()) {
        const int next = downhill(cell);
        if (next == cell) {
            out.push_back(centreOf(cell));
            return;
        }
        cell = next;
        if (cost[static_cast<size_t>(cell)] <= mark) {
            out.push_back(centreOf(cell));
            mark -= spacing;
        }
    }
}

bool WalkGrid::stepToward(float x, float z, engine::Vector3& next) const {
    const std::vector<int32_t>& cost = current_->cost;
    int cell = cellOf(x, z);
    if (cost[static_cast<size_t>(cell)] == kNoWay) {
        // Pressed against a solid, inside its margin: step out to the cheapest cell nearby.
        const int ci = cell % kWidth;
        const int cj = cell / kWidth;
        for (int dj = -kEscapeCells; dj <= kEscapeCells; ++dj) {
            for (int di = -kEscapeCells; di <= kEscapeCells; ++di) {
                if (!freeAt(ci + di, cj + dj)) {
                    continue;
                }
                const int n = (cj + dj) * kWidth + (ci + di);
                if (cost[static_cast<size_t>(n)] < cost[static_cast<size_t>(cell)]) {
                    cell = n;
                }
            }
        }
        if (cost[static_cast<size_t>(cell)] == kNoWay) {
            return false;
        }
        next = centreOf(cell);
        return true;
    }
    for (int step = 0; step < kLookAhead; ++step) {
        const int best = downhill(cell);
        if (best == cell) {
            break;
        }
        cell = best;
    }
    next = centreOf(cell);
    return true;
}

}  // namespace scene
