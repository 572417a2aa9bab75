#include "scene/models/Models.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>

#include "engine/core/GeneratedCache.h"
#include "scene/models/ModelKit.h"
#include "scene/tuning/DistrictLook.h"

namespace scene {

namespace {

using engine::Color;
using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;

Color shade(Color c, float f) {
    return {c.r * f, c.g * f, c.b * f, c.a};
}
Color mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1.0f};
}

// Built meshes by their parameters: the models never change after they are built, so every
// level build after the first takes them from here instead of generating them again. Keys
// hold the parameters' exact bits and cost no heap, so finding a model allocates nothing.
engine::GeneratedCache<engine::Mesh>& cache() {
    static auto* meshes = new engine::GeneratedCache<engine::Mesh>();
    return *meshes;
}

struct ModelKey {
    const char* kind;
    engine::GeneratedCache<engine::Mesh>::Key values{};
};

ModelKey keyOf(const char* kind, std::initializer_list<float> values) {
    ModelKey key{kind};
    size_t i = 0;
    for (float v : values) {
        if (i < key.values.size()) {
            key.values[i++] = v;
        }
    }
    return key;
}

template <typename Build>
std::shared_ptr<engine::Mesh> cached(const ModelKey& key, Build build) {
    return cache().get(key.kind, key.values, build);
}

template <typename Build>
std::shared_ptr<engine::Mesh> cached(const char* kind, Build build) {
    return cached(ModelKey{kind}, build);
}

// A small integer hash, so styles vary with an index in the same way on every platform.
uint32_t mixBits(uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352du;
    x ^= x >> 15;
    x *= 0x846ca68bu;
    x ^= x >> 16;
    return x;
}

float unit(uint32_t bits) {
    return static_cast<float>(bits % 1000u) / 999.0f;
}

constexpr Color kWalls[] = {{0.98f, 0.9f, 0.75f, 1}, {0.8f, 0.9f, 0.98f, 1},
                            {0.98f, 0.8f, 0.72f, 1}, {0.86f, 0.95f, 0.8f, 1},
                            {1.0f, 0.96f, 0.88f, 1}, {0.95f, 0.85f, 0.95f, 1}};
constexpr Color kRoofs[] = {{0.85f, 0.3f, 0.25f, 1},
                            {0.3f, 0.45f, 0.8f, 1},
                            {0.45f, 0.3f, 0.25f, 1},
                            {0.25f, 0.55f, 0.45f, 1},
                            {0.9f, 0.55f, 0.2f, 1}};
constexpr Color kDoors[] = {
    {0.55f, 0.33f, 0.22f, 1}, {0.2f, 0.45f, 0.6f, 1}, {0.7f, 0.2f, 0.2f, 1}, {0.3f, 0.5f, 0.3f, 1}};

// A framed window on a wall facing -z (front) or +z (back): the frame in the body slot, the
// pane in its own slot, set in a little.
void window(ModelKit& kit, size_t paneSlot, Color trim, float x, float y0, float y1, float w,
            float z, float facing) {
    const float f = 0.12f;
    kit.setSlot(Models::kHouseBodySlot);
    kit.setColor(trim);
    kit.setFootShade(1.0f);
    const float out = z + facing * 0.06f;
    kit.box({x - w * 0.5f - f, y0 - f, std::min(z, out)}, {x + w * 0.5f + f, y0, std::max(z, out)});
    kit.box({x - w * 0.5f - f, y1, std::min(z, out)}, {x + w * 0.5f + f, y1 + f, std::max(z, out)});
    kit.box({x - w * 0.5f - f, y0, std::min(z, out)}, {x - w * 0.5f, y1, std::max(z, out)});
    kit.box({x + w * 0.5f, y0, std::min(z, out)}, {x + w * 0.5f + f, y1, std::max(z, out)});
    // Sill under the window.
    kit.box({x - w * 0.5f - f * 1.5f, y0 - f * 1.8f, std::min(z, z + facing * 0.18f)},
            {x + w * 0.5f + f * 1.5f, y0 - f, std::max(z, z + facing * 0.18f)});
    // A cross bar splits the pane into four.
    kit.box({x - 0.04f, y0, std::min(z, z + facing * 0.04f)},
            {x + 0.04f, y1, std::max(z, z + facing * 0.04f)});
    kit.setSlot(paneSlot);
    kit.setColor(Color::white());
    const float pz = z + facing * 0.015f;
    const float l = x - w * 0.5f;
    const float r = x + w * 0.5f;
    if (facing < 0) {
        kit.quad({l, y0, pz}, {r, y0, pz}, {r, y1, pz}, {l, y1, pz});
    } else {
        kit.quad({r, y0, pz}, {l, y0, pz}, {l, y1, pz}, {r, y1, pz});
    }
}

}  // namespace

HouseStyle Models::houseStyle(int index) {
    const auto i = static_cast<uint32_t>(index);
    HouseStyle style;
    style.width = 5.6f + 1.0f * unit(mixBits(i * 3u + 1u));
    style.depth = 4.6f + 0.8f * unit(mixBits(i * 5u + 2u));
    style.wallHeight = 3.0f + 0.5f * unit(mixBits(i * 7u + 3u));
    style.roofHeight = 1.4f + 1.0f * unit(mixBits(i * 11u + 4u));
    style.wall = kWalls[mixBits(i * 13u + 5u) % std::size(kWalls)];
    style.roof = kRoofs[mixBits(i * 17u + 6u) % std::size(kRoofs)];
    style.door = kDoors[mixBits(i * 19u + 7u) % std::size(kDoors)];
    style.chimney = mixBits(i * 23u + 8u) % 3u != 0u;
    style.porch = mixBits(i * 29u + 9u) % 2u == 0u;
    return style;
}

HouseStyle Models::districtStyle(int index, int district, bool terraced) {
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

std::shared_ptr<engine::Mesh> Models::house(const HouseStyle& st) {
    const ModelKey key =
        keyOf("house", {st.width, st.depth, st.wallHeight, st.roofHeight, st.wall.r, st.wall.g,
                        st.wall.b, st.roof.r, st.roof.g, st.roof.b, st.door.r, st.door.g,
                        st.chimney ? 1.0f : 0.0f, st.porch ? 1.0f : 0.0f});
    return cached(key, [&] {
        ModelKit kit("House");
        const float w = st.width * 0.5f;
        const float d = st.depth * 0.5f;
        const float h = st.wallHeight;
        // A plinth, then the walls on it.
        kit.setSlot(kHouseBodySlot);
        kit.setColor(shade(st.wall, 0.72f));
        kit.box({-w - 0.1f, 0, -d - 0.1f}, {w + 0.1f, 0.3f, d + 0.1f}, 0.05f);
        kit.setColor(st.wall);
        kit.setFootShade(0.78f);
        kit.box({-w, 0.3f, -d}, {w, h, d});
        // Corner posts in the trim colour.
        kit.setColor(st.trim);
        kit.setFootShade(1.0f);
        for (int sx = -1; sx <= 1; sx += 2) {
            for (int sz = -1; sz <= 1; sz += 2) {
                const float x = static_cast<float>(sx) * w;
                const float z = static_cast<float>(sz) * d;
                kit.box({x - 0.12f, 0.3f, z - 0.12f}, {x + 0.12f, h, z + 0.12f});
            }
        }
        // The door in the middle of the front, with a step and a small roof over it.
        kit.setColor(st.door);
        kit.box({-0.55f, 0.3f, -d - 0.08f}, {0.55f, 2.25f, -d + 0.02f}, 0.03f);
        kit.setColor(st.trim);
        kit.box({-0.7f, 2.25f, -d - 0.1f}, {0.7f, 2.4f, -d + 0.02f});
        kit.setColor(Color{0.95f, 0.8f, 0.3f, 1});
        kit.box({0.3f, 1.2f, -d - 0.14f}, {0.4f, 1.3f, -d - 0.08f});
        kit.setColor(shade(st.wall, 0.65f));
        kit.setFootShade(0.8f);
        kit.box({-0.9f, 0, -d - 0.7f}, {0.9f, 0.3f, -d}, 0.04f);
        if (st.porch) {
            kit.setColor(st.roof);
            kit.setFootShade(1.0f);
            kit.box({-1.1f, 2.55f, -d - 0.9f}, {1.1f, 2.7f, -d}, 0.04f);
            kit.setColor(st.trim);
            kit.box({-1.0f, 0.3f, -d - 0.85f}, {-0.85f, 2.55f, -d - 0.7f});
            kit.box({0.85f, 0.3f, -d - 0.85f}, {1.0f, 2.55f, -d - 0.7f});
        }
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
        kit.box({-w - 0.45f, h - 0.15f, -d - 0.5f}, {w + 0.45f, h, d + 0.5f});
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

std::shared_ptr<engine::Mesh> Models::panel(int level) {
    level = std::clamp(level, 0, 4);
    return cached(keyOf("panel", {static_cast<float>(level)}), [&] {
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
        kit.setFootShade(1.0f);
        const float size = 3.0f + 0.3f * static_cast<float>(level);
        const int cells = 3 + level;
        const float half = size * 0.5f;
        // Backing tray, then the frame rails.
        kit.setColor(Color{0.2f, 0.22f, 0.27f, 1});
        kit.box({-half, -0.1f, -half}, {half, 0.02f, half}, 0.03f);
        kit.setColor(kFrames[level]);
        const float rail = 0.14f + 0.02f * static_cast<float>(level);
        kit.box({-half, 0.0f, -half}, {half, 0.1f, -half + rail}, 0.02f);
        kit.box({-half, 0.0f, half - rail}, {half, 0.1f, half}, 0.02f);
        kit.box({-half, 0.0f, -half + rail}, {-half + rail, 0.1f, half - rail}, 0.02f);
        kit.box({half - rail, 0.0f, -half + rail}, {half, 0.1f, half - rail}, 0.02f);
        // The cell grid: raised tiles with a lighter top edge band that catches the sun.
        const float inner = size - rail * 2.0f;
        const float pitch = inner / static_cast<float>(cells);
        const float gap = 0.05f;
        for (int i = 0; i < cells; ++i) {
            for (int j = 0; j < cells; ++j) {
                const float x0 = -half + rail + pitch * static_cast<float>(i) + gap;
                const float z0 = -half + rail + pitch * static_cast<float>(j) + gap;
                const float tint = 0.9f + 0.1f * static_cast<float>((i + j) % 2);
                kit.setColor(shade(kCells[level], tint));
                kit.box({x0, 0.02f, z0}, {x0 + pitch - gap * 2, 0.07f, z0 + pitch - gap * 2});
                kit.setColor(mix(kCells[level], Color::white(), 0.45f));
                kit.box({x0, 0.07f, z0 + pitch - gap * 2 - 0.06f},
                        {x0 + pitch - gap * 2, 0.075f, z0 + pitch - gap * 2});
            }
        }
        // Higher levels gain corner caps, then a centre emblem and a crest.
        if (level >= 2) {
            kit.setColor(Color{0.98f, 0.82f, 0.3f, 1});
            for (int sx = -1; sx <= 1; sx += 2) {
                for (int sz = -1; sz <= 1; sz += 2) {
                    const float x = static_cast<float>(sx) * (half - rail * 0.5f);
                    const float z = static_cast<float>(sz) * (half - rail * 0.5f);
                    kit.box({x - rail * 0.8f, 0.0f, z - rail * 0.8f},
                            {x + rail * 0.8f, 0.16f, z + rail * 0.8f}, 0.03f);
                }
            }
        }
        if (level >= 3) {
            kit.setColor(Color{1.0f, 0.95f, 0.7f, 1});
            kit.cylinder({0, 0.07f, 0}, 0.35f, 0.08f, 8);
        }
        if (level >= 4) {
            kit.setColor(Color{1.0f, 0.85f, 0.3f, 1});
            kit.box({-half * 0.6f, 0.1f, half - rail}, {half * 0.6f, 0.35f, half}, 0.04f);
        }
        return kit.finish(1.0f, 0.0f);
    });
}

std::shared_ptr<engine::Mesh> Models::panelStand(float height) {
    return cached(keyOf("stand", {height}), [&] {
        ModelKit kit("PanelStand");
        kit.setColor(Color{0.55f, 0.58f, 0.63f, 1});
        kit.box({-0.6f, 0, -0.6f}, {0.6f, 0.25f, 0.6f}, 0.06f);
        kit.setColor(Color{0.78f, 0.8f, 0.84f, 1});
        kit.cylinder({0, 0.25f, 0}, 0.16f, height - 0.4f, 8);
        kit.setColor(Color{0.45f, 0.48f, 0.52f, 1});
        kit.box({-0.3f, height - 0.25f, -0.2f}, {0.3f, height - 0.05f, 0.2f}, 0.04f);
        return kit.finish();
    });
}

std::shared_ptr<engine::Mesh> Models::lockedPad() {
    return cached("locked", [] {
        ModelKit kit("LockedPad");
        kit.setColor(Color{0.52f, 0.58f, 0.68f, 1});
        kit.box({-1.8f, 0, -1.8f}, {1.8f, 0.3f, 1.8f}, 0.1f);
        kit.setColor(Color{0.42f, 0.47f, 0.56f, 1});
        kit.box({-1.4f, 0.3f, -1.4f}, {1.4f, 0.34f, 1.4f});
        // A padlock lying on the pad: body and shackle.
        kit.setColor(Color{0.95f, 0.78f, 0.3f, 1});
        kit.setFootShade(0.8f);
        kit.box({-0.5f, 0.34f, -0.55f}, {0.5f, 0.5f, 0.25f}, 0.05f);
        kit.box({-0.4f, 0.34f, 0.25f}, {-0.25f, 0.46f, 0.75f});
        kit.box({0.25f, 0.34f, 0.25f}, {0.4f, 0.46f, 0.75f});
        kit.box({-0.4f, 0.34f, 0.6f}, {0.4f, 0.46f, 0.75f});
        return kit.finish();
    });
}

std::shared_ptr<engine::Mesh> Models::batteryCase(int level, Color body) {
    level = std::clamp(level, 0, 4);
    return cached(keyOf("battery", {static_cast<float>(level), body.r, body.g, body.b}), [&] {
        ModelKit kit("Battery");
        const float height = 2.9f + 0.35f * static_cast<float>(level);
        // Casing (centred 1.0 behind the fill), a darker foot and lid band.
        kit.setColor(shade(body, 0.6f));
        kit.box({-4.2f, 0, -0.8f}, {4.2f, 0.35f, 2.8f}, 0.08f);
        kit.setColor(body);
        kit.box({-4.0f, 0.35f, -0.6f}, {4.0f, height - 0.3f, 2.6f}, 0.15f);
        kit.setColor(shade(body, 0.75f));
        kit.setFootShade(1.0f);
        kit.box({-4.1f, height - 0.3f, -0.7f}, {4.1f, height, 2.7f}, 0.08f);
        // The charge window: a dark recess the fill bar rises in front of.
        kit.setColor(Color{0.1f, 0.12f, 0.16f, 1});
        kit.box({-3.65f, 0.25f, -0.68f}, {3.65f, 2.85f, -0.58f});
        // Ribs on the sides; more with each level.
        kit.setColor(shade(body, 0.85f));
        const int ribs = 2 + level;
        for (int r = 0; r < ribs; ++r) {
            const float z = -0.2f + 2.4f * static_cast<float>(r) / static_cast<float>(ribs);
            kit.box({-4.15f, 0.6f, z}, {-4.0f, height - 0.5f, z + 0.25f});
            kit.box({4.0f, 0.6f, z}, {4.15f, height - 0.5f, z + 0.25f});
        }
        // Terminals: red plus, dark minus.
        kit.setFootShade(0.8f);
        kit.setColor(Color{0.9f, 0.25f, 0.2f, 1});
        kit.cylinder({-2.4f, height, 1.0f}, 0.38f, 0.45f, 10);
        kit.setColor(Color{0.22f, 0.22f, 0.25f, 1});
        kit.cylinder({2.4f, height, 1.0f}, 0.38f, 0.45f, 10);
        kit.setColor(Color{0.85f, 0.85f, 0.88f, 1});
        kit.box({-2.6f, height + 0.45f, 0.95f}, {-2.2f, height + 0.52f, 1.05f});
        kit.box({-2.45f, height + 0.45f, 0.8f}, {-2.35f, height + 0.52f, 1.2f});
        kit.box({2.2f, height + 0.45f, 0.95f}, {2.6f, height + 0.52f, 1.05f});
        return kit.finish();
    });
}

std::shared_ptr<engine::Mesh> Models::transformer() {
    return cached("transformer", [] {
        ModelKit kit("Transformer");
        // Concrete plinth, the tank, and cooling fins along both sides.
        kit.setColor(Color{0.72f, 0.72f, 0.7f, 1});
        kit.box({-2.1f, 0, -1.6f}, {2.1f, 0.35f, 1.6f}, 0.08f);
        kit.setColor(Color{0.42f, 0.5f, 0.58f, 1});
        kit.box({-1.5f, 0.35f, -1.1f}, {1.5f, 2.9f, 1.1f}, 0.12f);
        kit.setColor(Color{0.36f, 0.43f, 0.5f, 1});
        kit.setFootShade(0.85f);
        for (int f = 0; f < 6; ++f) {
            const float x = -1.25f + 0.5f * static_cast<float>(f);
            kit.box({x - 0.06f, 0.5f, -1.45f}, {x + 0.06f, 2.6f, -1.1f});
            kit.box({x - 0.06f, 0.5f, 1.1f}, {x + 0.06f, 2.6f, 1.45f});
        }
        kit.setColor(Color{0.3f, 0.35f, 0.42f, 1});
        kit.setFootShade(1.0f);
        kit.box({-1.6f, 2.9f, -1.2f}, {1.6f, 3.1f, 1.2f}, 0.05f);
        // A warning plate on the front.
        kit.setColor(Color{1.0f, 0.82f, 0.15f, 1});
        kit.box({-0.45f, 1.4f, -1.16f}, {0.45f, 2.1f, -1.1f});
        kit.setColor(Color{0.15f, 0.15f, 0.15f, 1});
        kit.triangle({-0.22f, 1.55f, -1.17f}, {0.22f, 1.55f, -1.17f}, {0.0f, 1.95f, -1.17f});
        // Three insulators: stacked porcelain discs with a metal cap.
        for (int i = 0; i < 3; ++i) {
            const float x = -0.9f + 0.9f * static_cast<float>(i);
            static constexpr Vector2 kInsulator[] = {{0.18f, 0.0f}, {0.32f, 0.1f}, {0.18f, 0.2f},
                                                     {0.28f, 0.3f}, {0.16f, 0.4f}, {0.24f, 0.5f},
                                                     {0.12f, 0.6f}, {0.12f, 0.8f}};
            kit.setColor(Color{0.92f, 0.92f, 0.88f, 1});
            kit.setFootShade(0.85f);
            kit.lathe({x, 3.1f, 0}, kInsulator, 8);
            kit.setColor(Color{0.6f, 0.62f, 0.66f, 1});
            kit.setFootShade(1.0f);
            kit.cylinder({x, 3.9f, 0}, 0.14f, 0.12f, 8);
        }
        return kit.finish();
    });
}

std::shared_ptr<engine::Mesh> Models::pumpStation() {
    return cached("pump", [] {
        ModelKit kit("PumpStation");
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
        kit.box({-0.3f, 1.3f, -0.37f}, {0.3f, 1.7f, -0.34f});
        kit.setColor(Color{0.15f, 0.15f, 0.15f, 1});
        kit.box({0.45f, 0.9f, -0.1f}, {0.55f, 1.5f, 0.0f});
        kit.box({0.5f, 1.4f, -0.12f}, {0.75f, 1.52f, 0.02f});
        return kit.finish();
    });
}

std::shared_ptr<engine::Mesh> Models::tree(int kind, int variant) {
    kind = std::clamp(kind, 0, 2);
    return cached(keyOf("tree", {static_cast<float>(kind), static_cast<float>(variant % 4)}), [&] {
        ModelKit kit("Tree");
        const float s = 0.85f + 0.1f * static_cast<float>(variant % 4);
        const Color leaf = mix(Color{0.25f, 0.62f, 0.3f, 1}, Color{0.45f, 0.7f, 0.25f, 1},
                               0.3f * static_cast<float>(variant % 3));
        kit.setColor(Color{0.5f, 0.35f, 0.2f, 1});
        if (kind == 0) {
            kit.cylinder({0, 0, 0}, 0.25f * s, 1.6f * s, 6);
            kit.setColor(leaf);
            kit.setFootShade(0.7f);
            kit.ball({0, 2.6f * s, 0}, {1.6f * s, 1.4f * s, 1.6f * s});
            kit.setColor(mix(leaf, Color::white(), 0.12f));
            kit.ball({0.5f * s, 3.3f * s, -0.3f * s}, {0.9f * s, 0.8f * s, 0.9f * s});
        } else if (kind == 1) {
            kit.cylinder({0, 0, 0}, 0.22f * s, 1.0f * s, 6);
            const Color pine = shade(leaf, 0.8f);
            for (int tier = 0; tier < 3; ++tier) {
                const float t = static_cast<float>(tier);
                kit.setColor(mix(pine, Color::white(), 0.06f * t));
                kit.setFootShade(0.75f);
                kit.cone({0, (0.8f + 1.1f * t) * s, 0}, (1.6f - 0.4f * t) * s, 1.8f * s, 7);
            }
        } else {
            kit.cylinder({0, 0, 0}, 0.2f * s, 1.2f * s, 6);
            kit.setColor(mix(leaf, Color{0.6f, 0.75f, 0.25f, 1}, 0.4f));
            kit.setFootShade(0.7f);
            kit.ball({0, 3.0f * s, 0}, {0.9f * s, 2.2f * s, 0.9f * s});
        }
        return kit.finish();
    });
}

std::shared_ptr<engine::Mesh> Models::car(Color body) {
    return cached(keyOf("car", {body.r, body.g, body.b}), [&] {
        ModelKit kit("Car");
        // Slot 0: lamps; their material is what the driver switches on.
        kit.setSlot(0);
        kit.setColor(Color::white());
        kit.setFootShade(1.0f);
        kit.box({-0.8f, 0.6f, 1.68f}, {-0.45f, 0.8f, 1.76f});
        kit.box({0.45f, 0.6f, 1.68f}, {0.8f, 0.8f, 1.76f});
        kit.box({-0.8f, 0.62f, -1.76f}, {-0.5f, 0.78f, -1.68f});
        kit.box({0.5f, 0.62f, -1.76f}, {0.8f, 0.78f, -1.68f});
        kit.setSlot(1);
        // Body, cabin, windows, bumpers.
        kit.setColor(body);
        kit.setFootShade(0.85f);
        kit.box({-0.9f, 0.3f, -1.7f}, {0.9f, 1.0f, 1.7f}, 0.15f);
        kit.setColor(mix(body, Color::white(), 0.15f));
        kit.box({-0.78f, 1.0f, -0.9f}, {0.78f, 1.6f, 0.7f}, 0.12f);
        kit.setColor(Color{0.3f, 0.45f, 0.6f, 1});
        kit.setFootShade(1.0f);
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
                kit.wheel({x, 0.38f, z}, 0.38f, 0.3f, 10);
                kit.setColor(Color{0.75f, 0.75f, 0.78f, 1});
                kit.wheel({x + 0.13f * static_cast<float>(sx), 0.38f, z}, 0.18f, 0.06f, 8);
            }
        }
        return kit.finish();
    });
}

std::shared_ptr<engine::Mesh> Models::streetLamp() {
    return cached("lamp", [] {
        ModelKit kit("StreetLamp");
        kit.setColor(Color{0.3f, 0.32f, 0.36f, 1});
        kit.cylinder({0, 0, 0}, 0.28f, 0.4f, 8);
        kit.cylinder({0, 0.4f, 0}, 0.12f, 4.8f, 8);
        kit.box({-0.07f, 4.95f, -0.07f}, {0.07f, 5.1f, 0.95f});
        kit.setColor(Color{0.25f, 0.26f, 0.3f, 1});
        kit.setFootShade(1.0f);
        static constexpr Vector2 kShade[] = {
            {0.0f, 0.0f}, {0.4f, 0.05f}, {0.3f, 0.3f}, {0.0f, 0.35f}};
        kit.lathe({0, 4.75f, 0.9f}, kShade, 8);
        kit.setColor(Color{1.0f, 0.9f, 0.6f, 1});
        kit.cylinder({0, 4.7f, 0.9f}, 0.22f, 0.06f, 8, false, true);
        return kit.finish();
    });
}

std::shared_ptr<engine::Mesh> Models::fence(float length) {
    return cached(keyOf("fence", {length}), [&] {
        ModelKit kit("Fence");
        kit.setColor(Color{0.97f, 0.96f, 0.92f, 1});
        kit.setFootShade(0.7f);
        const int pickets = std::max(2, static_cast<int>(length / 0.45f));
        const float step = length / static_cast<float>(pickets);
        for (int i = 0; i < pickets; ++i) {
            const float x = step * (static_cast<float>(i) + 0.5f);
            kit.box({x - 0.09f, 0, -0.04f}, {x + 0.09f, 1.0f, 0.04f});
            kit.triangle({x - 0.09f, 1.0f, -0.041f}, {x + 0.09f, 1.0f, -0.041f},
                         {x, 1.15f, -0.041f});
        }
        kit.setFootShade(1.0f);
        kit.setColor(Color{0.9f, 0.88f, 0.84f, 1});
        kit.box({0, 0.3f, 0.04f}, {length, 0.4f, 0.1f});
        kit.box({0, 0.75f, 0.04f}, {length, 0.85f, 0.1f});
        return kit.finish();
    });
}

std::shared_ptr<engine::Mesh> Models::hedge(float length) {
    return cached(keyOf("hedge", {length}), [&] {
        ModelKit kit("Hedge");
        kit.setColor(Color{0.22f, 0.5f, 0.25f, 1});
        kit.setFootShade(0.65f);
        kit.box({0, 0, -0.6f}, {length, 1.3f, 0.6f}, 0.25f);
        // Bumps along the top so it reads as leaves, not a wall.
        kit.setColor(Color{0.27f, 0.57f, 0.28f, 1});
        const int bumps = std::max(1, static_cast<int>(length / 1.2f));
        for (int i = 0; i < bumps; ++i) {
            const float x = length * (static_cast<float>(i) + 0.5f) / static_cast<float>(bumps);
            kit.ball({x, 1.25f, 0}, {0.7f, 0.35f, 0.6f});
        }
        return kit.finish();
    });
}

std::shared_ptr<engine::Mesh> Models::road(float length, float width) {
    return cached(keyOf("road", {length, width}), [&] {
        ModelKit kit("Road");
        kit.setFootShade(1.0f);
        const float l = length * 0.5f;
        const float w = width * 0.5f;
        kit.setColor(Color{0.36f, 0.38f, 0.44f, 1});
        kit.box({-l, -0.05f, -w}, {l, 0.0f, w});
        kit.setColor(Color{0.75f, 0.76f, 0.78f, 1});
        kit.box({-l, -0.05f, -w - 0.35f}, {l, 0.08f, -w}, 0.02f);
        kit.box({-l, -0.05f, w}, {l, 0.08f, w + 0.35f}, 0.02f);
        kit.setColor(Color{0.98f, 0.92f, 0.55f, 1});
        for (float x = -l + 0.6f; x + 1.6f < l; x += 3.0f) {
            kit.box({x, 0.0f, -0.09f}, {x + 1.6f, 0.012f, 0.09f});
        }
        return kit.finish(1.0f, 0.0f);
    });
}

std::shared_ptr<engine::Mesh> Models::ground(float size, Color base) {
    return cached(keyOf("ground", {size, base.r, base.g, base.b}), [&] {
        ModelKit kit("Ground");
        kit.setFootShade(1.0f);
        // A grid of tiles, each tinted a little by a smooth pattern, so the grass has patches
        // without any seams a player could see.
        constexpr int kTiles = 40;
        const float tile = size / static_cast<float>(kTiles);
        const float start = -size * 0.5f;
        for (int i = 0; i < kTiles; ++i) {
            for (int j = 0; j < kTiles; ++j) {
                const float x = start + tile * static_cast<float>(i);
                const float z = start + tile * static_cast<float>(j);
                const float wave = std::sin(static_cast<float>(i) * 0.7f) *
                                       std::cos(static_cast<float>(j) * 0.55f) +
                                   0.5f * std::sin(static_cast<float>(i + j) * 0.31f);
                const uint32_t bits = mixBits(static_cast<uint32_t>(i * kTiles + j));
                const float f = 1.0f + 0.045f * wave + 0.02f * (unit(bits) - 0.5f);
                kit.setColor({base.r * f, base.g * (f + 0.01f * wave), base.b * f, 1.0f});
                kit.quad({x, 0, z + tile}, {x + tile, 0, z + tile}, {x + tile, 0, z}, {x, 0, z});
            }
        }
        return kit.finish(1.0f, 0.0f);
    });
}

std::shared_ptr<engine::Mesh> Models::characterBody() {
    return cached("charBody", [] {
        ModelKit kit("CharacterBody");
        kit.setFootShade(1.0f);
        // Hips, then a rounded torso in work overalls with a belt and a chest pocket.
        kit.setColor(Color{0.2f, 0.42f, 0.85f, 1});
        kit.box({-0.38f, -0.1f, -0.24f}, {0.38f, 0.25f, 0.24f}, 0.08f);
        kit.setColor(Color{1.0f, 0.62f, 0.15f, 1});
        kit.box({-0.42f, 0.25f, -0.27f}, {0.42f, 0.95f, 0.27f}, 0.14f);
        kit.setColor(Color{0.2f, 0.42f, 0.85f, 1});
        kit.box({-0.3f, 0.3f, -0.29f}, {0.3f, 0.8f, -0.25f});
        kit.setColor(Color{0.25f, 0.22f, 0.2f, 1});
        kit.box({-0.43f, 0.2f, -0.28f}, {0.43f, 0.3f, 0.28f});
        kit.setColor(Color{1.0f, 0.85f, 0.3f, 1});
        kit.box({-0.1f, 0.21f, -0.3f}, {0.1f, 0.29f, -0.28f});
        return kit.finish(1.0f, 0.0f);
    });
}

std::shared_ptr<engine::Mesh> Models::characterHead() {
    return cached("charHead", [] {
        ModelKit kit("CharacterHead");
        kit.setFootShade(1.0f);
        kit.setColor(Color{1.0f, 0.8f, 0.62f, 1});
        kit.cylinder({0, 0, 0}, 0.12f, 0.12f, 6);
        kit.ball({0, 0.35f, 0}, {0.33f, 0.32f, 0.31f});
        // Eyes and the cap with its peak toward the face (-z is where the character looks
        // from behind the camera; the peak faces +z, the walking direction).
        kit.setColor(Color{0.15f, 0.15f, 0.2f, 1});
        kit.box({-0.14f, 0.36f, 0.28f}, {-0.07f, 0.45f, 0.32f});
        kit.box({0.07f, 0.36f, 0.28f}, {0.14f, 0.45f, 0.32f});
        kit.setColor(Color{0.95f, 0.25f, 0.2f, 1});
        static constexpr Vector2 kCap[] = {
            {0.34f, 0.0f}, {0.33f, 0.12f}, {0.26f, 0.22f}, {0.0f, 0.27f}};
        kit.lathe({0, 0.45f, 0}, kCap, 10);
        kit.box({-0.25f, 0.45f, 0.15f}, {0.25f, 0.5f, 0.55f}, 0.02f);
        return kit.finish(1.0f, 0.0f);
    });
}

std::shared_ptr<engine::Mesh> Models::characterLimb(float length, float thickness, Color color,
                                                    Color end) {
    return cached(keyOf("limb", {length, thickness, color.r, color.g, color.b, end.r, end.g}), [&] {
        ModelKit kit("CharacterLimb");
        kit.setFootShade(1.0f);
        const float t = thickness * 0.5f;
        kit.setColor(color);
        kit.box({-t, -length + thickness, -t}, {t, 0.05f, t}, t * 0.4f);
        kit.setColor(end);
        kit.box({-t * 1.1f, -length, -t * 1.2f}, {t * 1.1f, -length + thickness, t * 1.4f},
                t * 0.4f);
        return kit.finish(1.0f, 0.0f);
    });
}

std::shared_ptr<engine::Mesh> Models::park() {
    return cached("park", [] {
        ModelKit kit("Park");
        kit.setColor(Color{0.42f, 0.72f, 0.33f, 1});
        kit.cylinder({0, 0, 0}, 2.6f, 0.25f, 12);
        kit.setColor(Color{0.85f, 0.8f, 0.68f, 1});
        kit.box({-2.2f, 0.25f, -0.35f}, {2.2f, 0.28f, 0.35f});
        kit.setColor(Color{0.5f, 0.35f, 0.2f, 1});
        kit.cylinder({-1.2f, 0.25f, 1.0f}, 0.2f, 1.3f, 6);
        kit.setColor(Color{0.3f, 0.65f, 0.3f, 1});
        kit.setFootShade(0.7f);
        kit.ball({-1.2f, 2.2f, 1.0f}, {1.2f, 1.1f, 1.2f});
        // A bench: two legs, a seat and a back.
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
            const float a = 0.6f + 0.45f * static_cast<float>(i);
            kit.setColor(petals[i % 2]);
            kit.ball({2.0f * std::cos(a), 0.4f, 2.0f * std::sin(a)}, {0.22f, 0.18f, 0.22f});
        }
        return kit.finish();
    });
}

std::shared_ptr<engine::Mesh> Models::fountain() {
    return cached("fountain", [] {
        ModelKit kit("Fountain");
        static constexpr Vector2 kBasin[] = {
            {2.4f, 0.0f}, {2.4f, 0.55f}, {2.1f, 0.6f}, {2.1f, 0.3f}};
        kit.setColor(Color{0.85f, 0.83f, 0.8f, 1});
        kit.lathe({0, 0, 0}, kBasin, 14);
        kit.setColor(Color{0.35f, 0.65f, 0.95f, 1});
        kit.setFootShade(1.0f);
        kit.cylinder({0, 0.0f, 0}, 2.1f, 0.45f, 14);
        kit.setColor(Color{0.88f, 0.86f, 0.82f, 1});
        kit.setFootShade(0.85f);
        static constexpr Vector2 kColumn[] = {{0.35f, 0.0f}, {0.25f, 0.4f}, {0.2f, 1.4f},
                                              {0.9f, 1.6f},  {1.0f, 1.8f},  {0.0f, 1.85f}};
        kit.lathe({0, 0.45f, 0}, kColumn, 12);
        kit.setColor(Color{0.55f, 0.8f, 1.0f, 1});
        kit.setFootShade(1.0f);
        kit.cone({0, 2.3f, 0}, 0.3f, 0.9f, 8);
        return kit.finish();
    });
}

std::shared_ptr<engine::Mesh> Models::cableDrum() {
    return cached("drum", [] {
        ModelKit kit("CableDrum");
        kit.setColor(Color{0.65f, 0.45f, 0.28f, 1});
        kit.wheel({-0.55f, 0.9f, 0}, 0.9f, 0.12f, 12);
        kit.wheel({0.55f, 0.9f, 0}, 0.9f, 0.12f, 12);
        kit.setColor(Color{0.15f, 0.15f, 0.18f, 1});
        kit.wheel({0, 0.9f, 0}, 0.65f, 1.0f, 12);
        kit.setColor(Color{0.5f, 0.35f, 0.22f, 1});
        kit.box({-0.8f, 0, -0.5f}, {0.8f, 0.15f, 0.5f});
        return kit.finish();
    });
}

}  // namespace scene
