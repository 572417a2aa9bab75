/*
 * Covers copying object trees, replacing scenes, and the helpers around them: handles, listener
 * lists, seeded random numbers and log capture. The scene tests build through HeadlessRunner, then
 * copy, destroy or reload and look at what was created and which references still hold. The helper
 * tests need no scene, apart from the one for handles, which needs real objects to destroy.
 */
#include <gtest/gtest.h>

#include "Recorder.h"
#include "engine/core/CopyMap.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/ListenerList.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

using engine::HeadlessRunner;
using engine::Quaternion;
using engine::Ref;
using engine::Scene;
using engine::SceneObject;
using engine::Transform;
using engine::Vector3;

namespace {

struct Lamp : engine::Component {
    int brightness = 1;
    Ref<Transform> bulb;     // inside the template: repointed on copy
    Ref<Transform> outside;  // elsewhere: kept
    int created = 0;
    void onCreate() override { ++created; }
    // Only the reference handed to the map is repointed; the other one keeps its target because it
    // is not passed.
    void onCopied(const engine::CopyMap& map) override { map.remap(bulb); }
};

// The copy takes over the template's inactive state, so its onCreate waits until it is activated,
// and the template's own count stays at zero throughout.
TEST(SceneCopy, CopiesTheTreeWithConfiguredComponentsAndRepointedReferences) {
    HeadlessRunner runner;
    SceneObject* tmpl = nullptr;
    Transform* anchor = nullptr;
    runner.load([&](Scene& scene) {
        anchor = &scene.createObject("anchor").transform();
        tmpl = &scene.createObject("lamp");
        tmpl->setTag("pump");
        SceneObject& bulb = scene.createObject("bulb", &tmpl->transform());
        bulb.transform().setLocalPosition({0, 1, 0});
        Lamp& lamp = tmpl->addComponent<Lamp>();
        lamp.brightness = 5;
        lamp.bulb = &bulb.transform();
        lamp.outside = anchor;
        tmpl->setActive(false);  // templates wait hidden in the scene
    });
    SceneObject& copy = runner.scene().copy(*tmpl, {3, 0, 0}, Quaternion::identity(), anchor);
    Lamp* lamp = copy.component<Lamp>();
    ASSERT_NE(lamp, nullptr);
    EXPECT_EQ(lamp->brightness, 5);
    EXPECT_EQ(lamp->created, 0) << "inactive like its template";
    EXPECT_EQ(copy.tag(), "pump");
    EXPECT_EQ(copy.transform().parent(), anchor);
    EXPECT_EQ(lamp->bulb.get(), copy.transform().find("bulb"));
    EXPECT_EQ(lamp->outside.get(), anchor);
    // The anchor sits at the origin, so the bulb's local offset (0, 1, 0) under a copy placed at
    // (3, 0, 0) gives the world position (3, 1, 0).
    EXPECT_FLOAT_EQ(lamp->bulb->position().y, 1.0f);
    EXPECT_FLOAT_EQ(lamp->bulb->position().x, 3.0f);
    copy.setActive(true);
    EXPECT_EQ(lamp->created, 1);
    EXPECT_EQ(tmpl->component<Lamp>()->created, 0);
}

// The copy adds an object while the build's create calls are still being made, and the object
// built after the spawner must not be missed. The copy is inactive like its template, so its
// Recorder writes nothing. The four objects are the template, the spawner, "after" and the copy.
TEST(SceneCopy, CopyingInsideOnCreateLeavesTheRestOfTheBuildCreated) {
    struct Spawner : engine::Component {
        SceneObject* tmpl = nullptr;
        void onCreate() override { scene().copy(*tmpl); }
    };
    Journal journal;
    HeadlessRunner runner;
    runner.load([&](Scene& scene) {
        SceneObject& tmpl = scene.createObject("cable");
        tmpl.addComponent<Recorder>(journal, "copy");
        tmpl.setActive(false);
        SceneObject& spawner = scene.createObject("spawner");
        spawner.addComponent<Spawner>().tmpl = &tmpl;
        scene.createObject("after").addComponent<Recorder>(journal, "after");
    });
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"after.create", "after.enable"}));
    EXPECT_EQ(runner.scene().objectCount(), 4u);
}

TEST(SceneLoad, LoadWaitsForFrameEndAndKeepsSurvivors) {
    Journal journal;
    HeadlessRunner runner;
    int builds = 0;
    SceneObject* keeper = nullptr;
    runner.load([&](Scene& scene) {
        ++builds;
        scene.createObject("level").addComponent<Recorder>(journal,
                                                           "level" + std::to_string(builds));
        // The same builder runs again on the reload, so without this check a second keeper would
        // be made beside the survivor.
        if (builds == 1) {
            keeper = &scene.createObject("keeper");
            keeper->addComponent<Recorder>(journal, "keeper");
            scene.engine().keepAcrossLoads(*keeper);
        }
    });
    // With per-frame notes silenced, the journal below holds only what the load causes. The step
    // that follows gets the start calls out of the way, since those are still noted.
    for (auto* r : {runner.scene().find("level"), keeper}) {
        r->component<Recorder>()->recordFrames = false;
    }
    runner.step();
    journal.clear();
    runner.engine().loadScene(0);
    EXPECT_TRUE(runner.engine().hasPendingLoad());
    EXPECT_EQ(builds, 1);
    runner.step();
    EXPECT_EQ(builds, 2);
    // The old level is fully destroyed before the new one is created, and the keeper receives no
    // lifecycle call at all.
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"level1.disable", "level1.destroy",
                                                       "level2.create", "level2.enable"}));
    EXPECT_EQ(runner.scene().find("keeper"), keeper);
    // The survivor now belongs to the newly loaded scene.
    EXPECT_EQ(&keeper->scene(), &runner.scene());
}

// The request is dropped, so the current scene is still there after the step in which a load would
// have happened.
TEST(SceneLoad, UnknownSceneNumberIsLoggedAndIgnored) {
    engine::LogCapture capture;
    HeadlessRunner runner;
    runner.load([](Scene& scene) { scene.createObject("here"); });
    runner.engine().loadScene(7);
    runner.step();
    EXPECT_NE(runner.scene().find("here"), nullptr);
    EXPECT_TRUE(capture.contains("scene 7 does not exist"));
}

TEST(Handles, StaleHandleStaysNoneAfterItsSlotIsReused) {
    HeadlessRunner runner;
    runner.load([](Scene& scene) { scene.createObject("first"); });
    Ref<SceneObject> first = runner.scene().find("first");
    runner.scene().destroy(*first);
    runner.step();
    EXPECT_FALSE(first);
    SceneObject& second = runner.scene().createObject("second");
    EXPECT_FALSE(first) << "a new object in the old slot is not the old object";
    EXPECT_EQ(Ref<SceneObject>(&second).get(), &second);
}

// The third listener changes the list while it is being invoked. In the first call the listener it
// adds does not run yet; in the second the removed one is missing and the added one runs last,
// giving 2, 200, -2.
TEST(ListenerList, InvokesInOrderWithArgumentAndSeesChangesFromTheNextCall) {
    engine::ListenerList<int> list;
    std::vector<int> calls;
    uint32_t second = 0;
    list.add([&](int v) { calls.push_back(v); });
    second = list.add([&](int v) { calls.push_back(v * 10); });
    list.add([&](int v) {
        calls.push_back(v * 100);
        list.remove(second);
        list.add([&](int w) { calls.push_back(-w); });
    });
    list.invoke(1);
    EXPECT_EQ(calls, (std::vector<int>{1, 10, 100}));
    calls.clear();
    list.invoke(2);
    EXPECT_EQ(calls, (std::vector<int>{2, 200, -2}));

    engine::CallbackChain chain;
    EXPECT_TRUE(chain.empty());
    int runs = 0;
    chain += [&runs] { ++runs; };
    // Order shows in the result: adding first and multiplying second gives 10, while the reverse
    // would give 1.
    chain += [&runs] { runs *= 10; };
    chain.invoke();
    EXPECT_EQ(runs, 10);
}

// Integer ranges leave out the upper end, so range(3, 7) yields 3 to 6, and both ends must turn up
// within 2000 draws. Integer and float draws alternate, so the two sources must stay in step
// across both kinds. An empty range such as (5, 5) returns its lower bound.
TEST(Random, SeededSourceRepeatsAndStaysInRange) {
    engine::Random a(42);
    engine::Random b(42);
    bool sawMin = false;
    bool sawMaxMinusOne = false;
    for (int i = 0; i < 2000; ++i) {
        const int v = a.range(3, 7);
        ASSERT_EQ(v, b.range(3, 7));
        ASSERT_GE(v, 3);
        ASSERT_LT(v, 7);
        sawMin |= v == 3;
        sawMaxMinusOne |= v == 6;
        const float f = a.range(-1.0f, 1.0f);
        ASSERT_EQ(f, b.range(-1.0f, 1.0f));
        ASSERT_GE(f, -1.0f);
        ASSERT_LE(f, 1.0f);
    }
    EXPECT_TRUE(sawMin && sawMaxMinusOne);
    EXPECT_EQ(a.range(5, 5), 5);
}

// Info lines are captured as they are, while error lines gain the prefix "error: ".
TEST(Log, CaptureCollectsLinesWithLevelPrefix) {
    engine::LogCapture capture;
    engine::Log::info("Clicked: 3");
    engine::Log::error("No Mesh PropertyBlock could be loaded!");
    ASSERT_EQ(capture.lines().size(), 2u);
    EXPECT_EQ(capture.lines()[0], "Clicked: 3");
    EXPECT_EQ(capture.lines()[1], "error: No Mesh PropertyBlock could be loaded!");
}

}  // namespace
