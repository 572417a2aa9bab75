/*
 * Checks which contact callbacks the physics world sends, to whom and in what order. ContactLog
 * components turn each callback into a line of text in a list shared by the fixture, and step()
 * clears that list, advances one physics step and returns what was written. Each test builds a
 * scene, adds the world to the engine and then compares whole lists, so missing, extra and
 * misordered calls all fail.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/HeadlessRunner.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace {

using engine::Vector3;

// Writes every contact call as "<label>:<call>:<other object>".
struct ContactLog : engine::Component {
    // Not owned: logOn() points it at the fixture's list. It must be set before the first contact,
    // because note() uses it unchecked.
    std::vector<std::string>* lines = nullptr;
    std::string label;

    void note(const char* call, const engine::Collider& other) {
        lines->push_back(label + ":" + call + ":" + other.sceneObject().name());
    }
    void onTriggerEnter(engine::Collider& o) override { note("trigger-enter", o); }
    void onTriggerStay(engine::Collider& o) override { note("trigger-stay", o); }
    void onTriggerExit(engine::Collider& o) override { note("trigger-exit", o); }
    void onCollisionEnter(const engine::Collision& c) override {
        note("collision-enter", *c.collider);
    }
    void onCollisionStay(const engine::Collision& c) override {
        note("collision-stay", *c.collider);
    }
};

class ContactCalls : public ::testing::Test {
  protected:
    engine::HeadlessRunner runner;
    engine::PhysicsWorld world;
    std::vector<std::string> lines;

    ContactLog& logOn(engine::SceneObject& object, const std::string& label) {
        auto& log = object.addComponent<ContactLog>();
        log.lines = &lines;
        log.label = label;
        return log;
    }
    // The lines written by one physics step.
    std::vector<std::string> step() {
        // Clearing first leaves only this step's calls, so an empty result means nothing was
        // reported.
        lines.clear();
        runner.step(0.02f);
        return lines;
    }
};

using Lines = std::vector<std::string>;

TEST_F(ContactCalls, KinematicMoveThroughTriggerEntersOnceStaysThenExitsOnce) {
    engine::Rigidbody* body = nullptr;
    runner.load([&](engine::Scene& s) {
        auto& zone = s.createObject("zone");
        zone.addComponent<engine::BoxCollider>().isTrigger = true;
        logOn(zone, "zone");
        auto& mover = s.createObject("mover");
        mover.transform().setPosition({-5.0f, 0.0f, 0.0f});
        body = &mover.addComponent<engine::Rigidbody>();
        // A kinematic body is placed by movePosition() here rather than pushed by forces, so the
        // test decides exactly when it enters and leaves.
        body->isKinematic = true;
        // The collider sits on a child: the body's object hears the calls as well.
        auto& child = s.createObject("moverShape", &mover.transform());
        child.addComponent<engine::SphereCollider>().radius = 0.25f;
        logOn(child, "child");
        logOn(mover, "body");
    });
    // The world joins after the scene is loaded, so it has to work with colliders that already
    // exist.
    runner.engine().addSystem(world);

    EXPECT_EQ(step(), Lines{});
    body->movePosition({0.0f, 0.0f, 0.0f});
    // The zone hears first, then the object holding the collider, then the one holding the body.
    // The zone's line names moverShape because the collider is on the child, while the other two
    // name the zone.
    EXPECT_EQ(step(), (Lines{"zone:trigger-enter:moverShape", "child:trigger-enter:zone",
                             "body:trigger-enter:zone"}));
    body->movePosition({0.3f, 0.0f, 0.0f});
    EXPECT_EQ(step(), (Lines{"zone:trigger-stay:moverShape", "child:trigger-stay:zone",
                             "body:trigger-stay:zone"}));
    EXPECT_EQ(step().size(), 3u);  // still inside, not moved: another stay each
    // The body leaves in a single step, which must report the exit alone, with no last stay before
    // it.
    body->movePosition({5.0f, 0.0f, 0.0f});
    EXPECT_EQ(step(), (Lines{"zone:trigger-exit:moverShape", "child:trigger-exit:zone",
                             "body:trigger-exit:zone"}));
    EXPECT_EQ(step(), Lines{});
}

TEST_F(ContactCalls, DisabledColliderExitsOnNextStepAndReentersWhenEnabled) {
    engine::SphereCollider* shape = nullptr;
    runner.load([&](engine::Scene& s) {
        auto& zone = s.createObject("zone");
        zone.addComponent<engine::BoxCollider>().isTrigger = true;
        logOn(zone, "zone");
        auto& mover = s.createObject("mover");
        // Both objects stay at the origin, so the shapes overlap from the first step. The mover
        // has no log, which leaves only the zone's lines to compare.
        mover.addComponent<engine::Rigidbody>().isKinematic = true;
        shape = &mover.addComponent<engine::SphereCollider>();
    });
    runner.engine().addSystem(world);

    EXPECT_EQ(step(), Lines{"zone:trigger-enter:mover"});
    shape->setEnabled(false);
    EXPECT_EQ(step(), Lines{"zone:trigger-exit:mover"});
    // The exit is sent once; a collider that remains disabled causes no more calls.
    EXPECT_EQ(step(), Lines{});
    shape->setEnabled(true);
    EXPECT_EQ(step(), Lines{"zone:trigger-enter:mover"});
    // Deactivating the whole object must end the contact just as disabling the collider did.
    shape->sceneObject().setActive(false);
    EXPECT_EQ(step(), Lines{"zone:trigger-exit:mover"});
}

// The two boxes overlap at the origin, but neither object has a Rigidbody, so even the trigger
// stays silent.
TEST_F(ContactCalls, StaticCollidersNeverReportEachOther) {
    runner.load([&](engine::Scene& s) {
        auto& zone = s.createObject("zone");
        zone.addComponent<engine::BoxCollider>().isTrigger = true;
        logOn(zone, "zone");
        auto& wall = s.createObject("wall");
        wall.addComponent<engine::BoxCollider>();
        logOn(wall, "wall");
    });
    runner.engine().addSystem(world);
    EXPECT_EQ(step(), Lines{});
}

TEST_F(ContactCalls, DynamicBodyHittingWallEntersOnceThenStaysWhilePressing) {
    engine::Rigidbody* body = nullptr;
    runner.load([&](engine::Scene& s) {
        auto& wall = s.createObject("wall");
        wall.transform().setPosition({2.0f, 0.0f, 0.0f});
        // The wall's near face is at 2 - 0.5 = 1.5, so the sphere of radius 0.5 meets it when its
        // center reaches x = 1.
        wall.addComponent<engine::BoxCollider>().size = {1.0f, 4.0f, 4.0f};
        logOn(wall, "wall");
        auto& runnerObject = s.createObject("runner");
        runnerObject.transform().setPosition({0.0f, 0.0f, 0.0f});
        body = &runnerObject.addComponent<engine::Rigidbody>();
        body->useGravity = false;
        runnerObject.addComponent<engine::SphereCollider>().radius = 0.5f;
        logOn(runnerObject, "runner");
    });
    // With the ground and gravity off, the wall is the only thing the sphere can meet, and its
    // path stays straight.
    world.groundEnabled = false;
    runner.engine().addSystem(world);

    std::vector<std::string> all;
    for (int i = 0; i < 30; ++i) {
        // Set again before each step, because the collision would otherwise take the speed away
        // and the sphere would stop pressing. At 0.1 units per step it needs about 10 steps to
        // arrive, leaving some 20 for the stays.
        body->velocity = {5.0f, 0.0f, 0.0f};
        const Lines step_lines = step();
        all.insert(all.end(), step_lines.begin(), step_lines.end());
    }
    // The wall comes first (created first); the two sides arrive as a pair every step.
    ASSERT_GE(all.size(), 4u);
    EXPECT_EQ(all[0], "wall:collision-enter:runner");
    EXPECT_EQ(all[1], "runner:collision-enter:wall");
    // Everything after the first pair must be a stay, so a second enter caused by contact
    // flickering on and off would fail here.
    for (size_t i = 2; i < all.size(); i += 2) {
        EXPECT_EQ(all[i], "wall:collision-stay:runner");
        EXPECT_EQ(all[i + 1], "runner:collision-stay:wall");
    }
}

}  // namespace
