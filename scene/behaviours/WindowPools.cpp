/*
 * Builds a hidden light spot for each house at start, then switches it with that house's windows
 * every frame. The spots share one mesh and material, and the pairs in pools_ are made only at
 * start, so a house added later gets none.
 */
#include "scene/behaviours/WindowPools.h"

#include <string>

#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "scene/models/MeshFactory.h"
#include "scene/models/Props.h"
#include "scene/models/Sprites.h"

namespace scene {

namespace {
// The spot in front of a 6 x 5 house's front (-z) wall: world units, house space.
constexpr engine::Vector3 kSpotSize{7.5f, 0.0f, 3.6f};  // flat: only its top shows
// Taking house and box as centred on their origins, the front wall is at z -2.5 and the spot spans
// -5.9 to -2.3, tucking 0.2 under the wall.
constexpr engine::Vector3 kSpotAt{0.0f, 0.03f, -4.1f};
constexpr engine::Color kWarmLight{1.0f, 0.78f, 0.4f, 0.55f};
}  // namespace

void WindowPools::onStart() {
    engine::Scene& s = sceneObject().scene();
    auto material = engine::Material::create("Unlit/Texture");
    material->name = "WindowPool";
    material->setBlendMode(engine::Material::BlendMode::Additive);
    material->setTexture("_MainTex", Sprites::softSpot(kWarmLight));
    const auto mesh = MeshFactory::box(kSpotSize);
    // Houses are gathered first because Props::mesh puts new objects in the scene, which must not
    // happen while its object list is being walked.
    std::vector<engine::MeshRenderer*> houses;
    for (const auto& object : s.objects()) {
        if (!object->name().starts_with("House")) {
            continue;
        }
        // onFrame() reads the first window slot without checking, so a house with too few
        // materials is left out here.
        if (auto* r = object->component<engine::MeshRenderer>();
            r != nullptr && r->materialCount() > MeshFactory::kHouseFirstWindowSlot) {
            houses.push_back(r);
        }
    }
    for (engine::MeshRenderer* house : houses) {
        engine::SceneObject& spot =
            Props::mesh(s, "WindowPool", &house->transform(), mesh, material, kSpotAt);
        spot.setActive(false);
        pools_.push_back({house, &spot});
    }
}

void WindowPools::onFrame() {
    for (const Pool& pool : pools_) {
        const engine::MeshRenderer* house = pool.house.get();
        engine::SceneObject* spot = pool.spot.get();
        if (house == nullptr || spot == nullptr) {
            continue;
        }
        const bool lit = house->sharedMaterial(MeshFactory::kHouseFirstWindowSlot) == litWindow;
        if (spot->activeSelf() != lit) {
            spot->setActive(lit);
        }
    }
}

}  // namespace scene
