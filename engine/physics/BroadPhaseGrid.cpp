#include "engine/physics/BroadPhaseGrid.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Cell numbers stay far inside int, whatever the coordinates.
constexpr float kCellLimit = 1.0e6f;
}  // namespace

void BroadPhaseGrid::begin(size_t count) {
    boxes_.clear();
    boxes_.reserve(count);
    aside_.clear();
    moving_.clear();
    items_.clear();
}

bool BroadPhaseGrid::cellRange(const Bounds& box, float margin, float maxCells, Box& out) const {
    // A hair wider than the margin, so rounding never splits two boxes that touch.
    const float grow = margin + 1e-3f;
    const float inv = 1.0f / cellSize_;
    const float x0 = std::floor((box.center.x - box.extents.x - grow) * inv);
    const float x1 = std::floor((box.center.x + box.extents.x + grow) * inv);
    const float z0 = std::floor((box.center.z - box.extents.z - grow) * inv);
    const float z1 = std::floor((box.center.z + box.extents.z + grow) * inv);
    const bool inside = std::fabs(x0) < kCellLimit && std::fabs(x1) < kCellLimit &&
                        std::fabs(z0) < kCellLimit && std::fabs(z1) < kCellLimit;
    if (!inside || (x1 - x0 + 1.0f) * (z1 - z0 + 1.0f) > maxCells) {
        return false;
    }
    out.x0 = static_cast<int>(x0);
    out.x1 = static_cast<int>(x1);
    out.z0 = static_cast<int>(z0);
    out.z1 = static_cast<int>(z1);
    return true;
}

void BroadPhaseGrid::add(const Bounds& box, bool moving, float margin) {
    const auto number = static_cast<uint32_t>(boxes_.size());
    Box b;
    b.moving = moving;
    b.aside = !cellRange(box, margin, static_cast<float>(kMaxCells), b);
    boxes_.push_back(b);
    if (b.aside) {
        aside_.push_back(number);
    }
    if (moving) {
        moving_.push_back(number);
    }
}

uint32_t BroadPhaseGrid::bucketOf(int x, int z) const {
    const auto ux = static_cast<uint32_t>(x);
    const auto uz = static_cast<uint32_t>(z);
    return ((ux * 73856093u) ^ (uz * 19349663u)) & mask_;
}

void BroadPhaseGrid::finish() {
    size_t cells = 0;
    for (const Box& b : boxes_) {
        if (!b.aside) {
            cells += static_cast<size_t>(b.x1 - b.x0 + 1) * static_cast<size_t>(b.z1 - b.z0 + 1);
        }
    }
    uint32_t buckets = 16;
    while (buckets < 2 * cells) {
        buckets *= 2;
    }
    mask_ = buckets - 1;
    start_.assign(buckets + 1, 0);
    movingEnd_.assign(buckets, 0);
    // Counting sort into buckets: moving boxes first in each, then static ones.
    for (const Box& b : boxes_) {
        if (b.aside) {
            continue;
        }
        for (int x = b.x0; x <= b.x1; ++x) {
            for (int z = b.z0; z <= b.z1; ++z) {
                ++start_[bucketOf(x, z) + 1];
                if (b.moving) {
                    ++movingEnd_[bucketOf(x, z)];
                }
            }
        }
    }
    for (uint32_t i = 0; i < buckets; ++i) {
        start_[i + 1] += start_[i];
        movingEnd_[i] += start_[i];
    }
    // Moving boxes change how many cells they cover from frame to frame; room to spare on
    // growth keeps a warm frame off the heap when the count creeps past its old high.
    if (cells > items_.capacity()) {
        items_.reserve(cells * 2);
    }
    items_.resize(cells);
    // Where the next moving (first) and static (second) entry of each bucket goes; movingEnd_
    // ends up back where the moving entries end.
    std::vector<uint32_t>& nextStatic = seen_;  // reused as scratch; queries reset it
    nextStatic.assign(movingEnd_.begin(), movingEnd_.end());
    for (uint32_t i = 0; i < buckets; ++i) {
        movingEnd_[i] = start_[i];
    }
    for (uint32_t number = 0; number < boxes_.size(); ++number) {
        const Box& b = boxes_[number];
        if (b.aside) {
            continue;
        }
        for (int x = b.x0; x <= b.x1; ++x) {
            for (int z = b.z0; z <= b.z1; ++z) {
                const uint32_t bucket = bucketOf(x, z);
                uint32_t& slot = b.moving ? movingEnd_[bucket] : nextStatic[bucket];
                items_[slot++] = {number, x, z};
            }
        }
    }
    seen_.assign(boxes_.size(), 0);
    queries_ = 0;
}

void BroadPhaseGrid::query(const Bounds& box, std::vector<uint32_t>& out) const {
    out.clear();
    if (start_.empty()) {
        return;
    }
    if (++queries_ == 0) {
        std::fill(seen_.begin(), seen_.end(), 0);
        queries_ = 1;
    }
    const auto report = [&](uint32_t number) {
        if (seen_[number] != queries_) {
            seen_[number] = queries_;
            out.push_back(number);
        }
    };
    // A query wider than the grid holds entries is cheaper answered with every box.
    Box range;
    if (!cellRange(box, 0.0f, static_cast<float>(items_.size() + 16), range)) {
        for (uint32_t number = 0; number < boxes_.size(); ++number) {
            report(number);
        }
        return;
    }
    for (int x = range.x0; x <= range.x1; ++x) {
        for (int z = range.z0; z <= range.z1; ++z) {
            const uint32_t bucket = bucketOf(x, z);
            for (uint32_t i = start_[bucket]; i < start_[bucket + 1]; ++i) {
                if (items_[i].x == x && items_[i].z == z) {
                    report(items_[i].box);
                }
            }
        }
    }
    for (uint32_t number : aside_) {
        report(number);
    }
    std::sort(out.begin(), out.end());
}

}  // namespace engine
