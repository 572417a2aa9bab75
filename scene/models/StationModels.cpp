/*
 * Builds the meshes of a power station from boxes, cylinders, lathed profiles and flat quads. Each
 * method makes a cache key from its parameters and hands ModelCache a lambda that fills a ModelKit
 * and returns the finished mesh, so a parameter that changes the shape has to be in the key as
 * well. The kit carries running state: colour, coarseness, foot shade and the faces lying against
 * something apply to the shapes added after them, so moving a line can restyle what follows. The
 * far variants have keys of their own, or a near mesh could be handed out in their place.
 */
#include "scene/models/StationModels.h"

#include <algorithm>
#include <span>

#include "scene/models/ModelCache.h"
#include "scene/models/ModelKit.h"
#include "scene/models/ModelVariety.h"

namespace scene {

using engine::Color;
using engine::Vector2;
using namespace modelvariety;

namespace {

// A panel cell from afar: its top alone, at `y`, from (x0, z0) to (x1, z1).
void tile(ModelKit& kit, Color color, float x0, float z0, float x1, float z1, float y) {
    // The corners go round so that the quad faces up when x0 < x1 and z0 < z1; swapping one pair
    // reverses the winding and turns the face down.
    kit.setColor(color);
    kit.quad({x0, y, z0}, {x1, y, z0}, {x1, y, z1}, {x0, y, z1});
}

}  // namespace

std::shared_ptr<engine::Mesh> StationModels::panel(int level, bool far) {
    // Clamped before the key is made and the colour tables are read: a level of 7 shares level 4's
    // mesh, and the index stays inside the five entries.
    level = std::clamp(level, 0, 4);
    return ModelCache::cached(ModelCache::keyOf(far ? "panelFar" : "panel", level), [&] {
        static constexpr Color kCells[5] = {{0.16f, 0.32f, 0.78f, 1},
                                            {0.1f, 0.55f, 0.75f, 1},
                                            {0.42f, 0.25f, 0.8f, 1},
                                            {0.85f, 0.42f, 0.15f, 1},
                                            {0.92f, 0.72f, 0.12f, 1}};
        static constexpr Color kFrames[5] = {{0.85f, 0.87f, 0.9f, 1},
                                             {0.85f, 0.87f, 0.9f, 1},
                                             {0.95f, 0.95f, 0.98f, 1},
                                             {0.98f, 0.85f, 0.45f, 1},
                                             {1.0f, 0.92f, 0.55f, 1}};
        ModelKit kit("Panel");
        kit.setSeenFromBelow(true);  // it tilts after the sun
        kit.setCoarse(far);
        kit.setFootShade(1.0f);
        const float size = 3.0f + 0.3f * static_cast<float>(level);
        const int cells = 3 + level;
        const float half = size * 0.5f;
        // Backing tray, then the frame rails.
        kit.setColor(Color{0.2f, 0.22f, 0.27f, 1});
        kit.box({-half, -0.1f, -half}, {half, 0.02f, half}, 0.03f);
        kit.setColor(kFrames[level]);
        const float rail = 0.14f + 0.02f * static_cast<float>(level);
        // The two rails along x run the full width and the two along z fit between them, so no
        // corner is built twice.
        kit.box({-half, 0.0f, -half}, {half, 0.1f, -half + rail}, 0.02f);
        kit.box({-half, 0.0f, half - rail}, {half, 0.1f, half}, 0.02f);
        kit.box({-half, 0.0f, -half + rail}, {-half + rail, 0.1f, half - rail}, 0.02f);
        kit.box({half - rail, 0.0f, -half + rail}, {half, 0.1f, half - rail}, 0.02f);
        // The cell grid: raised tiles with a lighter top edge band that catches the sun.
        const float inner = size - rail * 2.0f;
        // The cells divide what the rails leave. At level 0 that is 3.0 - 0.28 = 2.72, a pitch of
        // about 0.907; with a gap of 0.05 taken off each side a cell is about 0.807 wide and
        // neighbours stand 0.1 apart.
        const float pitch = inner / static_cast<float>(cells);
        const float gap = 0.05f;
        for (int i = 0; i < cells; ++i) {
            for (int j = 0; j < cells; ++j) {
                const float x0 = -half + rail + pitch * static_cast<float>(i) + gap;
                const float z0 = -half + rail + pitch * static_cast<float>(j) + gap;
                // A checkerboard: cells with an even i + j are darkened to 0.9, the others keep
                // the full colour.
                const float tint = 0.9f + 0.1f * static_cast<float>((i + j) % 2);
                const float x1 = x0 + pitch - gap * 2;
                const float z1 = z0 + pitch - gap * 2;
                const Color cell = shade(kCells[level], tint);
                const Color band = mix(kCells[level], Color::white(), 0.45f);
                if (far) {
                    // The cell tile stops where the band begins, so the two don't overlap. Both
                    // heights match the tops of the near boxes below, which keeps the surface
                    // level when one mesh is swapped for the other.
                    tile(kit, cell, x0, z0, x1, z1 - 0.06f, 0.07f);
                    tile(kit, band, x0, z1 - 0.06f, x1, z1, 0.075f);
                    continue;
                }
                kit.setColor(cell);
                kit.box({x0, 0.02f, z0}, {x1, 0.07f, z1});
                kit.setColor(band);
                // The band ends 0.005 above the cell's top; in the same plane the two faces would
                // flicker against each other.
                kit.box({x0, 0.07f, z1 - 0.06f}, {x1, 0.075f, z1});
            }
        }
        // Higher levels gain corner caps, then a centre emblem and a crest.
        if (level >= 2) {
            kit.setColor(Color{0.98f, 0.82f, 0.3f, 1});
            for (int sx = -1; sx <= 1; sx += 2) {
                for (int sz = -1; sz <= 1; sz += 2) {
                    // Centred on the rail's corner and wider than the rail, so a cap hangs over
                    // the outer edge. At level 2 the rail is 0.18 and `half` 1.8: the centre is at
                    // 1.71 and the cap runs from 1.566 to 1.854.
                    const float x = static_cast<float>(sx) * (half - rail * 0.5f);
                    const float z = static_cast<float>(sz) * (half - rail * 0.5f);
                    kit.box({x - rail * 0.8f, 0.0f, z - rail * 0.8f},
                            {x + rail * 0.8f, 0.16f, z + rail * 0.8f}, 0.03f);
                }
            }
        }
        if (level >= 3) {
            // Round from afar too: it is the panel's emblem.
            kit.setCoarse(false);
            kit.setColor(Color{1.0f, 0.95f, 0.7f, 1});
            kit.cylinder({0, 0.07f, 0}, 0.35f, 0.08f, 8);
            // Put back for the crest, which loses its bevel from afar.
            kit.setCoarse(far);
        }
        if (level >= 4) {
            kit.setColor(Color{1.0f, 0.85f, 0.3f, 1});
            // The crest stands on the +z rail, whose top is at 0.1. With `half` at 2.1 it runs
            // from x = -1.26 to 1.26.
            kit.box({-half * 0.6f, 0.1f, half - rail}, {half * 0.6f, 0.35f, half}, 0.04f);
        }
        return kit.finish(1.0f, 0.0f);
    });
}

// The foot stays the same size and the post takes up the difference, so `height` has to be above
// 0.4 for the post to have any length.
std::shared_ptr<engine::Mesh> StationModels::panelStand(float height, bool far) {
    return ModelCache::cached(ModelCache::keyOf(far ? "standFar" : "stand", height), [&] {
        ModelKit kit("PanelStand");
        kit.setCoarse(far);
        kit.setColor(Color{0.55f, 0.58f, 0.63f, 1});
        kit.box({-0.6f, 0, -0.6f}, {0.6f, 0.25f, 0.6f}, 0.06f);
        kit.setColor(Color{0.78f, 0.8f, 0.84f, 1});
        // The post ends at height - 0.15, inside the head, which starts at height - 0.25. For a
        // height of 2 the post runs from 0.25 to 1.85 and the head from 1.75 to 1.95.
        kit.cylinder({0, 0.25f, 0}, 0.16f, height - 0.4f, 8);
        kit.setColor(Color{0.45f, 0.48f, 0.52f, 1});
        // The head's top is 0.05 below the pivot, while the panel's tray reaches 0.1 below it, so
        // a level panel sinks slightly into the head and leaves no slit.
        kit.box({-0.3f, height - 0.25f, -0.2f}, {0.3f, height - 0.05f, 0.2f}, 0.04f);
        return kit.finish();
    });
}

std::shared_ptr<engine::Mesh> StationModels::lockedPad(bool far) {
    return ModelCache::cached(far ? "lockedFar" : "locked", [far] {
        ModelKit kit("LockedPad");
        // The slab keeps its bevel even from afar: the day camera sees its lit rim.
        kit.setColor(Color{0.52f, 0.58f, 0.68f, 1});
        kit.box({-1.8f, 0, -1.8f}, {1.8f, 0.3f, 1.8f}, 0.1f);
        kit.setCoarse(far);
        kit.setColor(Color{0.42f, 0.47f, 0.56f, 1});
        // The heights build on each other as plain numbers: slab to 0.3, plate to 0.34, padlock
        // from 0.34. A thicker slab means moving every part above it.
        kit.box({-1.4f, 0.3f, -1.4f}, {1.4f, 0.34f, 1.4f});
        // A padlock lying on the pad: body and shackle.
        kit.setColor(Color{0.95f, 0.78f, 0.3f, 1});
        kit.setFootShade(0.8f);
        kit.box({-0.5f, 0.34f, -0.55f}, {0.5f, 0.5f, 0.25f}, 0.05f);
        // The shackle is a square U: two legs from the body's edge at z = 0.25 out to 0.75, and a
        // bar across their ends. It is 0.04 lower than the body.
        kit.box({-0.4f, 0.34f, 0.25f}, {-0.25f, 0.46f, 0.75f});
        kit.box({0.25f, 0.34f, 0.25f}, {0.4f, 0.46f, 0.75f});
        kit.box({-0.4f, 0.34f, 0.6f}, {0.4f, 0.46f, 0.75f});
        return kit.finish();
    });
}

std::shared_ptr<engine::Mesh> StationModels::batteryCase(int level, Color body, bool far) {
    level = std::clamp(level, 0, 4);
    // The body colour is baked into the mesh, so it belongs in the key: two colours at one level
    // are two meshes.
    return ModelCache::cached(ModelCache::keyOf(far ? "batteryFar" : "battery", level, body), [&] {
        ModelKit kit("Battery");
        kit.setCoarse(far);
        // Runs from 2.9 at level 0 to 4.3 at level 4. The lid, ribs and terminals are placed from
        // it, while the foot and the charge window keep their size.
        const float height = 2.9f + 0.35f * static_cast<float>(level);
        // Casing (centred 1.0 behind the fill), a darker foot and lid band.
        kit.setColor(shade(body, 0.6f));
        kit.box({-4.2f, 0, -0.8f}, {4.2f, 0.35f, 2.8f}, 0.08f);
        kit.setColor(body);
        kit.box({-4.0f, 0.35f, -0.6f}, {4.0f, height - 0.3f, 2.6f}, 0.15f);
        kit.setColor(shade(body, 0.75f));
        kit.setFootShade(1.0f);
        kit.box({-4.1f, height - 0.3f, -0.7f}, {4.1f, height, 2.7f}, 0.08f);
        // The charge window: a dark recess the fill bar rises in front of. Its back and the
        // ribs' inner faces are inside the casing.
        kit.setColor(Color{0.1f, 0.12f, 0.16f, 1});
        kit.setAgainst({engine::Vector3{0, 0, 1}});
        // The front, at z = -0.68, is 0.08 ahead of the casing but behind the foot's and the
        // lid's, which cover what overlaps them. At level 0 the lid starts at 2.6 and hides the
        // window's top; from level 1 on it starts at 2.95 or higher and clears it.
        kit.box({-3.65f, 0.25f, -0.68f}, {3.65f, 2.85f, -0.58f});
        // Ribs on the sides; more with each level.
        kit.setColor(shade(body, 0.85f));
        const int ribs = 2 + level;
        for (int r = 0; r < ribs; ++r) {
            // Dividing by the count, not the count less one, leaves room for the last rib's width.
            // Level 0 puts ribs at -0.2 and 1.0; level 4 puts six 0.4 apart, the last ending at
            // 2.05, short of the casing's back at 2.6.
            const float z = -0.2f + 2.4f * static_cast<float>(r) / static_cast<float>(ribs);
            kit.setAgainst({engine::Vector3{1, 0, 0}});
            kit.box({-4.15f, 0.6f, z}, {-4.0f, height - 0.5f, z + 0.25f});
            kit.setAgainst({engine::Vector3{-1, 0, 0}});
            kit.box({4.0f, 0.6f, z}, {4.15f, height - 0.5f, z + 0.25f});
        }
        // Cleared because the terminals and their marks have no side against the casing's flanks.
        kit.setAgainst({});
        // Terminals: red plus, dark minus. Even from afar they are the round dots a player
        // reads as a battery's.
        kit.setCoarse(false);
        kit.setFootShade(0.8f);
        kit.setColor(Color{0.9f, 0.25f, 0.2f, 1});
        kit.cylinder({-2.4f, height, 1.0f}, 0.38f, 0.45f, 10);
        kit.setColor(Color{0.22f, 0.22f, 0.25f, 1});
        kit.cylinder({2.4f, height, 1.0f}, 0.38f, 0.45f, 10);
        kit.setColor(Color{0.85f, 0.85f, 0.88f, 1});
        // The marks lie on the terminals' tops, 0.45 above the lid: two crossed bars for the plus,
        // a single one for the minus.
        kit.box({-2.6f, height + 0.45f, 0.95f}, {-2.2f, height + 0.52f, 1.05f});
        kit.box({-2.45f, height + 0.45f, 0.8f}, {-2.35f, height + 0.52f, 1.2f});
        kit.box({2.2f, height + 0.45f, 0.95f}, {2.6f, height + 0.52f, 1.05f});
        return kit.finish();
    });
}

std::shared_ptr<engine::Mesh> StationModels::transformer(bool far) {
    return ModelCache::cached(far ? "transformerFar" : "transformer", [far] {
        ModelKit kit("Transformer");
        kit.setCoarse(far);
        // Concrete plinth, the tank, and cooling fins along both sides.
        kit.setColor(Color{0.72f, 0.72f, 0.7f, 1});
        kit.box({-2.1f, 0, -1.6f}, {2.1f, 0.35f, 1.6f}, 0.08f);
        kit.setColor(Color{0.42f, 0.5f, 0.58f, 1});
        kit.box({-1.5f, 0.35f, -1.1f}, {1.5f, 2.9f, 1.1f}, 0.12f);
        kit.setColor(Color{0.36f, 0.43f, 0.5f, 1});
        kit.setFootShade(0.85f);
        // Their inner faces are on the tank.
        for (int f = 0; f < 6; ++f) {
            // Six fins from x = -1.25 to 1.25, which keeps them within the tank's 1.5 on either
            // side.
            const float x = -1.25f + 0.5f * static_cast<float>(f);
            kit.setAgainst({engine::Vector3{0, 0, 1}});
            kit.box({x - 0.06f, 0.5f, -1.45f}, {x + 0.06f, 2.6f, -1.1f});
            kit.setAgainst({engine::Vector3{0, 0, -1}});
            kit.box({x - 0.06f, 0.5f, 1.1f}, {x + 0.06f, 2.6f, 1.45f});
        }
        kit.setAgainst({});
        kit.setColor(Color{0.3f, 0.35f, 0.42f, 1});
        kit.setFootShade(1.0f);
        kit.box({-1.6f, 2.9f, -1.2f}, {1.6f, 3.1f, 1.2f}, 0.05f);
        // A warning plate on the front.
        kit.setColor(Color{1.0f, 0.82f, 0.15f, 1});
        kit.setAgainst({engine::Vector3{0, 0, 1}});
        kit.box({-0.45f, 1.4f, -1.16f}, {0.45f, 2.1f, -1.1f});
        kit.setAgainst({});
        kit.setColor(Color{0.15f, 0.15f, 0.15f, 1});
        // Set 0.01 in front of the plate so that the two don't share a plane. The corner order
        // makes it face -z, like the plate's front.
        kit.triangle({-0.22f, 1.55f, -1.17f}, {0.22f, 1.55f, -1.17f}, {0.0f, 1.95f, -1.17f});
        // Three insulators: stacked porcelain discs with a metal cap.
        for (int i = 0; i < 3; ++i) {
            const float x = -0.9f + 0.9f * static_cast<float>(i);
            static constexpr Vector2 kInsulator[] = {{0.18f, 0.0f}, {0.32f, 0.1f}, {0.18f, 0.2f},
                                                     {0.28f, 0.3f}, {0.16f, 0.4f}, {0.24f, 0.5f},
                                                     {0.12f, 0.6f}, {0.12f, 0.8f}};
            // From afar the discs' rims are a pixel's ripple on a tapering stack.
            static constexpr Vector2 kInsulatorFar[] = {
                {0.3f, 0.0f}, {0.26f, 0.3f}, {0.2f, 0.55f}, {0.12f, 0.8f}};
            kit.setColor(Color{0.92f, 0.92f, 0.88f, 1});
            kit.setFootShade(0.85f);
            // Each profile point is a radius and a height above the lid at 3.1. Both profiles end
            // at a radius of 0.12 and a height of 0.8, so the cap at 3.9 fits either. The arrays
            // differ in length, and the spans give the two branches one type.
            kit.lathe({x, 3.1f, 0},
                      far ? std::span<const Vector2>(kInsulatorFar)
                          : std::span<const Vector2>(kInsulator),
                      8);
            // The cap changes colour and foot shade, which is why each pass sets both again before
            // its porcelain.
            kit.setColor(Color{0.6f, 0.62f, 0.66f, 1});
            kit.setFootShade(1.0f);
            kit.cylinder({x, 3.9f, 0}, 0.14f, 0.12f, 8);
        }
        return kit.finish();
    });
}

}  // namespace scene
