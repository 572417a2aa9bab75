/*
 * Builds small scenes in a HeadlessRunner, steps them frame by frame and checks which lifecycle
 * calls arrive and in what order. Recorder components write their calls into a Journal, which is
 * cleared between stages so that each comparison covers one stage only. Other tests use small
 * local components to act in the middle of a frame, or check lookups and the draw switch.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "Recorder.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Time.h"

using engine::HeadlessRunner;
using engine::Ref;
using engine::Scene;
using engine::SceneObject;
using Lines = std::vector<std::string>;

namespace {

// 1/50 s frames give exactly one physics step per frame.
constexpr float kStep = 0.02f;

// Loading already creates and enables the components, finishing one object before the next. Start
// waits for the first step, and from then on each phase visits both objects before the next phase
// begins.
TEST(Lifecycle, FirstFrameRunsCallsInOrderAndCreationOrderWithinEachPhase) {
    Journal journal;
    HeadlessRunner runner;
    runner.load([&](Scene& scene) {
        scene.createObject("a").addComponent<Recorder>(journal, "a");
        scene.createObject("b").addComponent<Recorder>(journal, "b");
    });
    EXPECT_EQ(journal.lines, (Lines{"a.create", "a.enable", "b.create", "b.enable"}));
    journal.clear();
    runner.step(kStep);
    EXPECT_EQ(journal.lines, (Lines{"a.start", "b.start", "a.physics", "b.physics", "a.frame",
                                    "b.frame", "a.late", "b.late"}));
}

// The builder still holds the component before onCreate runs, so the 7 set here is what onCreate
// sees. A result of 0 would mean that it ran inside addComponent, and -1 that it never ran.
TEST(Lifecycle, BuilderConfiguresComponentsBeforeTheirCreateCall) {
    struct Configured : engine::Component {
        int value = 0;
        int seenAtCreate = -1;
        void onCreate() override { seenAtCreate = value; }
    };
    HeadlessRunner runner;
    Configured* component = nullptr;
    runner.load([&](Scene& scene) {
        component = &scene.createObject("x").addComponent<Configured>();
        component->value = 7;
    });
    EXPECT_EQ(component->seenAtCreate, 7);
}

// An inactive parent holds back even the create call of its child, although the child itself was
// never switched off. A disabled component on an active object does get its create call, but no
// enable, start or frame calls.
TEST(Lifecycle, InactiveObjectsWaitForActivationAndDisabledComponentsAreCreatedOnly) {
    Journal journal;
    HeadlessRunner runner;
    SceneObject* parent = nullptr;
    Recorder* disabled = nullptr;
    runner.load([&](Scene& scene) {
        parent = &scene.createObject("parent");
        parent->setActive(false);
        SceneObject& child = scene.createObject("child", &parent->transform());
        child.addComponent<Recorder>(journal, "child");
        disabled = &scene.createObject("off").addComponent<Recorder>(journal, "off");
        disabled->setEnabled(false);
    });
    runner.step(kStep);
    EXPECT_EQ(journal.lines, (Lines{"off.create"}));

    journal.clear();
    parent->setActive(true);
    runner.step(kStep);
    EXPECT_EQ(journal.lines, (Lines{"child.create", "child.enable", "child.start", "child.physics",
                                    "child.frame", "child.late"}));

    // No step follows these changes, so the enable and disable calls must arrive from within the
    // setters. The child is not created a second time.
    journal.clear();
    parent->setActive(false);
    parent->setActive(true);
    disabled->setEnabled(true);
    EXPECT_EQ(journal.lines, (Lines{"child.disable", "child.enable", "off.enable"}));
}

// Destroying the root takes its child along. Both disable calls come before the first destroy
// call, parent ahead of child, and the handles read as none once the step is over.
TEST(Lifecycle, DestroyIsDeferredToFrameEndAndHandlesThenReadNone) {
    Journal journal;
    HeadlessRunner runner;
    SceneObject* root = nullptr;
    Ref<Recorder> childRecorder;
    runner.load([&](Scene& scene) {
        root = &scene.createObject("root");
        root->addComponent<Recorder>(journal, "root");
        SceneObject& child = scene.createObject("child", &root->transform());
        childRecorder = &child.addComponent<Recorder>(journal, "child");
    });
    runner.step(kStep);
    Ref<SceneObject> rootRef = root;

    // Clears its victim after the request, so it asks for the destroy once and does not touch the
    // object in later frames.
    struct Destroyer : engine::Component {
        SceneObject* victim = nullptr;
        void onFrame() override {
            if (victim != nullptr) {
                scene().destroy(*victim);
                victim = nullptr;
            }
        }
    };
    // Created after the root and child, so its frame call comes after theirs and the late phase is
    // still ahead when it asks for the destroy.
    auto& destroyer = runner.scene().createObject("destroyer").addComponent<Destroyer>();
    runner.step(kStep);  // the destroyer starts
    destroyer.victim = root;
    journal.clear();
    runner.step(kStep);
    // The victims still got their late frame step: the destroy waits for the frame's end.
    EXPECT_EQ(journal.lines, (Lines{"root.physics", "child.physics", "root.frame", "child.frame",
                                    "root.late", "child.late", "root.disable", "child.disable",
                                    "root.destroy", "child.destroy"}));
    EXPECT_FALSE(rootRef);
    EXPECT_FALSE(childRecorder);
    EXPECT_EQ(runner.scene().find("child"), nullptr);
}

// Destroying a component is deferred in the same way: its handle still holds right after the call
// and is empty after the next step. The object stays findable, with no components left.
TEST(Lifecycle, ComponentDestroyLeavesItsObject) {
    Journal journal;
    HeadlessRunner runner;
    SceneObject* object = nullptr;
    runner.load([&](Scene& scene) {
        object = &scene.createObject("o");
        object->addComponent<Recorder>(journal, "r");
    });
    Ref<Recorder> recorder = object->component<Recorder>();
    runner.scene().destroy(*recorder);
    EXPECT_TRUE(recorder);
    runner.step(kStep);
    EXPECT_FALSE(recorder);
    EXPECT_EQ(object->componentCount(), 0u);
    EXPECT_EQ(runner.scene().find("o"), object);
}

// An object made during the frame phase is created and enabled on the spot, but it gets no late
// call in that frame. Its start comes first in the next frame, before its first physics step.
TEST(Lifecycle, ComponentAddedDuringFrameStartsNextFrame) {
    Journal journal;
    struct Spawner : engine::Component {
        Journal* journal = nullptr;
        bool done = false;
        void onFrame() override {
            if (!done) {
                done = true;
                scene().createObject("late").addComponent<Recorder>(*journal, "late");
            }
        }
    };
    HeadlessRunner runner;
    runner.load(
        [&](Scene& scene) { scene.createObject("s").addComponent<Spawner>().journal = &journal; });
    runner.step(kStep);
    EXPECT_EQ(journal.lines, (Lines{"late.create", "late.enable"}));
    journal.clear();
    runner.step(kStep);
    EXPECT_EQ(journal.lines, (Lines{"late.start", "late.physics", "late.frame", "late.late"}));
}

// Two objects share a name and a tag, so the single lookups must settle on the one created first.
// The inactive object is not found even by its exact name.
TEST(Lifecycle, LookupsSeeOnlyActiveObjectsInCreationOrder) {
    HeadlessRunner runner;
    runner.load([&](Scene& scene) {
        scene.createObject("hidden").setActive(false);
        SceneObject& a = scene.createObject("twin");
        a.setTag("Player");
        // Without a journal this Recorder drops its lifecycle notes; here it serves only to carry
        // a label.
        a.addComponent<Recorder>().label = "first";
        SceneObject& b = scene.createObject("twin");
        b.setTag("Player");
        b.addComponent<Recorder>().label = "second";
    });
    Scene& scene = runner.scene();
    EXPECT_EQ(scene.find("hidden"), nullptr);
    EXPECT_EQ(scene.find("twin")->component<Recorder>()->label, "first");
    std::vector<SceneObject*> players;
    scene.findAllWithTag("Player", players);
    EXPECT_EQ(players.size(), 2u);
    EXPECT_EQ(scene.firstComponent<Recorder>()->label, "first");
}

// The plain lookup stays on its own object, while the child and parent searches walk the tree.
// Marker 2 sits on an inactive object, so it is counted only when the second argument is true: one
// marker by default, two with it.
TEST(Lifecycle, ComponentsFoundOnChildrenAndParents) {
    struct Marker : engine::Component {
        int id = 0;
    };
    HeadlessRunner runner;
    SceneObject* root = nullptr;
    SceneObject* leaf = nullptr;
    runner.load([&](Scene& scene) {
        root = &scene.createObject("root");
        SceneObject& middle = scene.createObject("middle", &root->transform());
        middle.addComponent<Marker>().id = 1;
        SceneObject& off = scene.createObject("off", &root->transform());
        off.addComponent<Marker>().id = 2;
        off.setActive(false);
        leaf = &scene.createObject("leaf", &middle.transform());
    });
    EXPECT_EQ(root->component<Marker>(), nullptr);
    EXPECT_EQ(root->componentInChildren<Marker>()->id, 1);
    EXPECT_EQ(leaf->componentInParent<Marker>()->id, 1);
    std::vector<Marker*> all;
    root->componentsInChildren(all);
    EXPECT_EQ(all.size(), 1u);
    // Emptied so that the second count stands on its own.
    all.clear();
    root->componentsInChildren(all, true);
    EXPECT_EQ(all.size(), 2u);
}

// A script that fast-forwards with drawing off still runs every other phase of the frame.
TEST(Lifecycle, FramesWithDrawingOffSkipOnlyTheDrawPhase) {
    struct Counting : engine::FrameSystem {
        int begins = 0;
        int draws = 0;
        void beginFrame() override { ++begins; }
        void draw() override { ++draws; }
    };
    Journal journal;
    // Declared before the runner so that it outlives the engine that calls it.
    Counting system;
    HeadlessRunner runner;
    runner.engine().addSystem(system);
    runner.load(
        [&](Scene& scene) { scene.createObject("a").addComponent<Recorder>(journal, "a"); });
    runner.step(kStep);
    runner.engine().setDrawing(false);
    // Leaves only the undrawn frames in the journal. One drawn frame plus three undrawn ones give
    // four begins but a single draw, and the three frame calls below all come from the undrawn
    // steps.
    journal.clear();
    runner.steps(3, kStep);
    EXPECT_EQ(system.draws, 1);
    EXPECT_EQ(system.begins, 4);
    EXPECT_EQ(std::count(journal.lines.begin(), journal.lines.end(), "a.frame"), 3);
    runner.engine().setDrawing(true);
    runner.step(kStep);
    EXPECT_EQ(system.draws, 2);
    runner.engine().removeSystem(system);
}

}  // namespace
