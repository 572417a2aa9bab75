/*
 * Generates low-poly props, roads and ground, each as one mesh with its colours baked into the
 * vertices. Every request goes through ModelCache, and a build lambda makes the mesh when the
 * cache lacks it. The lambda drives one ModelKit, whose colour, slot, foot shade and coarse
 * setting hold until a later call changes them, so the order of calls decides how each part looks.
 * finish() then bakes the ground shade, drops faces that look straight down and hands the mesh
 * over. Callers with equal keys share one mesh, so it must not be altered afterwards.
 */
#include "scene/models/Models.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "scene/models/ModelCache.h"
#include "scene/models/ModelKit.h"
#include "scene/models/ModelVariety.h"

namespace scene {

namespace {

using engine::Color;
using engine::Vector2;
using namespace modelvariety;

}  // namespace

std::shared_ptr<engine::Mesh> Models::pumpStation(bool far) {
    // Near and far need kind names of their own: under one name, whichever was built first would
    // be returned for both.
    return ModelCache::cached(far ? "pumpFar" : "pump", [far] {
        ModelKit kit("PumpStation");
        // The station is all boxes, so the far version differs only in its bevels: a bevelled box
        // is 44 triangles, a plain one 12, before finish() drops the undersides.
        kit.setCoarse(far);
        kit.setColor(Color{0.78f, 0.78f, 0.76f, 1});
        kit.box({-3.4f, 0, -2.4f}, {3.4f, 0.2f, 2.4f}, 0.05f);
        // Pillars and the canopy with a coloured band.
        kit.setColor(Color{0.92f, 0.92f, 0.94f, 1});
        kit.setFootShade(0.75f);
        for (int sx = -1; sx <= 1; sx += 2) {
            for (int sz = -1; sz <= 1; sz += 2) {
                const float x = 2.6f * static_cast<float>(sx);
                const float z = 1.5f * static_cast<float>(sz);
                kit.box({x - 0.18f, 0.2f, z - 0.18f}, {x + 0.18f, 3.25f, z + 0.18f});
            }
        }
        // Off for the canopy, which hangs clear of the ground. At 0.75 its lower edge would
        // darken, and even its top, only 0.3 up a 0.6 fade, would reach just 0.875.
        kit.setFootShade(1.0f);
        kit.box({-3.1f, 3.25f, -2.1f}, {3.1f, 3.55f, 2.1f}, 0.08f);
        kit.setColor(Color{0.2f, 0.6f, 0.35f, 1});
        kit.box({-3.15f, 3.55f, -2.15f}, {3.15f, 3.8f, 2.15f}, 0.06f);
        // The pump: a column with a screen, a hose and a nozzle.
        kit.setColor(Color{0.2f, 0.6f, 0.35f, 1});
        kit.setFootShade(0.75f);
        kit.box({-0.45f, 0.2f, -0.35f}, {0.45f, 1.9f, 0.35f}, 0.08f);
        kit.setColor(Color{0.95f, 0.95f, 0.95f, 1});
        kit.setFootShade(1.0f);
        kit.box({-0.5f, 1.9f, -0.4f}, {0.5f, 2.15f, 0.4f}, 0.05f);
        kit.setColor(Color{0.15f, 0.2f, 0.25f, 1});
        // The column's front is at z = -0.35, so the screen starts 0.01 inside it and stands 0.02
        // proud; flush surfaces would fight for the same depth.
        kit.box({-0.3f, 1.3f, -0.37f}, {0.3f, 1.7f, -0.34f});
        kit.setColor(Color{0.15f, 0.15f, 0.15f, 1});
        kit.box({0.45f, 0.9f, -0.1f}, {0.55f, 1.5f, 0.0f});
        kit.box({0.5f, 1.4f, -0.12f}, {0.75f, 1.52f, 0.02f});
        return kit.finish();
    });
}

std::shared_ptr<engine::Mesh> Models::tree(int kind, int variant) {
    // Clamped before the key is made, so an out-of-range kind shares an entry with the nearest
    // valid one: 7 finds the same trees as 2.
    kind = std::clamp(kind, 0, 2);
    return ModelCache::cached(
        ModelCache::keyOf("tree", static_cast<float>(kind), variant % 4), [&] {
            ModelKit kit("Tree");
            // Every length below is multiplied by s, so the tree keeps its proportions: variant 0
            // gives 0.85 and variant 3 gives 1.15.
            const float s = 0.85f + 0.1f * static_cast<float>(variant % 4);
            const Color leaf = mix(Color{0.25f, 0.62f, 0.3f, 1}, Color{0.45f, 0.7f, 0.25f, 1},
                                   0.3f * static_cast<float>(variant % 3));
            kit.setColor(Color{0.5f, 0.35f, 0.2f, 1});
            // Every trunk's top is inside its crown, so it has no cap.
            if (kind == 0) {
                kit.cylinder({0, 0, 0}, 0.25f * s, 1.6f * s, 6, false);
                kit.setColor(leaf);
                kit.setFootShade(0.7f);
                // The crown reaches down to 2.6 - 1.4 = 1.2 (times s) and the trunk up to 1.6,
                // which hides the open trunk top. Change either and keep that overlap.
                kit.ball({0, 2.6f * s, 0}, {1.6f * s, 1.4f * s, 1.6f * s});
                kit.setColor(mix(leaf, Color::white(), 0.12f));
                kit.ball({0.5f * s, 3.3f * s, -0.3f * s}, {0.9f * s, 0.8f * s, 0.9f * s});
            } else if (kind == 1) {
                kit.cylinder({0, 0, 0}, 0.22f * s, 1.0f * s, 6, false);
                const Color pine = shade(leaf, 0.8f);
                for (int tier = 0; tier < 3; ++tier) {
                    const float t = static_cast<float>(tier);
                    kit.setColor(mix(pine, Color::white(), 0.06f * t));
                    kit.setFootShade(0.75f);
                    // The tiers start at 0.8, 1.9 and 3.0 (times s) and are 1.8 tall, so each tip
                    // ends 0.7 inside the tier above. cone() adds no base, so a gap between tiers
                    // would show.
                    kit.cone({0, (0.8f + 1.1f * t) * s, 0}, (1.6f - 0.4f * t) * s, 1.8f * s, 7);
                }
            } else {
                kit.cylinder({0, 0, 0}, 0.2f * s, 1.2f * s, 6, false);
                kit.setColor(mix(leaf, Color{0.6f, 0.75f, 0.25f, 1}, 0.4f));
                kit.setFootShade(0.7f);
                // A tall, narrow crown from 0.8 to 5.2 (times s), again reaching below the trunk's
                // top at 1.2.
                kit.ball({0, 3.0f * s, 0}, {0.9f * s, 2.2f * s, 0.9f * s});
            }
            return kit.finish();
        });
}

std::shared_ptr<engine::Mesh> Models::car(Color body, bool far) {
    // The body colour is baked into the vertices, so it belongs in the key: each paint colour is a
    // mesh of its own, shared by the cars that wear it.
    return ModelCache::cached(ModelCache::keyOf(far ? "carFar" : "car", body), [&] {
        ModelKit kit("Car");
        kit.setCoarse(far);
        // Slot 0: lamps; their material is what the driver switches on.
        kit.setSlot(0);
        kit.setColor(Color::white());
        kit.setFootShade(1.0f);
        // The body ends at z = 1.7 and -1.7; each lamp starts 0.02 inside it and stands 0.06
        // proud.
        kit.box({-0.8f, 0.6f, 1.68f}, {-0.45f, 0.8f, 1.76f});
        kit.box({0.45f, 0.6f, 1.68f}, {0.8f, 0.8f, 1.76f});
        kit.box({-0.8f, 0.62f, -1.76f}, {-0.5f, 0.78f, -1.68f});
        kit.box({0.5f, 0.62f, -1.76f}, {0.8f, 0.78f, -1.68f});
        // From here on triangles go to sub-mesh 1, so a change of the lamps' material leaves
        // paint, glass and wheels alone.
        kit.setSlot(1);
        // Body, cabin, windows, bumpers.
        kit.setColor(body);
        kit.setFootShade(0.85f);
        kit.box({-0.9f, 0.3f, -1.7f}, {0.9f, 1.0f, 1.7f}, 0.15f);
        kit.setColor(mix(body, Color::white(), 0.15f));
        kit.box({-0.78f, 1.0f, -0.9f}, {0.78f, 1.6f, 0.7f}, 0.12f);
        kit.setColor(Color{0.3f, 0.45f, 0.6f, 1});
        kit.setFootShade(1.0f);
        // The panes are thin boxes straddling the cabin's walls, 0.03 proud on all four sides, so
        // glass and wall never share a plane.
        kit.box({-0.7f, 1.08f, 0.68f}, {0.7f, 1.52f, 0.73f});
        kit.box({-0.7f, 1.08f, -0.93f}, {0.7f, 1.52f, -0.88f});
        kit.box({-0.81f, 1.1f, -0.75f}, {-0.76f, 1.5f, 0.55f});
        kit.box({0.76f, 1.1f, -0.75f}, {0.81f, 1.5f, 0.55f});
        kit.setColor(Color{0.25f, 0.25f, 0.28f, 1});
        kit.box({-0.92f, 0.3f, 1.65f}, {0.92f, 0.5f, 1.8f}, 0.05f);
        kit.box({-0.92f, 0.3f, -1.8f}, {0.92f, 0.5f, -1.65f}, 0.05f);
        // Wheels with light hubs.
        for (int sx = -1; sx <= 1; sx += 2) {
            for (int sz = -1; sz <= 1; sz += 2) {
                const float x = 0.82f * static_cast<float>(sx);
                const float z = 1.05f * static_cast<float>(sz);
                kit.setColor(Color{0.12f, 0.12f, 0.14f, 1});
                // The centre height equals the radius, so the tyre just touches y = 0. Passing sx
                // closes only the end facing away from the car. Far, the 10 sides become 5.
                kit.wheel({x, 0.38f, z}, 0.38f, 0.3f, 10, sx);
                if (far) {
                    continue;
                }
                kit.setColor(Color{0.75f, 0.75f, 0.78f, 1});
                // The hub's outer face is at 0.82 + 0.13 + 0.03 = 0.98, just 0.01 beyond the
                // tyre's at 0.97; any less and the tyre's cap would cover it.
                kit.wheel({x + 0.13f * static_cast<float>(sx), 0.38f, z}, 0.18f, 0.06f, 8, sx);
            }
        }
        return kit.finish();
    });
}

std::shared_ptr<engine::Mesh> Models::streetLamp(bool far) {
    return ModelCache::cached(far ? "lampFar" : "lamp", [far] {
        ModelKit kit("StreetLamp");
        kit.setCoarse(far);
        kit.setColor(Color{0.3f, 0.32f, 0.36f, 1});
        // Far, 8 sides would halve to 4, but the kit never goes below 5, so the pole still looks
        // round.
        kit.cylinder({0, 0, 0}, 0.28f, 0.4f, 8);
        kit.cylinder({0, 0.4f, 0}, 0.12f, 4.8f, 8);
        // The arm begins inside the pole and ends at z = 0.95, inside the lamp shade centred on
        // 0.9, so neither joint shows.
        kit.box({-0.07f, 4.95f, -0.07f}, {0.07f, 5.1f, 0.95f});
        kit.setColor(Color{0.25f, 0.26f, 0.3f, 1});
        kit.setFootShade(1.0f);
        static constexpr Vector2 kShade[] = {
            {0.0f, 0.0f}, {0.4f, 0.05f}, {0.3f, 0.3f}, {0.0f, 0.35f}};
        // The points run bottom to top because the direction of each step decides which way its
        // band faces. The first band rises 0.05 over 0.4, enough of a slope that finish() does not
        // take it for a straight underside.
        kit.lathe({0, 4.75f, 0.9f}, kShade, 8);
        kit.setColor(Color{1.0f, 0.9f, 0.6f, 1});
        kit.cylinder({0, 4.7f, 0.9f}, 0.22f, 0.06f, 8, false, true);
        return kit.finish();
    });
}

std::shared_ptr<engine::Mesh> Models::fence(float length) {
    return ModelCache::cached(ModelCache::keyOf("fence", length), [&] {
        ModelKit kit("Fence");
        kit.setColor(Color{0.97f, 0.96f, 0.92f, 1});
        kit.setFootShade(0.7f);
        // Rounded down, then spread evenly: a length of 2 gives 4 pickets 0.5 apart, centred at
        // 0.25, 0.75, 1.25 and 1.75. The minimum of 2 also keeps the division below from dividing
        // by zero on a very short fence.
        const int pickets = std::max(2, static_cast<int>(length / 0.45f));
        const float step = length / static_cast<float>(pickets);
        for (int i = 0; i < pickets; ++i) {
            const float x = step * (static_cast<float>(i) + 0.5f);
            kit.box({x - 0.09f, 0, -0.04f}, {x + 0.09f, 1.0f, 0.04f});
            // The pointed tip is a single flat triangle facing -z, set 0.001 in front of the
            // picket's face. triangle() does not turn faces round, so the corner order matters.
            kit.triangle({x - 0.09f, 1.0f, -0.041f}, {x + 0.09f, 1.0f, -0.041f},
                         {x, 1.15f, -0.041f});
        }
        kit.setFootShade(1.0f);
        kit.setColor(Color{0.9f, 0.88f, 0.84f, 1});
        // Both rails lie against the pickets' back at z = 0.04 and run the full length, tying the
        // pickets together.
        kit.box({0, 0.3f, 0.04f}, {length, 0.4f, 0.1f});
        kit.box({0, 0.75f, 0.04f}, {length, 0.85f, 0.1f});
        return kit.finish();
    });
}

std::shared_ptr<engine::Mesh> Models::hedge(float length, bool far) {
    return ModelCache::cached(ModelCache::keyOf(far ? "hedgeFar" : "hedge", length), [&] {
        ModelKit kit("Hedge");
        kit.setCoarse(far);
        kit.setColor(Color{0.22f, 0.5f, 0.25f, 1});
        kit.setFootShade(0.65f);
        kit.box({0, 0, -0.6f}, {length, 1.3f, 0.6f}, 0.25f);
        // Bumps along the top so it reads as leaves, not a wall.
        kit.setColor(Color{0.27f, 0.57f, 0.28f, 1});
        // From afar, fewer and larger bumps, bulging past the unbevelled sides as the near
        // ones do past the bevel: the same beaded outline at a quarter of the cost.
        const float spacing = far ? 1.6f : 1.2f;
        // A length of 4 gives 3 bumps near and 2 far, each centred in its equal share of the
        // length. At least one is kept, so a hedge shorter than the spacing has a bump at its
        // middle.
        const int bumps = std::max(1, static_cast<int>(length / spacing));
        for (int i = 0; i < bumps; ++i) {
            const float x = length * (static_cast<float>(i) + 0.5f) / static_cast<float>(bumps);
            if (far) {
                kit.ball({x, 1.25f, 0}, {0.9f, 0.4f, 0.78f});
            } else {
                kit.ball({x, 1.25f, 0}, {0.7f, 0.35f, 0.6f});
            }
        }
        return kit.finish();
    });
}

std::shared_ptr<engine::Mesh> Models::road(float length, float width) {
    return ModelCache::cached(ModelCache::keyOf("road", length, width), [&] {
        ModelKit kit("Road");
        kit.setFootShade(1.0f);
        const float l = length * 0.5f;
        const float w = width * 0.5f;
        kit.setColor(Color{0.36f, 0.38f, 0.44f, 1});
        kit.box({-l, -0.05f, -w}, {l, 0.0f, w});
        kit.setColor(Color{0.75f, 0.76f, 0.78f, 1});
        // The kerbs lie outside the given width, so the whole model is 0.7 wider than `width`.
        kit.box({-l, -0.05f, -w - 0.35f}, {l, 0.08f, -w}, 0.02f);
        kit.box({-l, -0.05f, w}, {l, 0.08f, w + 0.35f}, 0.02f);
        kit.setColor(Color{0.98f, 0.92f, 0.55f, 1});
        // Painted on: a dash's sides would be a hundredth of a unit high.
        constexpr float kPaint = 0.012f;
        // Dashes are 1.6 long, one every 3, and one that would reach the end is left out: a length
        // of 10 has them at -4.4, -1.4 and 1.6.
        for (float x = -l + 0.6f; x + 1.6f < l; x += 3.0f) {
            // quad() keeps the corner order it is given. Reversed, the dash would face straight
            // down and finish() would remove it.
            kit.quad({x, kPaint, -0.09f}, {x + 1.6f, kPaint, -0.09f}, {x + 1.6f, kPaint, 0.09f},
                     {x, kPaint, 0.09f});
        }
        // The ground shade is switched off: the surface lies at y = 0, where the default would
        // darken all of it to 0.7.
        return kit.finish(1.0f, 0.0f);
    });
}

std::shared_ptr<engine::Mesh> Models::ground(float size, Color base) {
    // A negative part asks for the whole grid.
    return groundPart(size, base, -1);
}

std::shared_ptr<engine::Mesh> Models::groundPart(float size, Color base, int part) {
    return ModelCache::cached(ModelCache::keyOf("ground", size, base, part), [&] {
        ModelKit kit("Ground");
        kit.setFootShade(1.0f);
        // A grid of tiles, each tinted a little by a smooth pattern, so the grass has patches
        // without any seams a player could see. A part is a block of the same grid.
        constexpr int kTiles = 20;
        // kGroundParts has to divide kTiles evenly: 4 gives blocks of 5 tiles, while 3 would give
        // 6 and leave the last two rows in no part.
        constexpr int kSpan = kTiles / kGroundParts;
        const bool whole = part < 0;
        // Parts count along x first, then along z, from 0 to kGroundParts squared minus 1.
        const int i0 = whole ? 0 : (part % kGroundParts) * kSpan;
        const int j0 = whole ? 0 : (part / kGroundParts) * kSpan;
        const int span = whole ? kTiles : kSpan;
        const float tile = size / static_cast<float>(kTiles);
        // Measured from the whole field's corner, also for a part, so the parts fit together when
        // all are drawn at the same origin.
        const float start = -size * 0.5f;
        for (int i = i0; i < i0 + span; ++i) {
            for (int j = j0; j < j0 + span; ++j) {
                const float x = start + tile * static_cast<float>(i);
                const float z = start + tile * static_cast<float>(j);
                // Taken from the tile's place in the whole grid, so a part gets the same tints as
                // that area of the full ground. It stays within -1.5 and 1.5.
                const float wave = std::sin(static_cast<float>(i) * 0.7f) *
                                       std::cos(static_cast<float>(j) * 0.55f) +
                                   0.5f * std::sin(static_cast<float>(i + j) * 0.31f);
                const uint32_t bits = mixBits(static_cast<uint32_t>(i * kTiles + j));
                // The wave shifts the brightness by at most 0.0675 and the per-tile hash by at
                // most 0.01, so the patches dominate and the grain stays faint.
                const float f = 1.0f + 0.045f * wave + 0.02f * (unit(bits) - 0.5f);
                kit.setColor({base.r * f, base.g * (f + 0.01f * wave), base.b * f, 1.0f});
                kit.quad({x, 0, z}, {x + tile, 0, z}, {x + tile, 0, z + tile}, {x, 0, z + tile});
            }
        }
        return kit.finish(1.0f, 0.0f);
    });
}

std::shared_ptr<engine::Mesh> Models::park(bool far) {
    return ModelCache::cached(far ? "parkFar" : "park", [far] {
        ModelKit kit("Park");
        kit.setColor(Color{0.42f, 0.72f, 0.33f, 1});
        kit.cylinder({0, 0, 0}, 2.6f, 0.25f, 12);
        kit.setColor(Color{0.85f, 0.8f, 0.68f, 1});
        kit.box({-2.2f, 0.25f, -0.35f}, {2.2f, 0.28f, 0.35f});
        kit.setColor(Color{0.5f, 0.35f, 0.2f, 1});
        kit.cylinder({-1.2f, 0.25f, 1.0f}, 0.2f, 1.3f, 6, false);  // its top is in the crown
        kit.setColor(Color{0.3f, 0.65f, 0.3f, 1});
        kit.setFootShade(0.7f);
        kit.ball({-1.2f, 2.2f, 1.0f}, {1.2f, 1.1f, 1.2f});
        // A bench: two legs, a seat and a back.
        kit.setCoarse(far);
        kit.setColor(Color{0.6f, 0.4f, 0.25f, 1});
        kit.setFootShade(0.8f);
        kit.box({0.4f, 0.25f, -1.3f}, {0.55f, 0.7f, -1.1f});
        kit.box({1.65f, 0.25f, -1.3f}, {1.8f, 0.7f, -1.1f});
        kit.setFootShade(1.0f);
        kit.box({0.3f, 0.7f, -1.45f}, {1.9f, 0.8f, -0.95f}, 0.02f);
        kit.box({0.3f, 0.8f, -0.98f}, {1.9f, 1.3f, -0.9f}, 0.02f);
        // Flower beds in two colours.
        const Color petals[2] = {{0.95f, 0.35f, 0.45f, 1}, {1.0f, 0.85f, 0.3f, 1}};
        for (int i = 0; i < 6; ++i) {
            // The angles run from 0.6 to 2.85 radians, less than half a turn, so z stays positive
            // and the beds keep clear of the path and the bench.
            const float a = 0.6f + 0.45f * static_cast<float>(i);
            kit.setColor(petals[i % 2]);
            kit.ball({2.0f * std::cos(a), 0.4f, 2.0f * std::sin(a)}, {0.22f, 0.18f, 0.22f});
        }
        return kit.finish();
    });
}

std::shared_ptr<engine::Mesh> Models::fountain() {
    return ModelCache::cached("fountain", [] {
        ModelKit kit("Fountain");
        // Up the outer wall, over the rim, then down the inner wall to 0.3. That last downward
        // step makes the inner wall face the centre.
        static constexpr Vector2 kBasin[] = {
            {2.4f, 0.0f}, {2.4f, 0.55f}, {2.1f, 0.6f}, {2.1f, 0.3f}};
        kit.setColor(Color{0.85f, 0.83f, 0.8f, 1});
        kit.lathe({0, 0, 0}, kBasin, 14);
        // The water is only its surface: its side would stand behind the basin's walls.
        static constexpr Vector2 kWater[] = {{2.1f, 0.45f}, {0.0f, 0.45f}};
        kit.setColor(Color{0.35f, 0.65f, 0.95f, 1});
        // A flat part lies wholly at its own foot, so any foot shade would darken the entire
        // surface.
        kit.setFootShade(1.0f);
        // Same radius and side count as the basin's inner wall, so the edges meet. Listed from rim
        // to centre, the surface faces up.
        kit.lathe({0, 0, 0}, kWater, 14);
        kit.setColor(Color{0.88f, 0.86f, 0.82f, 1});
        kit.setFootShade(0.85f);
        static constexpr Vector2 kColumn[] = {{0.35f, 0.0f}, {0.25f, 0.4f}, {0.2f, 1.4f},
                                              {0.9f, 1.6f},  {1.0f, 1.8f},  {0.0f, 1.85f}};
        kit.lathe({0, 0.45f, 0}, kColumn, 12);
        kit.setColor(Color{0.55f, 0.8f, 1.0f, 1});
        kit.setFootShade(1.0f);
        // Starts at the column's top, 0.45 + 1.85 = 2.3.
        kit.cone({0, 2.3f, 0}, 0.3f, 0.9f, 8);
        return kit.finish();
    });
}

std::shared_ptr<engine::Mesh> Models::cableDrum() {
    return ModelCache::cached("drum", [] {
        ModelKit kit("CableDrum");
        kit.setColor(Color{0.65f, 0.45f, 0.28f, 1});
        kit.wheel({-0.55f, 0.9f, 0}, 0.9f, 0.12f, 12);
        kit.wheel({0.55f, 0.9f, 0}, 0.9f, 0.12f, 12);
        kit.setColor(Color{0.15f, 0.15f, 0.18f, 1});
        // The core reaches 0.5 to each side and the flanges start at 0.49, so its ends are buried
        // in them.
        kit.wheel({0, 0.9f, 0}, 0.65f, 1.0f, 12);
        kit.setColor(Color{0.5f, 0.35f, 0.22f, 1});
        kit.box({-0.8f, 0, -0.5f}, {0.8f, 0.15f, 0.5f});
        return kit.finish();
    });
}

std::shared_ptr<engine::Mesh> Models::bead(float radius) {
    return ModelCache::cached(ModelCache::keyOf("bead", radius), [&] {
        ModelKit kit("Bead");
        kit.setFootShade(1.0f);
        kit.ball({0, 0, 0}, {radius, radius, radius});
        // No ground shade, since the ball is centred on the origin and its lower half would come
        // out dark.
        return kit.finish(1.0f, 0.0f);
    });
}

}  // namespace scene
