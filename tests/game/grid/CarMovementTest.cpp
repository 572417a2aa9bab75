/*
 * Runs small traffic scenes and checks when a car stops, waits, drives on, shows its happy or
 * angry child and swaps its material. Each test hands a build callback to TrafficScene, which runs
 * it while the rig loads, so the cars and pump stops are in place before the first step. The test
 * keeps the returned Car, steps the rig and reads the car's fields and mood children. The expected
 * moments follow from speed and distance: trigger spheres of radius 0.5 meet when their centres
 * are 1 apart.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "GameRig.h"
#include "GridScene.h"
#include "engine/core/Log.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshFilter.h"
#include "game/grid/CarMovement.h"
#include "game/grid/HolderPump.h"

// Lies outside the unnamed namespace below, because a class inside it could not be named by a
// friend declaration in another file.
class CarMovementTestAccess {
  public:
    static int nextPoint(const CarMovement& c) { return c.nextPoint; }
};

namespace {

using engine::Vector3;

struct Car {
    CarMovement* car = nullptr;
    engine::SceneObject* happy = nullptr;
    engine::SceneObject* angry = nullptr;
    engine::MeshRenderer* mesh = nullptr;
};

// Cars and pump stops on the x axis. A car: tag "car", a kinematic body, a trigger sphere of
// radius 0.5, its own renderer, children 0 and 1 (body parts), 2 happy and 3 angry (hidden).
struct TrafficScene {
    testsupport::GameRig rig;
    std::shared_ptr<engine::Material> lightOn = engine::Material::create();
    std::shared_ptr<engine::Material> paint = engine::Material::create();
    HolderPump* pump = nullptr;
    engine::Scene* scene = nullptr;

    template <class Build>
    explicit TrafficScene(Build build) {
        rig.load([&](engine::Scene& s) {
            scene = &s;
            build(*this);
        });
    }

    Car car(Vector3 at, std::vector<Vector3> points, float speed = 10.0f) {
        Car c;
        engine::SceneObject& object = scene->createObject("Car");
        object.setTag("car");
        object.transform().setPosition(at);
        object.addComponent<engine::Rigidbody>().isKinematic = true;
        auto& sphere = object.addComponent<engine::SphereCollider>();
        sphere.isTrigger = true;
        sphere.radius = 0.5f;
        object.addComponent<engine::MeshFilter>();
        c.mesh = &object.addComponent<engine::MeshRenderer>();
        c.mesh->setSharedMaterial(paint);
        c.car = &object.addComponent<CarMovement>();
        c.car->speed = speed;
        c.car->lightOn = lightOn;
        for (const char* name : {"Wheels", "Roof", "Happy", "Angry"}) {
            scene->createObject(name, &object.transform()).setActive(false);
        }
        c.happy = &object.transform().child(2).sceneObject();
        c.angry = &object.transform().child(3).sceneObject();
        // Waypoints are separate root objects, so they stay put while the car moves and leave its
        // child indices alone.
        for (Vector3 p : points) {
            engine::SceneObject& point = scene->createObject("Waypoint");
            point.transform().setPosition(p);
            c.car->path.emplace_back(&point.transform());
        }
        return c;
    }

    // A pump with a stop trigger (tag "pump") beside it as its sibling.
    void pumpStop(Vector3 at) {
        engine::SceneObject& station = scene->createObject("PumpStation");
        engine::SceneObject& socket = scene->createObject("Pump", &station.transform());
        pump = &socket.addComponent<HolderPump>();
        engine::SceneObject& stop = scene->createObject("Stop", &station.transform());
        stop.setTag("pump");
        stop.transform().setPosition(at);
        auto& sphere = stop.addComponent<engine::SphereCollider>();
        sphere.isTrigger = true;
        sphere.radius = 0.5f;
    }
};

// The points are 1 apart and a step covers 0.1, so 20 steps reach the far point and leave time to
// turn back.
TEST(CarMovementTest, LastWaypointAimsAtTheFirstAndStandsStillThatStep) {
    Car c;
    // 0.1 units per frame step at 60 steps per second.
    TrafficScene scene([&](TrafficScene& t) {
        c = t.car({0, 0, 0}, {{0, 0, 0}, {1, 0, 0}}, 6.0f);
    });
    int wraps = 0;
    for (int i = 0; i < 20; ++i) {
        const Vector3 before = c.car->transform().position();
        const int aimBefore = CarMovementTestAccess::nextPoint(*c.car);
        scene.rig.step();
        const Vector3 after = c.car->transform().position();
        // An aim going from 1 to 0 within one step marks the wrap; that step must leave the
        // position exactly unchanged, while the others must move the car.
        if (aimBefore == 1 && CarMovementTestAccess::nextPoint(*c.car) == 0) {
            ++wraps;
            EXPECT_EQ(after, before);
            EXPECT_GT(after.x, 0.5f);
        } else {
            EXPECT_NE(after, before) << "step " << i;
        }
    }
    // Without this the loop would also pass if the car never wrapped.
    EXPECT_GE(wraps, 1);
    // Driving cars are neither happy nor angry.
    EXPECT_FALSE(c.happy->activeSelf());
    EXPECT_FALSE(c.angry->activeSelf());
}

TEST(CarMovementTest, PumpStopIsAngryWhileUnpluggedAndHappyWithLightsOnceConnected) {
    Car c;
    TrafficScene scene([&](TrafficScene& t) {
        c = t.car({-3, 0, 0}, {{-10, 0, 0}, {10, 0, 0}});
        CarMovement& car = *c.car;
        car.path.erase(car.path.begin());  // aim straight at (10, 0, 0)
        t.pumpStop({0, 0, 0});
    });
    // Touches the stop at x = -1 after 0.2 s of driving.
    scene.rig.runFor(0.3);
    ASSERT_TRUE(c.car->countStart);
    EXPECT_FALSE(c.car->isMoving);
    const float stoppedAt = c.car->transform().position().x;
    // Contact came near 0.2 s, so the checks at 2.1 s and 2.35 s pin the wait to roughly 1.9 to
    // 2.15 s.
    scene.rig.runFor(1.8);
    EXPECT_EQ(c.car->transform().position().x, stoppedAt);
    EXPECT_FALSE(c.angry->activeSelf());
    scene.rig.runFor(0.25);
    EXPECT_TRUE(c.angry->activeSelf());
    EXPECT_FALSE(c.happy->activeSelf());
    EXPECT_TRUE(c.car->isMoving);
    EXPECT_EQ(c.mesh->sharedMaterial(), scene.paint);

    // The pump is plugged; the car comes by again.
    scene.pump->isOpen = false;
    // Puts the car clear of the stop so that a new contact can begin: the 4 units to x = -1 take
    // 0.4 s, inside the 0.7 s run.
    c.car->transform().setPosition({-5, 0, 0});
    scene.rig.runFor(0.7);
    ASSERT_TRUE(c.car->countStart);
    scene.rig.runFor(2.1);
    EXPECT_TRUE(c.happy->activeSelf());
    EXPECT_TRUE(c.angry->activeSelf());  // never hidden again
    EXPECT_EQ(c.mesh->sharedMaterial(), scene.lightOn);
}

// Left and right close 4 units at a joint speed of 20 and touch after 0.15 s; the coming car
// reaches the waiting one after 0.2 s. The 10 units in z keep the two pairs apart.
TEST(CarMovementTest, CarsTouchingTurnAngryDrivingByEnterWaitingByStay) {
    Car left;
    Car right;
    Car waiting;
    Car coming;
    TrafficScene scene([&](TrafficScene& t) {
        left = t.car({-2, 0, 0}, {{2, 0, 0}});
        right = t.car({2, 0, 0}, {{-2, 0, 0}});
        waiting = t.car({0, 0, 10}, {{0, 0, 20}});
        waiting.car->isMoving = false;
        waiting.car->countStart = true;
        // Keeps the wait from ending within the 0.5 s run, so the waiting car's anger comes from
        // the touch and not from a wait that ran out.
        waiting.car->waitingTime = 100.0f;
        coming = t.car({-3, 0, 10}, {{0, 0, 10}});
    });
    scene.rig.runFor(0.5);
    EXPECT_TRUE(left.angry->activeSelf());
    EXPECT_TRUE(right.angry->activeSelf());
    EXPECT_TRUE(coming.angry->activeSelf());
    EXPECT_TRUE(waiting.angry->activeSelf());
    EXPECT_TRUE(waiting.car->countStart);
}

TEST(CarMovementTest, IgnoreCarDrivesThroughStopsHappyAndParkedCarIsAngry) {
    Car ignoring;
    Car parked;
    TrafficScene scene([&](TrafficScene& t) {
        ignoring = t.car({-3, 0, 0}, {{10, 0, 0}});
        ignoring.car->ignore = true;
        parked = t.car({0, 0, 20}, {{5, 0, 20}});
        parked.car->isMoving = false;
        t.pumpStop({0, 0, 0});
    });
    scene.rig.runFor(1.0);
    // Unhindered, the car covers 10 units in 1 s and ends near x = 7; a stop at the pump would
    // hold it near -1.
    EXPECT_GT(ignoring.car->transform().position().x, 6.0f);
    EXPECT_FALSE(ignoring.car->countStart);
    EXPECT_TRUE(ignoring.happy->activeSelf());
    EXPECT_FALSE(ignoring.angry->activeSelf());
    EXPECT_TRUE(parked.angry->activeSelf());
    EXPECT_EQ(parked.car->transform().position(), (Vector3{0, 0, 20}));
}

TEST(CarMovementTest, NoWaypointsStaysStillWithOneLogLine) {
    // Created before the scene, so lines written during loading are counted as well.
    engine::LogCapture log;
    Car c;
    TrafficScene scene([&](TrafficScene& t) { c = t.car({1, 0, 1}, {}); });
    scene.rig.steps(5);
    EXPECT_EQ(c.car->transform().position(), (Vector3{1, 0, 1}));
    EXPECT_EQ(log.count("no waypoints"), 1u);
}

}  // namespace
