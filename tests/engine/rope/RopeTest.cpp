/*
 * Simulates ropes without a window and checks their length, pull, collisions, path and tube mesh.
 * A test builds its scene through runner.load, calls start to add the physics world and then the
 * rope solver, and steps the runner with fixed times. The results are read from the rope's
 * particle positions, from the RopePath that runs through them and from the mesh that RopeRenderer
 * extrudes along that path. Moving an anchor between steps drives the rope, and the allocation
 * tests count heap use only after some steps have run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <tuple>
#include <vector>

#include "CountingAllocator.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshFilter.h"
#include "engine/rope/Rope.h"
#include "engine/rope/RopeAttachment.h"
#include "engine/rope/RopePath.h"
#include "engine/rope/RopeRenderer.h"
#include "engine/rope/RopeSolver.h"

namespace {

using engine::Vector3;
using Kind = engine::RopeAttachment::Kind;
using End = engine::RopeAttachment::End;

// A scene with a physics world and a rope solver, and helpers to build ropes in it.
class RopeScene : public ::testing::Test {
  protected:
    engine::HeadlessRunner runner;
    engine::PhysicsWorld world;
    // The solver is given a pointer to world, so world is declared before it and, as members are
    // destroyed in reverse order, outlives it.
    engine::RopeSolver solver{&world};

    // Called after the scene is loaded and before the first step. The physics world is added ahead
    // of the solver, the same order that runAway uses.
    void start() {
        runner.engine().addSystem(world);
        runner.engine().addSystem(solver);
    }
    static engine::SceneObject& anchor(engine::Scene& s, const char* name, Vector3 at) {
        auto& o = s.createObject(name);
        o.transform().setPosition(at);
        return o;
    }
    static engine::Rope& rope(engine::SceneObject& o, int particles, float restLength) {
        auto& r = o.addComponent<engine::Rope>();
        // The particle count has to be set before the rest length, which is divided among the
        // count - 1 segments: 30 particles and a length of 5 give segments of 5 / 29, about 0.17.
        r.particleCount = particles;
        r.setRestLength(restLength);
        return r;
    }
    // Ties one end of the rope to another object's transform. Both kinds make the end follow its
    // target; Dynamic also lets the rope pull on the target's body, as the RopePull test shows.
    static void attach(engine::SceneObject& ropeObject, engine::SceneObject& to, Kind kind,
                       End end) {
        auto& a = ropeObject.addComponent<engine::RopeAttachment>();
        a.target = &to.transform();
        a.kind = kind;
        a.end = end;
    }

    // A cable from a post to a hand that carries it, drawn as a six-sided tube.
    struct Tube {
        engine::RopePath* path = nullptr;
        engine::RopeRenderer* renderer = nullptr;
        engine::SceneObject* hand = nullptr;
    };
    Tube loadTube(Vector3 post, Vector3 hand, int particles, float restLength, int smoothing) {
        Tube tube;
        // The builder fills tube by reference and has run by the time load returns. The pointers
        // handed back belong to the loaded scene and are good only as long as it is.
        runner.load([&](engine::Scene& s) {
            auto& postObject = anchor(s, "post", post);
            tube.hand = &anchor(s, "hand", hand);
            auto& o = s.createObject("cable");
            rope(o, particles, restLength);
            attach(o, postObject, Kind::Static, End::First);
            attach(o, *tube.hand, Kind::Dynamic, End::Last);
            tube.path = &o.addComponent<engine::RopePath>();
            tube.path->smoothing = smoothing;
            o.addComponent<engine::MeshFilter>();
            tube.renderer = &o.addComponent<engine::RopeRenderer>();
            tube.renderer->sides = 6;
        });
        return tube;
    }
};

TEST(RopeLength, RestLengthComesFromTheSegments) {
    engine::Rope r;
    r.particleCount = 11;
    r.segmentLength = 0.5f;
    EXPECT_FLOAT_EQ(r.restLength(), 5.0f);
    // Eleven particles make ten segments, so 12 / 10 = 1.2 each. The length is always derived from
    // the segments and is not stored beside them.
    r.setRestLength(12.0f);
    EXPECT_FLOAT_EQ(r.segmentLength, 1.2f);
    EXPECT_FLOAT_EQ(r.currentLength(), 0.0f) << "not laid out yet";
}

TEST_F(RopeScene, SlackRopeBetweenTwoAnchorsHangsAtAboutItsRestLength) {
    engine::Rope* cable = nullptr;
    runner.load([&](engine::Scene& s) {
        auto& left = anchor(s, "left", {0.0f, 5.0f, 0.0f});
        auto& right = anchor(s, "right", {4.0f, 5.0f, 0.0f});
        auto& o = s.createObject("cable");
        cable = &rope(o, 30, 5.0f);
        attach(o, left, Kind::Static, End::First);
        attach(o, right, Kind::Static, End::Last);
    });
    start();
    // Six simulated seconds, time for the swinging to die down before the shape is measured.
    runner.steps(300, 0.02f);

    const auto& p = cable->positions();
    EXPECT_NEAR(cable->currentLength(), 5.0f, 0.15f);
    // Compared exactly, because an attached end is placed on its anchor and not merely drawn
    // towards it.
    EXPECT_EQ(p.front(), (Vector3{0.0f, 5.0f, 0.0f}));
    EXPECT_EQ(p.back(), (Vector3{4.0f, 5.0f, 0.0f}));
    EXPECT_LT(p[15].y, 4.0f) << "sags in the middle";
    // Particle 15 of 0 to 29 sits just past the middle at 14.5, so it lies slightly to the right
    // of x = 2 and the tolerance has to allow for that.
    EXPECT_NEAR(p[15].x, 2.0f, 0.1f);
}

TEST_F(RopeScene, PullingTheDynamicEndStretchesThePastRestLength) {
    engine::Rope* cable = nullptr;
    engine::SceneObject* hand = nullptr;
    runner.load([&](engine::Scene& s) {
        auto& post = anchor(s, "post", {0.0f, 1.0f, 0.0f});
        hand = &anchor(s, "hand", {1.0f, 1.0f, 0.0f});
        auto& o = s.createObject("cable");
        cable = &rope(o, 20, 5.0f);
        attach(o, post, Kind::Static, End::First);
        attach(o, *hand, Kind::Dynamic, End::Last);
    });
    start();
    runner.steps(50, 0.02f);
    EXPECT_LT(cable->currentLength(), 5.3f);
    for (int i = 0; i < 100; ++i) {
        // Moves the hand 0.1 per step, from x = 1 to 10.9. The straight distance to the post then
        // exceeds 10, so a rope with a rest length of 5 must have stretched to more than twice
        // that.
        hand->transform().setPosition({1.0f + 0.1f * static_cast<float>(i), 1.0f, 0.0f});
        runner.step(0.02f);
    }
    EXPECT_GT(cable->currentLength(), 10.0f);
    EXPECT_EQ(cable->positions().back(), hand->transform().position());
}

struct Motion {
    Vector3 position;
    Vector3 velocity;
};

// A body running away from a post at 5 units/s on a 3-unit rope, after one second.
Motion runAway(Kind kind) {
    // Each call builds its own runner, world and solver, so the two runs being compared start from
    // the same state and differ only in kind.
    engine::HeadlessRunner runner;
    engine::PhysicsWorld world;
    engine::RopeSolver solver(&world);
    engine::Rigidbody* body = nullptr;
    runner.load([&](engine::Scene& s) {
        auto& post = s.createObject("post");
        post.transform().setPosition({0.0f, 0.5f, 0.0f});
        auto& cart = s.createObject("cart");
        cart.transform().setPosition({2.0f, 0.5f, 0.0f});
        body = &cart.addComponent<engine::Rigidbody>();
        body->velocity = {5.0f, 0.0f, 0.0f};
        cart.addComponent<engine::SphereCollider>().radius = 0.5f;
        auto& o = s.createObject("cable");
        auto& r = o.addComponent<engine::Rope>();
        r.particleCount = 20;
        r.setRestLength(3.0f);
        // The post is always attached as Static. Only the cart's end takes the kind under test,
        // and so only that end can change the cart's motion.
        for (auto [to, end, k] :
             {std::tuple{&post, End::First, Kind::Static}, std::tuple{&cart, End::Last, kind}}) {
            auto& a = o.addComponent<engine::RopeAttachment>();
            a.target = &to->transform();
            a.end = end;
            a.kind = k;
        }
    });
    runner.engine().addSystem(world);
    runner.engine().addSystem(solver);
    runner.steps(50, 0.02f);
    // Returned by value, since the body belongs to a scene that goes away with the local runner.
    return {body->position(), body->velocity};
}

TEST(RopePull, TautRopePullsItsDynamicBodyBack) {
    const Motion free = runAway(Kind::Static);
    const Motion held = runAway(Kind::Dynamic);
    EXPECT_NEAR(free.velocity.x, 5.0f, 1e-3f) << "a static attachment does not act on the body";
    EXPECT_LT(held.velocity.x, 1.0f);
    // The free cart travels 5 units in the second, from x = 2 to about 7. The held one must end
    // below 5, as its 3-unit rope starts at x = 0.
    EXPECT_LT(held.position.x, free.position.x - 2.0f);
}

TEST_F(RopeScene, RopeDrapedOverABoxStaysOutOfIt) {
    engine::Rope* cable = nullptr;
    engine::BoxCollider* box = nullptr;
    runner.load([&](engine::Scene& s) {
        auto& crate = anchor(s, "crate", {0.0f, 1.0f, 0.0f});
        box = &crate.addComponent<engine::BoxCollider>();
        // Centred at y = 1, the box fills x -1 to 1 and y 0 to 2. The anchors hang at y = 3 on
        // either side, and 10 units of rope over a span of 6 leave enough slack to lie on it.
        box->size = {2.0f, 2.0f, 2.0f};
        auto& left = anchor(s, "left", {-3.0f, 3.0f, 0.0f});
        auto& right = anchor(s, "right", {3.0f, 3.0f, 0.0f});
        auto& o = s.createObject("cable");
        cable = &rope(o, 40, 10.0f);
        cable->particleRadius = 0.05f;
        attach(o, left, Kind::Static, End::First);
        attach(o, right, Kind::Static, End::Last);
    });
    start();
    runner.steps(200, 0.02f);
    // Starts above anything the rope can reach. If no particle ends up over the box the value
    // stays at 10 and the last check fails.
    float lowestOverBox = 10.0f;
    for (const Vector3& p : cable->positions()) {
        Vector3 normal;
        EXPECT_GT(box->signedDistance(p, normal), 0.0f) << p.x << " " << p.y;
        EXPECT_GT(p.y, 0.0f) << "above the ground";
        // Leaves out the outer 0.2 on each side, where the rope bends over the box's edges.
        if (std::fabs(p.x) < 0.8f) {
            lowestOverBox = std::min(lowestOverBox, p.y);
        }
    }
    EXPECT_LT(lowestOverBox, 2.1f) << "lies on the box top (y = 2)";
}

TEST_F(RopeScene, PathRunsEndToEndByArcLengthInTheObjectsSpace) {
    engine::RopePath* path = nullptr;
    // Without gravity the rope stays straight between anchors that are exactly its rest length
    // apart, so each expected point can be worked out by hand.
    world.gravity = Vector3::zero();
    runner.load([&](engine::Scene& s) {
        auto& a = anchor(s, "a", {1.0f, 2.0f, 0.0f});
        auto& b = anchor(s, "b", {7.0f, 2.0f, 0.0f});
        auto& o = s.createObject("cable");
        o.transform().setPosition({1.0f, 0.0f, 0.0f});  // local = world - (1, 0, 0)
        rope(o, 13, 6.0f);
        attach(o, a, Kind::Static, End::First);
        attach(o, b, Kind::Static, End::Last);
        path = &o.addComponent<engine::RopePath>();
    });
    start();
    runner.steps(5, 0.02f);

    struct Case {
        float mu;
        Vector3 local;
    };
    // mu is a fraction of the arc length: 0.25 of 6 units is 1.5 from the start. A value below 0
    // is held at the start.
    for (const Case& c : {Case{0.0f, {0.0f, 2.0f, 0.0f}}, Case{1.0f, {6.0f, 2.0f, 0.0f}},
                          Case{0.5f, {3.0f, 2.0f, 0.0f}}, Case{0.25f, {1.5f, 2.0f, 0.0f}},
                          Case{-1.0f, {0.0f, 2.0f, 0.0f}}}) {
        const Vector3 p = path->pointAt(c.mu);
        EXPECT_NEAR(Vector3::distance(p, c.local), 0.0f, 1e-4f) << "mu " << c.mu;
    }
    // Local x = 3 plus the object's offset of 1 gives 4 in world space.
    EXPECT_NEAR(path->worldPointAt(0.5f).x, 4.0f, 1e-4f);
    EXPECT_NEAR(path->tangentAt(0.3f).x, 1.0f, 1e-4f);
    EXPECT_NEAR(path->length(), 6.0f, 1e-3f);
}

TEST_F(RopeScene, TubeMeshHasARingPerPathPointAndReextrudesWithoutAllocating) {
    const Tube loaded = loadTube({0.0f, 2.0f, 0.0f}, {3.0f, 2.0f, 0.0f}, 10, 4.0f, 3);
    engine::RopePath* path = loaded.path;
    engine::RopeRenderer* tube = loaded.renderer;
    engine::SceneObject* hand = loaded.hand;
    const engine::MeshFilter* filter = tube->sceneObject().component<engine::MeshFilter>();
    tube->radius = 0.1f;
    tube->thicknessScale = 2.0f;
    start();
    runner.steps(10);

    const engine::Mesh& mesh = *tube->mesh();
    EXPECT_EQ(filter->mesh, tube->mesh());
    // Ten particles make nine segments, each split into three by the smoothing, plus the final
    // point: 28 rings.
    const size_t rings = 9 * 3 + 1;
    EXPECT_EQ(path->points().size(), rings);
    // A ring of six sides has seven vertices, the last one closing the loop: 28 x 7 = 196.
    EXPECT_EQ(mesh.vertexCount(), rings * 7);
    EXPECT_EQ(mesh.normals.size(), rings * 7);
    EXPECT_EQ(mesh.uv0.size(), rings * 7);
    EXPECT_EQ(mesh.triangleCount(), (rings - 1) * 6 * 2);
    // Steps of 9 visit rings 0, 9, 18 and 27, so the first and last are among those checked.
    for (size_t ring = 0; ring < rings; ring += 9) {
        const Vector3 centre = path->points()[ring];
        for (size_t s = 0; s < 7; ++s) {
            const size_t k = ring * 7 + s;
            // The tube's radius of 0.1 times its thicknessScale of 2 gives 0.2.
            EXPECT_NEAR(Vector3::distance(mesh.positions[k], centre), 0.2f, 1e-4f);
            EXPECT_NEAR(mesh.normals[k].magnitude(), 1.0f, 1e-4f);
        }
    }

    const uint32_t version = mesh.version();
    // Counted after ten steps have already built the mesh, so the first growth of the buffers is
    // left out and only repeated extrusion is measured.
    const uint64_t before = testsupport::heapAllocations();
    for (int i = 0; i < 60; ++i) {
        hand->transform().setPosition({3.0f + 0.05f * static_cast<float>(i), 2.0f, 0.5f});
        runner.step();
    }
    EXPECT_EQ(testsupport::heapAllocations() - before, 0u);
    EXPECT_GT(mesh.version(), version) << "marked changed for the renderer";
    EXPECT_EQ(mesh.vertexCount(), rings * 7);
}

// The largest distance from any path point to the line through the tube's rings.
float farthestFromRings(const std::vector<Vector3>& points, const engine::Mesh& mesh,
                        size_t ringSize) {
    std::vector<Vector3> centres;
    for (size_t ring = 0; ring * ringSize < mesh.vertexCount(); ++ring) {
        Vector3 sum;
        // Leaves out the ring's last vertex, which repeats the first. Including it would pull the
        // average away from the centre.
        for (size_t s = 0; s + 1 < ringSize; ++s) {
            sum = sum + mesh.positions[ring * ringSize + s];
        }
        centres.push_back(sum * (1.0f / static_cast<float>(ringSize - 1)));
    }
    float worst = 0.0f;
    for (const Vector3& p : points) {
        float best = 1e9f;
        for (size_t i = 0; i + 1 < centres.size(); ++i) {
            const Vector3 line = centres[i + 1] - centres[i];
            // Clamping keeps the nearest point on the segment between two rings rather than on its
            // endless line. The tiny lower bound avoids a division by zero when two rings
            // coincide.
            const float t = std::clamp(
                Vector3::dot(p - centres[i], line) / std::max(Vector3::dot(line, line), 1e-12f),
                0.0f, 1.0f);
            best = std::min(best, Vector3::distance(p, centres[i] + line * t));
        }
        // Takes the nearest segment for each point and then the worst of the points. With fewer
        // than two rings best stays at 1e9, so a missing tube fails the caller's check.
        worst = std::max(worst, best);
    }
    return worst;
}

// With a straightness tolerance a pulled-straight cable is one segment, a sagging one keeps
// the rings of its bends, and the tube never strays further from the path than the
// tolerance; rings coming and going as it moves allocate nothing.
TEST_F(RopeScene, StraightStretchesHaveRingsOnlyAtTheirEnds) {
    constexpr float kTolerance = 0.02f;
    const Tube loaded = loadTube({0.0f, 1.0f, 0.0f}, {2.0f, 1.0f, 0.0f}, 20, 5.0f, 2);
    engine::RopePath* path = loaded.path;
    engine::RopeRenderer* tube = loaded.renderer;
    engine::SceneObject* hand = loaded.hand;
    // Set before the first step, so that no mesh is extruded without the tolerance.
    tube->straightTolerance = kTolerance;
    start();
    runner.steps(100, 0.02f);
    const engine::Mesh& mesh = *tube->mesh();
    const size_t slackRings = mesh.vertexCount() / 7;
    EXPECT_GT(slackRings, 4u) << "a sagging cable keeps its bends";
    // The extra 1e-4 covers rounding in the ring averages and is not part of the allowed
    // deviation.
    EXPECT_LE(farthestFromRings(path->points(), mesh, 7), kTolerance + 1e-4f);

    for (int i = 0; i < 40; ++i) {
        hand->transform().setPosition({2.0f + 0.1f * static_cast<float>(i), 1.0f, 0.0f});
        runner.step(0.02f);
    }
    // Twenty particles with a smoothing of 2 give 19 x 2 + 1 = 39 path points, so at most four
    // rings may remain.
    EXPECT_LE(mesh.vertexCount() / 7 * 8, path->points().size()) << "pulled straight";
    EXPECT_EQ(mesh.triangleCount(), (mesh.vertexCount() / 7 - 1) * 6 * 2);
    EXPECT_LE(farthestFromRings(path->points(), mesh, 7), kTolerance + 1e-4f);
    // Slack again and pulled again: the rings come back and go.
    const uint64_t before = testsupport::heapAllocations();
    for (int i = 0; i < 120; ++i) {
        // The hand sweeps from x = 6 down to 3.05 and jumps back to 6 for a second round. This
        // crosses the rest length of 5, so the rope turns slack and taut again while allocations
        // are counted.
        const float reach = static_cast<float>(i % 60) * 0.05f;
        hand->transform().setPosition({6.0f - reach, 1.0f, 0.0f});
        runner.step(0.02f);
    }
    EXPECT_EQ(testsupport::heapAllocations() - before, 0u);
    EXPECT_LE(farthestFromRings(path->points(), mesh, 7), kTolerance + 1e-4f);
}

}  // namespace
