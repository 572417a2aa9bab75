#pragma once

#include <array>

#include "engine/math/Color.h"

// The colours a district's houses are drawn in: each district keeps one roof colour and two
// wall tints, so a town reads as quarters at a glance (the 3D houses and the top-down map
// take them from here alike).
namespace scene::district_look {

struct Family {
    engine::Color roof;
    engine::Color wallA;
    engine::Color wallB;
    float wallHeight;  // storeys differ by district too
};

inline constexpr std::array<Family, 6> kFamilies{{
    {{0.85f, 0.3f, 0.25f, 1}, {0.98f, 0.9f, 0.75f, 1}, {1.0f, 0.96f, 0.88f, 1}, 3.1f},
    {{0.3f, 0.45f, 0.8f, 1}, {0.8f, 0.9f, 0.98f, 1}, {0.92f, 0.95f, 1.0f, 1}, 3.4f},
    {{0.45f, 0.3f, 0.25f, 1}, {0.98f, 0.8f, 0.72f, 1}, {0.94f, 0.74f, 0.62f, 1}, 3.0f},
    {{0.25f, 0.55f, 0.45f, 1}, {0.86f, 0.95f, 0.8f, 1}, {0.95f, 0.98f, 0.86f, 1}, 3.3f},
    {{0.9f, 0.55f, 0.2f, 1}, {0.95f, 0.85f, 0.95f, 1}, {1.0f, 0.93f, 0.85f, 1}, 3.2f},
    {{0.35f, 0.35f, 0.42f, 1}, {0.88f, 0.86f, 0.8f, 1}, {0.78f, 0.8f, 0.84f, 1}, 3.6f},
}};

inline const Family& family(int district) {
    const int n = static_cast<int>(kFamilies.size());
    return kFamilies[static_cast<size_t>(((district % n) + n) % n)];
}

}  // namespace scene::district_look
