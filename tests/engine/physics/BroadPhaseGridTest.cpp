/*
 * Checks the grid against a brute-force comparison over the same boxes. A layout of hand-placed
 * edge cases and random boxes is fed in through begin(), add() and finish(), after which pairs or
 * region queries are read back. The grid may report boxes that do not touch, since it only yields
 * candidates, but it must not miss a touching one or repeat itself. Fixed seeds make each run use
 * the same boxes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>
#include <vector>

#include "engine/core/Random.h"
#include "engine/physics/BroadPhaseGrid.h"

namespace engine {
namespace {

// Two boxes touch when, on all three axes, their centers are no further apart than the sum of
// their half sizes plus the margin. Boxes 0 and 1 of the layout meet exactly in x: |2 - 5| = 3 = 2
// + 1. A comparison with NaN is false, so the non-finite box touches nothing and the grid is not
// required to report it.
bool touch(const Bounds& a, const Bounds& b, float margin) {
    const Vector3 d = a.center - b.center;
    const Vector3 r = a.extents + b.extents;
    return std::fabs(d.x) <= r.x + margin && std::fabs(d.y) <= r.y + margin &&
           std::fabs(d.z) <= r.z + margin;
}

// The two vectors run in parallel, and a box's index is the number by which the grid reports it.
struct Layout {
    std::vector<Bounds> boxes;
    std::vector<bool> moving;
};

// Boxes of every kind the grid treats apart: small and large, touching exactly on a cell
// line, one far too big for the grid, one not finite, and a crowd of random ones.
Layout makeLayout(uint64_t seed) {
    Layout l;
    auto add = [&](Vector3 center, Vector3 extents, bool moving) {
        l.boxes.push_back({center, extents});
        l.moving.push_back(moving);
    };
    add({2.0f, 0.0f, 2.0f}, {2.0f, 1.0f, 2.0f}, false);      // ends exactly on x = 4
    add({5.0f, 0.0f, 2.0f}, {1.0f, 1.0f, 1.0f}, true);       // starts exactly on x = 4
    add({0.0f, 0.0f, 0.0f}, {500.0f, 0.5f, 500.0f}, false);  // kept aside
    add({0.0f, 0.0f, 0.0f}, {NAN, 1.0f, 1.0f}, true);
    add({30.0f, 0.0f, -30.0f}, {0.5f, 0.5f, 0.5f}, true);
    add({30.0f, 5.0f, -30.0f}, {0.5f, 0.5f, 0.5f}, false);  // above: no touch in y
    Random random(seed);
    for (int i = 0; i < 400; ++i) {
        // Values in a braced list are evaluated left to right, so the random draws fall on x, y
        // and z in a fixed order.
        const Vector3 center{random.range(-60.0f, 60.0f), random.range(-2.0f, 2.0f),
                             random.range(-60.0f, 60.0f)};
        // These are half sizes: about a tenth of the boxes can be up to 24 units wide and span
        // several cells.
        const float size = random.value01() < 0.1f ? 12.0f : 1.5f;
        const Vector3 extents{random.range(0.05f, size), random.range(0.1f, 2.0f),
                              random.range(0.05f, size)};
        add(center, extents, random.value01() < 0.3f);
    }
    return l;
}

TEST(BroadPhaseGrid, FindsEveryTouchingPairOnceAndNeverTwoStaticBoxes) {
    for (float cell : {1.0f, 4.0f, 16.0f}) {
        const Layout l = makeLayout(7);
        const float margin = 0.01f;
        BroadPhaseGrid grid(cell);
        // The number of boxes is announced first, then they are added in index order so that the
        // grid's numbers match the layout's.
        grid.begin(l.boxes.size());
        for (size_t i = 0; i < l.boxes.size(); ++i) {
            grid.add(l.boxes[i], l.moving[i], margin);
        }
        grid.finish();
        std::set<std::pair<uint32_t, uint32_t>> found;
        grid.forEachCandidatePair([&](uint32_t a, uint32_t b) {
            EXPECT_TRUE(l.moving[a] || l.moving[b]) << a << " " << b;
            // Ordering each pair as smaller, larger makes (a, b) and (b, a) the same entry, so a
            // repeat is caught whichever way round it comes.
            EXPECT_TRUE(found.insert({std::min(a, b), std::max(a, b)}).second)
                << "pair reported twice: " << a << " " << b;
        });
        // Only misses are failures here; a found pair that does not touch is allowed. Since a < b,
        // the lookup matches the order in which pairs were stored.
        for (uint32_t a = 0; a < l.boxes.size(); ++a) {
            for (uint32_t b = a + 1; b < l.boxes.size(); ++b) {
                if ((l.moving[a] || l.moving[b]) && touch(l.boxes[a], l.boxes[b], margin)) {
                    EXPECT_TRUE(found.count({a, b}))
                        << "missed " << a << " " << b << " cell " << cell;
                }
            }
        }
        EXPECT_TRUE(found.count({0, 1}));  // across a cell line
    }
}

TEST(BroadPhaseGrid, QueriesReturnEveryOverlappingBoxInAscendingOrder) {
    const Layout l = makeLayout(11);
    BroadPhaseGrid grid(4.0f);
    grid.begin(l.boxes.size());
    for (size_t i = 0; i < l.boxes.size(); ++i) {
        grid.add(l.boxes[i], l.moving[i], 0.0f);
    }
    grid.finish();
    Random random(3);
    // One vector serves all queries, so each result has to replace the one before.
    std::vector<uint32_t> hits;
    for (int q = 0; q < 200; ++q) {
        // Small probes, a rope's worth, and one wider than the whole grid.
        const float reach = q == 0 ? 400.0f : (q % 10 == 0 ? 20.0f : 2.0f);
        // The probe reaches half as far in z as in x, which would expose the two axes being mixed
        // up.
        const Bounds probe{{random.range(-70.0f, 70.0f), 0.0f, random.range(-70.0f, 70.0f)},
                           {reach, 1.0f, reach * 0.5f}};
        grid.query(probe, hits);
        EXPECT_TRUE(std::is_sorted(hits.begin(), hits.end()));
        // In a sorted list equal values are neighbours, so finding no equal pair rules out
        // duplicates. The binary search below relies on the same order.
        EXPECT_EQ(std::adjacent_find(hits.begin(), hits.end()), hits.end());
        for (uint32_t i = 0; i < l.boxes.size(); ++i) {
            if (touch(probe, l.boxes[i], 0.0f)) {
                EXPECT_TRUE(std::binary_search(hits.begin(), hits.end(), i)) << q << " " << i;
            }
        }
    }
}

}  // namespace
}  // namespace engine
