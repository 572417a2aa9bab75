/*
 * Creates scene objects and fits them for drawing. One path attaches a mesh filter and renderer
 * and decides from the mesh's height whether it casts shadows; the other attaches a particle
 * system with fixed settings that differ for steady and one-shot effects. Both return references
 * to what they made, for the caller to adjust further.
 */
#include "scene/models/Props.h"

#include "engine/render/MeshFilter.h"

namespace scene {

namespace {
// Compared with half the mesh's height, before any object scale: a slab 0.2 high has 0.1 and casts
// no shadow, a box 0.4 high has 0.2 and does.
constexpr float kFlatHalfHeight = 0.15f;  // world units
}  // namespace

engine::SceneObject& Props::mesh(engine::Scene& scene, std::string_view name,
                                 engine::Transform* parent,
                                 std::shared_ptr<const engine::Mesh> mesh,
                                 std::shared_ptr<engine::Material> material,
                                 engine::Vector3 position) {
    engine::SceneObject& object = scene.createObject(name, parent);
    object.transform().setLocalPosition(position);
    // Flat pieces (ground, roads, pads, markings) lie on the ground: they only receive.
    const bool flat = mesh == nullptr || mesh->bounds().extents.y < kFlatHalfHeight;
    // The move empties `mesh`, so `flat` has to be worked out before this line.
    object.addComponent<engine::MeshFilter>().mesh = std::move(mesh);
    auto& renderer = object.addComponent<engine::MeshRenderer>();
    renderer.setSharedMaterial(std::move(material));
    // A null mesh counts as flat, so an object given its mesh later stays without a shadow until
    // this is switched on.
    renderer.castShadows = !flat;
    return object;
}

std::string Props::numbered(std::string_view base, int index) {
    return std::string(base) + std::to_string(index);
}

// Dereferences without a check: the object must already have a MeshRenderer, which particles()
// does not add.
engine::MeshRenderer& Props::renderer(engine::SceneObject& object) {
    return *object.component<engine::MeshRenderer>();
}

engine::ParticleSystem& Props::particles(engine::Scene& scene, std::string_view name,
                                         engine::Transform* parent,
                                         std::shared_ptr<engine::Material> material,
                                         engine::Vector3 position, bool looping, int burst) {
    engine::SceneObject& object = scene.createObject(name, parent);
    object.transform().setLocalPosition(position);
    auto& particles = object.addComponent<engine::ParticleSystem>();
    particles.material = std::move(material);
    particles.looping = looping;
    particles.duration = looping ? 1.0f : 0.6f;
    particles.startLifetime = {0.3f, 0.7f};
    particles.startSpeed = {1.5f, 4.0f};
    particles.startSize = {0.15f, 0.35f};
    particles.gravityModifier = 0.4f;
    particles.maxParticles = 48;
    particles.shape = engine::ParticleSystem::Shape::Sphere;
    particles.shapeRadius = 0.3f;
    // A one-shot effect gets its particles from the burst alone, so with `burst` at 0 it emits
    // nothing.
    particles.rateOverTime = looping ? 24.0f : 0.0f;
    if (burst > 0) {
        particles.bursts.push_back({0.0f, burst, 1, 0.01f});
    }
    // A one-shot effect waits for its caller to play it.
    particles.playOnAwake = looping;
    particles.simulationSpace = engine::ParticleSystem::SimulationSpace::World;
    return particles;
}

}  // namespace scene
