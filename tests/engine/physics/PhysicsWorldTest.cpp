/*
 * Runs the physics world headlessly at a fixed step and checks wall and ground contact, spatial
 * queries, repeatability and heap use. Each run builds its scene in the load callback, keeps raw
 * pointers to the components it will inspect, adds the world to the engine and only then steps.
 * Contact events reach the assertions through a component that counts them and keeps the latest
 * collision. The pointers refer to objects of the loaded scene, so they are read while the runner
 * is alive; the crowded run copies positions out before its runner goes away.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "CountingAllocator.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace {

using engine::Vector3;

// Enter and stay both overwrite `last`, so it holds the newest collision of either kind. Trigger
// stays are only counted and leave `last` alone.
struct Hits : engine::Component {
    int enters = 0;
    int stays = 0;
    int triggers = 0;
    engine::Collision last;
    void onCollisionEnter(const engine::Collision& c) override {
        ++enters;
        last = c;
    }
    void onCollisionStay(const engine::Collision& c) override {
        ++stays;
        last = c;
    }
    void onTriggerStay(engine::Collider&) override { ++triggers; }
};

enum class Shape { Box, Sphere, Capsule };

// A unit-wide body of the given shape (half width 0.5 along x).
engine::Collider& addShape(engine::SceneObject& object, Shape shape) {
    // Capsule leaves the switch and is built by the final return, so every path yields a collider.
    // Sizes stay at the collider defaults, which the expected stopping distance of the wall test
    // relies on.
    switch (shape) {
        case Shape::Box:
            return object.addComponent<engine::BoxCollider>();
        case Shape::Sphere:
            return object.addComponent<engine::SphereCollider>();
        case Shape::Capsule:
            break;
    }
    return object.addComponent<engine::CapsuleCollider>();
}

// Runs the same wall scenario once per shape; the shape arrives through GetParam() while the scene
// loads.
class BodyIntoWall : public ::testing::TestWithParam<Shape> {};

TEST_P(BodyIntoWall, StopsAtTheFaceAndHearsTheWall) {
    engine::HeadlessRunner runner;
    engine::PhysicsWorld world;
    engine::Rigidbody* body = nullptr;
    Hits* hits = nullptr;
    engine::BoxCollider* wall = nullptr;
    runner.load([&](engine::Scene& s) {
        auto& house = s.createObject("house");
        house.transform().setPosition({3.0f, 1.0f, 0.0f});
        wall = &house.addComponent<engine::BoxCollider>();
        wall->size = {1.0f, 2.0f, 4.0f};  // face toward the body at x = 2.5
        auto& character = s.createObject("character");
        character.transform().setPosition({0.0f, 1.0f, 0.0f});
        body = &character.addComponent<engine::Rigidbody>();
        // With rotation frozen the half width along x stays 0.5. A box turned about y would reach
        // farther and stop short of the expected position.
        body->constraints = engine::freeze::kRotation;
        addShape(character, GetParam());
        hits = &character.addComponent<Hits>();
    });
    runner.engine().addSystem(world);

    for (int i = 0; i < 50; ++i) {
        // The push is renewed every step because contact removes it, while the y speed is carried
        // over so vertical motion is left to the world. At 4.0 * 0.02 = 0.08 per step, the 2.0
        // units to contact take about 25 steps, leaving about 25 against the wall.
        body->velocity = {4.0f, body->velocity.y, 0.0f};
        runner.step(0.02f);
    }
    const Vector3 p = body->position();
    // The wall's near face is at 3.0 - 0.5 = 2.5; less the body's half width of 0.5, its centre
    // stops at 2.0.
    EXPECT_NEAR(p.x, 2.0f, 0.02f);
    EXPECT_NEAR(p.z, 0.0f, 1e-4f);
    EXPECT_LT(body->velocity.x, 0.5f) << "the push into the wall is taken away each step";
    // A single enter shows the contact persists from step to step. If it were dropped and found
    // again, enters would grow and stays would shrink.
    EXPECT_EQ(hits->enters, 1);
    EXPECT_GT(hits->stays, 10);
    EXPECT_EQ(hits->last.collider, wall);
    // The wall object was given a collider but no Rigidbody, so the collision has no other body to
    // name.
    EXPECT_EQ(hits->last.rigidbody, nullptr);
    // A fatal check, because contact(0) is read right after it.
    ASSERT_EQ(hits->last.contactCount, 1u);
    EXPECT_NEAR(hits->last.contact(0).normal.x, -1.0f, 1e-3f) << "points out of the wall";
    EXPECT_GT(hits->last.relativeVelocity.x, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Shapes, BodyIntoWall,
                         ::testing::Values(Shape::Box, Shape::Sphere, Shape::Capsule));

TEST(Ground, CatchesFallingBodiesAndCanBeSwitchedOff) {
    for (const bool ground : {true, false}) {
        engine::HeadlessRunner runner;
        engine::PhysicsWorld world;
        world.groundEnabled = ground;
        engine::Rigidbody* ball = nullptr;
        runner.load([&](engine::Scene& s) {
            auto& object = s.createObject("ball");
            object.transform().setPosition({0.0f, 3.0f, 0.0f});
            ball = &object.addComponent<engine::Rigidbody>();
            object.addComponent<engine::SphereCollider>().radius = 0.5f;
        });
        runner.engine().addSystem(world);
        runner.steps(100, 0.02f);
        if (ground) {
            // A ball at rest sits one radius above the plane at y = 0. Its speed must be exactly
            // zero, so no leftover gravity builds up while it rests.
            EXPECT_NEAR(ball->position().y, 0.5f, 1e-4f);
            EXPECT_EQ(ball->velocity.y, 0.0f);
        } else {
            // 100 steps of 0.02 are two seconds; without the plane the ball must fall more than 13
            // units from its start at 3.0.
            EXPECT_LT(ball->position().y, -10.0f);
        }
    }
}

TEST(Ground, BodyRestingOnABoxStaysInContact) {
    engine::HeadlessRunner runner;
    engine::PhysicsWorld world;
    Hits* hits = nullptr;
    engine::Rigidbody* crate = nullptr;
    runner.load([&](engine::Scene& s) {
        auto& table = s.createObject("table");
        table.transform().setPosition({0.0f, 0.5f, 0.0f});
        table.addComponent<engine::BoxCollider>();
        auto& object = s.createObject("crate");
        // Off centre but still fully supported: the crate spans x from -0.05 to 0.45, inside the
        // table's half width of 0.5.
        object.transform().setPosition({0.2f, 2.0f, 0.0f});
        crate = &object.addComponent<engine::Rigidbody>();
        object.addComponent<engine::BoxCollider>().size = {0.5f, 0.5f, 0.5f};
        hits = &object.addComponent<Hits>();
    });
    runner.engine().addSystem(world);
    runner.steps(100, 0.02f);
    // The table top is at 0.5 + 0.5 = 1.0 and the crate's half height is 0.25, so its centre rests
    // at 1.25.
    EXPECT_NEAR(crate->position().y, 1.25f, 0.01f);
    EXPECT_EQ(hits->enters, 1);
    // The fall uses up part of the 100 steps; the rest must nearly all report a stay, without a
    // second enter from bouncing or jitter.
    EXPECT_GT(hits->stays, 50);
}

TEST(Queries, OverlapSphereHonoursLayersAndTriggers) {
    engine::HeadlessRunner runner;
    engine::PhysicsWorld world;
    std::vector<engine::Collider*> colliders;
    runner.load([&](engine::Scene& s) {
        struct Spot {
            const char* name;
            Vector3 position;
            int layer;
            bool trigger;
        };
        // Distances from the origin to the nearest surface are 0.5, 1.0, 0.5 and 5.5, so a query
        // radius of 1.2 reaches the first three and 0.4 reaches none.
        for (const Spot& spot : {Spot{"near0", {1.0f, 0.0f, 0.0f}, 0, false},
                                 Spot{"near3", {0.0f, 0.0f, 1.5f}, 3, false},
                                 Spot{"near3trigger", {-1.0f, 0.0f, 0.0f}, 3, true},
                                 Spot{"far3", {6.0f, 0.0f, 0.0f}, 3, false}}) {
            auto& o = s.createObject(spot.name);
            o.transform().setPosition(spot.position);
            o.setLayer(spot.layer);
            auto& c = o.addComponent<engine::SphereCollider>();
            c.radius = 0.5f;
            c.isTrigger = spot.trigger;
            colliders.push_back(&c);
        }
    });
    runner.engine().addSystem(world);
    runner.step(0.02f);

    std::vector<engine::Collider*> found;
    // The layer mask drops near0 and the radius drops far3. Triggers are included unless the last
    // argument is false.
    EXPECT_EQ(world.overlapSphere({}, 1.2f, 1u << 3, found), 2u);
    // Compares order as well as content: results are expected in the order the colliders were
    // created.
    EXPECT_EQ(found, (std::vector<engine::Collider*>{colliders[1], colliders[2]}));
    // The same vector is reused without clearing, so each query must replace the earlier results,
    // down to an empty list for the last one.
    world.overlapSphere({}, 1.2f, 1u << 3, found, false);
    EXPECT_EQ(found, std::vector<engine::Collider*>{colliders[1]});
    world.overlapSphere({}, 1.2f, engine::PhysicsWorld::kAllLayers, found);
    EXPECT_EQ(found.size(), 3u);
    world.overlapSphere({}, 0.4f, engine::PhysicsWorld::kAllLayers, found);
    EXPECT_TRUE(found.empty());

    engine::RaycastHit hit;
    ASSERT_TRUE(world.raycast({{6.0f, 5.0f, 0.0f}, Vector3::down()}, 100.0f, hit));
    EXPECT_EQ(hit.collider, colliders[3]);
    // The ray starts at y = 5 and meets the top of far3 at y = 0.5, a distance of 4.5.
    EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);
    // At x = 3 the ray passes beside the spheres, so the ground plane is hit; a hit with a null
    // collider is how callers recognise it.
    ASSERT_TRUE(world.raycast({{3.0f, 5.0f, 0.0f}, Vector3::down()}, 100.0f, hit));
    EXPECT_EQ(hit.collider, nullptr) << "the ground plane";
    EXPECT_NEAR(hit.point.y, 0.0f, 1e-5f);
}

// A crowded box of bouncing bodies, the same every run.
std::vector<Vector3> crowdedRun(int steps) {
    engine::HeadlessRunner runner;
    engine::PhysicsWorld world;
    std::vector<engine::Rigidbody*> bodies;
    runner.load([&](engine::Scene& s) {
        // The constant seed makes every call build the same scene, which the comparison of two
        // runs depends on.
        engine::Random random(7);
        for (int i = 0; i < 4; ++i) {
            auto& wall = s.createObject("wall");
            // Walls 0 and 1 stand at x = -6 and 6, walls 2 and 3 at z = -6 and 6. Their length of
            // 13 covers the corners.
            const float side = i % 2 == 0 ? -1.0f : 1.0f;
            wall.transform().setPosition(i < 2 ? Vector3{side * 6.0f, 1.0f, 0.0f}
                                               : Vector3{0.0f, 1.0f, side * 6.0f});
            wall.addComponent<engine::BoxCollider>().size =
                i < 2 ? Vector3{1.0f, 2.0f, 13.0f} : Vector3{13.0f, 2.0f, 1.0f};
        }
        for (int i = 0; i < 24; ++i) {
            auto& o = s.createObject("body");
            // Braced initialisers are evaluated left to right, so the random draws reach x, y and
            // z in a fixed order. Plain function arguments would not promise that.
            o.transform().setPosition(
                {random.range(-4.0f, 4.0f), random.range(0.5f, 3.0f), random.range(-4.0f, 4.0f)});
            auto& rb = o.addComponent<engine::Rigidbody>();
            rb.velocity = {random.range(-6.0f, 6.0f), 0.0f, random.range(-6.0f, 6.0f)};
            rb.mass = random.range(0.5f, 2.0f);
            rb.angularVelocity = {0.0f, random.range(-2.0f, 2.0f), 0.0f};
            // Cycles through the three shapes, giving eight bodies of each and contacts between
            // unlike shapes.
            addShape(o, static_cast<Shape>(i % 3));
            o.addComponent<Hits>();
            bodies.push_back(&rb);
        }
    });
    runner.engine().addSystem(world);
    runner.steps(steps, 0.02f);
    std::vector<Vector3> positions;
    for (engine::Rigidbody* rb : bodies) {
        positions.push_back(rb->position());
    }
    return positions;
}

TEST(Determinism, SameStepsGiveBitIdenticalPositions) {
    const std::vector<Vector3> first = crowdedRun(300);
    const std::vector<Vector3> second = crowdedRun(300);
    ASSERT_EQ(first.size(), second.size());
    // memcmp checks the bit patterns, so even 0.0 against -0.0 counts as a difference. The size
    // check before it keeps the comparison within both vectors.
    EXPECT_EQ(std::memcmp(first.data(), second.data(), first.size() * sizeof(Vector3)), 0);
    for (const Vector3& p : first) {
        // 6.0 is the centre line of a wall whose inner face is at 5.5, so a body past it has
        // tunnelled in.
        EXPECT_LT(std::fabs(p.x), 6.0f) << "stayed inside the walls";
        EXPECT_LT(std::fabs(p.z), 6.0f);
    }
}

TEST(Budget, WarmStepsWithContactsAllocateNothing) {
    engine::HeadlessRunner runner;
    engine::PhysicsWorld world;
    std::vector<Hits*> hits;
    runner.load([&](engine::Scene& s) {
        for (int i = 0; i < 200; ++i) {
            auto& o = s.createObject("thing");
            // Lays out 10 rows of 20 boxes at a spacing of 1.5; with a width of 1.6, neighbours
            // overlap by 0.1.
            o.transform().setPosition(
                {static_cast<float>(i % 20) * 1.5f, 0.5f, static_cast<float>(i / 20) * 1.5f});
            auto& c = o.addComponent<engine::BoxCollider>();
            c.isTrigger = i % 3 == 0;
            c.size = {1.6f, 1.0f, 1.6f};  // neighbours overlap
            // Every fourth box is kinematic and every third a trigger, so static, kinematic and
            // trigger pairs all occur.
            if (i % 4 == 0) {
                o.addComponent<engine::Rigidbody>().isKinematic = true;
            }
            hits.push_back(&o.addComponent<Hits>());
            if (i % 10 == 1) {
                // A crate resting on top: a collision stay every step.
                auto& crate = s.createObject("crate");
                crate.transform().setPosition(o.transform().position() + Vector3{0, 1.0f, 0});
                crate.addComponent<engine::Rigidbody>();
                crate.addComponent<engine::SphereCollider>().radius = 0.3f;
                hits.push_back(&crate.addComponent<Hits>());
            }
        }
    });
    runner.engine().addSystem(world);
    // These steps come before the measurement, so that buffers which grow on first use have
    // reached their working size.
    runner.steps(20, 0.02f);
    const uint64_t before = testsupport::heapAllocations();
    runner.steps(100, 0.02f);
    // Compares the counter around the stepping alone; building the scene and warming up may
    // allocate.
    EXPECT_EQ(testsupport::heapAllocations() - before, 0u);
    int contacts = 0;
    for (Hits* h : hits) {
        // Without this total, a scene in which nothing touched would also pass the allocation
        // check.
        contacts += h->stays + h->triggers;
    }
    EXPECT_GT(contacts, 100) << "the scene really has contacts";
}

}  // namespace
