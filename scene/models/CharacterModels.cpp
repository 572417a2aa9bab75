/*
 * Builds a character's body, head and limbs as separate meshes, each put together from coloured
 * primitives in a ModelKit and kept in ModelCache under a key. Colour is kit state: setColor
 * applies to the shapes added after it, so the order of calls matters. Each part has its own
 * origin, and a limb hangs down from it.
 */
#include "scene/models/CharacterModels.h"

#include "scene/models/ModelCache.h"
#include "scene/models/ModelKit.h"

namespace scene {

namespace {

using engine::Color;
using engine::Vector2;

}  // namespace

std::shared_ptr<engine::Mesh> CharacterModels::characterBody() {
    return ModelCache::cached("charBody", [] {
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
        // The belt covers the seam at height 0.25 where hips meet torso, and stands 0.01 proud of
        // the torso so their faces don't coincide.
        kit.box({-0.43f, 0.2f, -0.28f}, {0.43f, 0.3f, 0.28f});
        kit.setColor(Color{1.0f, 0.85f, 0.3f, 1});
        kit.box({-0.1f, 0.21f, -0.3f}, {0.1f, 0.29f, -0.28f});
        return kit.finish(1.0f, 0.0f);
    });
}

std::shared_ptr<engine::Mesh> CharacterModels::characterHead() {
    return ModelCache::cached("charHead", [] {
        ModelKit kit("CharacterHead");
        kit.setFootShade(1.0f);
        kit.setColor(Color{1.0f, 0.8f, 0.62f, 1});
        kit.cylinder({0, 0, 0}, 0.12f, 0.12f, 6);
        kit.ball({0, 0.35f, 0}, {0.33f, 0.32f, 0.31f});
        // Eyes and the cap with its peak toward the face (-z is where the character looks
        // from behind the camera; the peak faces +z, the walking direction).
        kit.setColor(Color{0.15f, 0.15f, 0.2f, 1});
        // The head reaches z = 0.31, so the eyes' front at 0.32 just breaks its surface.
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

std::shared_ptr<engine::Mesh> CharacterModels::characterLimb(float length, float thickness,
                                                             Color color, Color end) {
    // The key carries all four arguments because each changes the mesh; one left out would let
    // different limbs share an entry.
    return ModelCache::cached(ModelCache::keyOf("limb", length, thickness, color, end), [&] {
        ModelKit kit("CharacterLimb");
        kit.setFootShade(1.0f);
        const float t = thickness * 0.5f;
        kit.setColor(color);
        kit.box({-t, -length + thickness, -t}, {t, 0.05f, t}, t * 0.4f);
        kit.setColor(end);
        // With length 0.8 and thickness 0.2 the main piece stops at -0.6 and this one fills -0.6
        // to -0.8, reaching further toward +z (0.14) than -z (0.12).
        kit.box({-t * 1.1f, -length, -t * 1.2f}, {t * 1.1f, -length + thickness, t * 1.4f},
                t * 0.4f);
        return kit.finish(1.0f, 0.0f);
    });
}

}  // namespace scene
