#include "scene/models/HouseModels.h"

#include <algorithm>
#include <cstdint>

#include "scene/models/ModelCache.h"
#include "scene/models/ModelKit.h"
#include "scene/models/ModelVariety.h"
#include "scene/tuning/DistrictLook.h"

namespace scene {

namespace {

using engine::Color;
using engine::Vector3;
using namespace modelvariety;

// A flat quad on a wall facing -z (front) or +z (back), `lift` off the wall.
void wallQuad(ModelKit& kit, float l, float r, float y0, float y1, float z, float facing,
              float lift) {
    const float pz = z + facing * lift;
    if (facing < 0) {
        kit.quad({l, y0, pz}, {r, y0, pz}, {r, y1, pz}, {l, y1, pz});
    } else {
        kit.quad({r, y0, pz}, {l, y0, pz}, {l, y1, pz}, {r, y1, pz});
    }
}

// A framed window on a wall facing -z (front) or +z (back): the frame in the body slot, the
// pane in its own slot, set in a little. The coarse kit paints the frame as one quad behind
// the pane and the cross bar as one in front: from afar the frame's depth is under a pixel.
void window(ModelKit& kit, size_t paneSlot, Color trim, float x, float y0, float y1, float w,
            float z, float facing) {
    const float f = 0.12f;
    const Vector3 wall{0, 0, -facing};
    kit.setSlot(HouseModels::kHouseBodySlot);
    kit.setColor(trim);
    kit.setFootShade(1.0f);
    if (kit.coarse()) {
        wallQuad(kit, x - w * 0.5f - f, x + w * 0.5f + f, y0 - f, y1 + f, z, facing, 0.01f);
        wallQuad(kit, x - 0.04f, x + 0.04f, y0, y1, z, facing, 0.02f);
    } else {
        const float out = z + facing * 0.06f;
        kit.setAgainst({wall});
        kit.box({x - w * 0.5f - f, y0 - f, std::min(z, out)},
                {x + w * 0.5f + f, y0, std::max(z, out)});
        kit.box({x - w * 0.5f - f, y1, std::min(z, out)},
                {x + w * 0.5f + f, y1 + f, std::max(z, out)});
        // The side bars and the cross bar end on the top and bottom bars.
        kit.setAgainst({wall, Vector3::up(), Vector3::down()});
        kit.box({x - w * 0.5f - f, y0, std::min(z, out)}, {x - w * 0.5f, y1, std::max(z, out)});
        kit.box({x + w * 0.5f, y0, std::min(z, out)}, {x + w * 0.5f + f, y1, std::max(z, out)});
        // A cross bar splits the pane into four.
        kit.box({x - 0.04f, y0, std::min(z, z + facing * 0.04f)},
                {x + 0.04f, y1, std::max(z, z + facing * 0.04f)});
    }
    // The sill under the window stands out far enough to show from afar too.
    kit.setAgainst({wall});
    kit.box({x - w * 0.5f - f * 1.5f, y0 - f * 1.8f, std::min(z, z + facing * 0.18f)},
            {x + w * 0.5f + f * 1.5f, y0 - f, std::max(z, z + facing * 0.18f)});
    kit.setAgainst({});
    kit.setSlot(paneSlot);
    kit.setColor(Color::white());
    wallQuad(kit, x - w * 0.5f, x + w * 0.5f, y0, y1, z, facing, 0.015f);
}

}  // namespace

HouseStyle HouseModels::houseStyle(int index) {
    const auto i = static_cast<uint32_t>(index);
    HouseStyle style;
    style.width = 5.6f + 1.0f * unit(mixBits(i * 3u + 1u));
    style.depth = 4.6f + 0.8f * unit(mixBits(i * 5u + 2u));
    style.wallHeight = 3.0f + 0.5f * unit(mixBits(i * 7u + 3u));
    style.roofHeight = 1.4f + 1.0f * unit(mixBits(i * 11u + 4u));
    style.wall = housecolours::kWalls[mixBits(i * 13u + 5u) % std::size(housecolours::kWalls)];
    style.roof = housecolours::kRoofs[mixBits(i * 17u + 6u) % std::size(housecolours::kRoofs)];
    style.door = housecolours::kDoors[mixBits(i * 19u + 7u) % std::size(housecolours::kDoors)];
    style.chimney = mixBits(i * 23u + 8u) % 3u != 0u;
    style.porch = mixBits(i * 29u + 9u) % 2u == 0u;
    return style;
}

HouseStyle HouseModels::districtStyle(int index, int district, bool terraced) {
    if (district < 0) {
        return houseStyle(index);
    }
    constexpr int kShapes = 3;
    const int shape = ((index % kShapes) + kShapes) % kShapes;
    HouseStyle style = houseStyle(district * 11 + shape);
    const district_look::Family& look = district_look::family(district);
    style.roof = look.roof;
    style.wall = shape == 1 ? look.wallB : look.wallA;
    style.wallHeight = look.wallHeight;
    // Within the plot, so neighbours at the closest spacing never meet.
    style.width = std::min(style.width, 6.2f);
    style.depth = std::min(style.depth, 5.0f);
    if (terraced) {
        style.width = 6.0f;
        style.depth = 5.0f;
        style.porch = false;
        style.chimney = shape != 2;
    }
    return style;
}

std::shared_ptr<engine::Mesh> HouseModels::house(const HouseStyle& st, bool far) {
    const ModelCache::Key key =
        ModelCache::keyOf(far ? "houseFar" : "house", st.width, st.depth, st.wallHeight,
                          st.roofHeight, st.wall, st.roof, st.trim, st.door, st.chimney, st.porch);
    return ModelCache::cached(key, [&] {
        ModelKit kit("House");
        kit.setCoarse(far);
        const float w = st.width * 0.5f;
        const float d = st.depth * 0.5f;
        const float h = st.wallHeight;
        // A plinth, then the walls on it.
        kit.setSlot(kHouseBodySlot);
        kit.setColor(shade(st.wall, 0.72f));
        kit.box({-w - 0.1f, 0, -d - 0.1f}, {w + 0.1f, 0.3f, d + 0.1f}, 0.05f);
        kit.setColor(st.wall);
        kit.setFootShade(0.78f);
        // The fascia and the roof cover its top.
        kit.setAgainst({Vector3::up()});
        kit.box({-w, 0.3f, -d}, {w, h, d});
        kit.setAgainst({});
        // Corner posts in the trim colour.
        kit.setColor(st.trim);
        kit.setFootShade(1.0f);
        for (int sx = -1; sx <= 1; sx += 2) {
            for (int sz = -1; sz <= 1; sz += 2) {
                const float x = static_cast<float>(sx) * w;
                const float z = static_cast<float>(sz) * d;
                // Their inner faces are in the walls.
                kit.setAgainst({Vector3{static_cast<float>(-sx), 0, 0},
                                Vector3{0, 0, static_cast<float>(-sz)}});
                kit.box({x - 0.12f, 0.3f, z - 0.12f}, {x + 0.12f, h, z + 0.12f});
            }
        }
        kit.setAgainst({});
        // The door in the middle of the front, with a step and a small roof over it; their
        // backs are in the wall.
        kit.setAgainst({Vector3{0, 0, 1}});
        kit.setColor(st.door);
        kit.box({-0.55f, 0.3f, -d - 0.08f}, {0.55f, 2.25f, -d + 0.02f}, 0.03f);
        kit.setColor(st.trim);
        kit.box({-0.7f, 2.25f, -d - 0.1f}, {0.7f, 2.4f, -d + 0.02f});
        if (!far) {
            kit.setColor(Color{0.95f, 0.8f, 0.3f, 1});
            kit.box({0.3f, 1.2f, -d - 0.14f}, {0.4f, 1.3f, -d - 0.08f});
        }
        kit.setColor(shade(st.wall, 0.65f));
        kit.setFootShade(0.8f);
        kit.box({-0.9f, 0, -d - 0.7f}, {0.9f, 0.3f, -d}, 0.04f);
        if (st.porch) {
            kit.setColor(st.roof);
            kit.setFootShade(1.0f);
            kit.box({-1.1f, 2.55f, -d - 0.9f}, {1.1f, 2.7f, -d}, 0.04f);
            kit.setAgainst({});
            kit.setColor(st.trim);
            kit.box({-1.0f, 0.3f, -d - 0.85f}, {-0.85f, 2.55f, -d - 0.7f});
            kit.box({0.85f, 0.3f, -d - 0.85f}, {1.0f, 2.55f, -d - 0.7f});
        }
        kit.setAgainst({});
        // Windows: pair 0 left of the door, pair 1 right of it, pair 2 on the upper middle of
        // the back wall and on both ends.
        const float y0 = std::min(1.3f, h - 1.5f);
        const float y1 = y0 + 1.0f;
        const float wx = w * 0.55f;
        const float ww = std::min(1.2f, w - 1.3f);
        for (int pair = 0; pair < 2; ++pair) {
            const float x = pair == 0 ? -wx : wx;
            const size_t slot = static_cast<size_t>(kHouseFirstWindowSlot + pair);
            window(kit, slot, st.trim, x, y0, y1, ww, -d, -1.0f);
            window(kit, slot, st.trim, x, y0, y1, ww, d, 1.0f);
        }
        window(kit, kHouseFirstWindowSlot + 2, st.trim, 0.0f, y0, y1, ww, d, 1.0f);
        // The roof: eaves overhang the walls, a fascia board under them, a ridge cap on top.
        kit.setSlot(kHouseRoofSlot);
        kit.setColor(st.roof);
        kit.setFootShade(0.85f);
        kit.gable({0, h, 0}, st.width + 0.9f, st.depth + 1.0f, st.roofHeight);
        kit.setColor(shade(st.roof, 0.7f));
        kit.setFootShade(1.0f);
        kit.setAgainst({Vector3::up()});  // under the roof
        kit.box({-w - 0.45f, h - 0.15f, -d - 0.5f}, {w + 0.45f, h, d + 0.5f});
        kit.setAgainst({});
        kit.box({-w - 0.5f, h + st.roofHeight - 0.05f, -0.14f},
                {w + 0.5f, h + st.roofHeight + 0.1f, 0.14f});
        // Gable ends in the wall colour, so the roof reads as a roof and not a wedge.
        kit.setSlot(kHouseBodySlot);
        kit.setColor(shade(st.wall, 0.92f));
        const float gh = st.roofHeight * 0.88f;
        const float gd = d * 0.88f;
        kit.triangle({-w, h, gd}, {-w, h, -gd}, {-w, h + gh, 0});
        kit.triangle({w, h, -gd}, {w, h, gd}, {w, h + gh, 0});
        if (st.chimney) {
            kit.setColor(Color{0.7f, 0.42f, 0.35f, 1});
            kit.setFootShade(0.75f);
            const float cx = w * 0.5f;
            kit.box({cx - 0.35f, h + st.roofHeight * 0.3f, 0.4f},
                    {cx + 0.35f, h + st.roofHeight + 0.6f, 1.0f}, 0.04f);
            kit.setColor(Color{0.35f, 0.33f, 0.33f, 1});
            kit.setFootShade(1.0f);
            kit.box({cx - 0.42f, h + st.roofHeight + 0.6f, 0.33f},
                    {cx + 0.42f, h + st.roofHeight + 0.75f, 1.07f});
        }
        // The window slots exist even when a pair has no pane on one side.
        return kit.finish();
    });
}

}  // namespace scene
