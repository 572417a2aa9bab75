/*
 * Checks routines that move a transform, count a number into a label or report a float over a
 * given time. A test starts a routine on the host component, which runs its first step inside the
 * start call, and then advances the runner in quarter-second frames. Progress is read from the
 * transforms, the label or the callback's values, and the end of a routine from the engine's count
 * of running ones. Stopping the host, destroying a target and passing no time are covered as well.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/HeadlessRunner.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Label.h"
#include "game/common/MoveOverTime.h"

using engine::Vector3;

// Gives the tests a way to call two members of the component that they do not call on it directly.
class MoveOverTimeTestAccess {
  public:
    static float smoothValues(MoveOverTime& m, float end, float seconds) {
        return m.GetSmoothValues(end, seconds);
    }
    // The callback keeps a reference to the vector, so the vector must outlive the last step of
    // the routine.
    static engine::Routine countFloat(MoveOverTime& m, float end, float seconds,
                                      std::vector<float>& reported) {
        return m.MoveOverSecondsFloat(end, seconds,
                                      [&reported](float v) { reported.push_back(v); });
    }
};

namespace {

// Frames of a quarter second (exact in binary), so elapsed times and blends are exact.
constexpr float kFrame = 0.25f;

class MoveOverTimeTest : public ::testing::Test {
  protected:
    void SetUp() override {
        runner.load([this](engine::Scene& scene) {
            host = &scene.createObject("host").addComponent<MoveOverTime>();
            mover = &scene.createObject("mover").transform();
            parent = &scene.createObject("parent").transform();
            child = &scene.createObject("child", parent).transform();
            label = &scene.createObject("label").addComponent<engine::Label>();
        });
        runner.step(kFrame);  // the start call's step adds the last frame's delta
    }
    // Counts routines in the whole engine, not just those of the host, so the checks rely on a
    // test's own routines being the only ones.
    size_t running() { return runner.engine().routines().runningCount(); }

    engine::HeadlessRunner runner;
    MoveOverTime* host = nullptr;
    engine::Transform* mover = nullptr;
    engine::Transform* parent = nullptr;
    engine::Transform* child = nullptr;
    engine::Label* label = nullptr;
};

// The start call applies elapsed time 0 and then adds 0.25 s. The next three frames therefore show
// a quarter, a half and three quarters of the way, and the fourth finds the full second used up,
// writes the exact end and finishes.
TEST_F(MoveOverTimeTest, FirstStepInStartCallAndEndValueOneStepAfterTimeRunsOut) {
    mover->setPosition({0, 0, 0});
    host->startRoutine(host->MoveOverSecondsGlobal(mover, {4, 8, -4}, 1.0f));
    EXPECT_EQ(mover->position(), Vector3::zero());
    const Vector3 steps[] = {{1, 2, -1}, {2, 4, -2}, {3, 6, -3}};
    for (const Vector3& expected : steps) {
        runner.step(kFrame);
        EXPECT_EQ(mover->position(), expected);
        EXPECT_EQ(running(), 1u);
    }
    runner.step(kFrame);  // elapsed reached 1 s: this step finishes
    EXPECT_EQ(mover->position(), (Vector3{4, 8, -4}));
    EXPECT_EQ(running(), 0u);
}

// Positions are blended from the start point remembered at the beginning, not from where the
// object is now. After two frames the blend is 0.5, so x is 2, and the outside change to y and z
// is wiped out too.
TEST_F(MoveOverTimeTest, EachStepOverwritesOtherMovesFromTheFirstStart) {
    mover->setPosition({0, 0, 0});
    host->startRoutine(host->MoveOverSecondsGlobal(mover, {4, 0, 0}, 1.0f));
    runner.step(kFrame);
    mover->setPosition({100, 100, 100});
    runner.step(kFrame);
    EXPECT_EQ(mover->position(), (Vector3{2, 0, 0}));
}

TEST_F(MoveOverTimeTest, LocalMoveRidesOnTheParentWhileGlobalMoveDoesNot) {
    parent->setPosition({10, 0, 0});
    child->setLocalPosition({0, 0, 0});
    // Passing false drops the world position, and the local position is then zeroed, so the mover
    // starts exactly at the parent's x of 10.
    mover->setParent(parent, false);
    mover->setLocalPosition({0, 0, 0});
    host->startRoutine(host->MoveOverSecondsLocal(child, {4, 0, 0}, 1.0f));
    host->startRoutine(host->MoveOverSecondsGlobal(mover, {14, 0, 0}, 1.0f));
    for (int frame = 1; frame <= 4; ++frame) {
        // The parent moves before the routines run in this frame. At frame 2 it is at 12: the
        // local child has gone 2 further and stands at 14, while the global mover is put at 12
        // whatever the parent did.
        parent->setPosition({10.0f + static_cast<float>(frame), 0, 0});
        runner.step(kFrame);
        const auto blend = static_cast<float>(frame);
        EXPECT_EQ(child->localPosition(), (Vector3{blend, 0, 0})) << "frame " << frame;
        EXPECT_EQ(child->position().x, 10.0f + static_cast<float>(frame) + blend);
        EXPECT_EQ(mover->position().x, 10.0f + blend) << "frame " << frame;
    }
}

TEST_F(MoveOverTimeTest, TextCountsInGeneralNumberForm) {
    struct Case {
        float from;
        float to;
        float seconds;
        std::vector<std::string> texts;  // after the start call, then after each frame
    };
    // The middle case takes three frames of 0.25 s, so its blends are 1/3 and 2/3 and show the
    // seven-digit rounding. The last case counts downwards through zero.
    const Case cases[] = {
        {0, 100, 1.0f, {"0", "25", "50", "75", "100"}},
        {0, 1, 0.75f, {"0", "0.3333333", "0.6666667", "1"}},
        {5, -5, 0.5f, {"5", "0", "-5"}},
    };
    for (const Case& c : cases) {
        host->startRoutine(host->MoveOverSecondsText(label, c.from, c.to, c.seconds));
        std::vector<std::string> shown = {label->text()};
        // The step that ends the routine also writes the end text, so the text is collected after
        // the step and the loop still catches it.
        while (running() > 0) {
            runner.step(kFrame);
            shown.push_back(label->text());
        }
        EXPECT_EQ(shown, c.texts);
    }
}

TEST_F(MoveOverTimeTest, NoTimeAppliesTheEndAtOnce) {
    // Zero and negative times behave alike: the end is applied within the start call, so no frame
    // is stepped and no routine is left running. Both transforms are put back first, so the second
    // pass cannot succeed on the first one's result.
    for (const float seconds : {0.0f, -1.0f}) {
        mover->setPosition({0, 0, 0});
        child->setLocalPosition({0, 0, 0});
        host->startRoutine(host->MoveOverSecondsGlobal(mover, {1, 2, 3}, seconds));
        host->startRoutine(host->MoveOverSecondsLocal(child, {3, 2, 1}, seconds));
        host->startRoutine(host->MoveOverSecondsText(label, 0, 7.5f, seconds));
        EXPECT_EQ(mover->position(), (Vector3{1, 2, 3}));
        EXPECT_EQ(child->localPosition(), (Vector3{3, 2, 1}));
        EXPECT_EQ(label->text(), "7.5");
        EXPECT_EQ(running(), 0u);
    }
}

TEST_F(MoveOverTimeTest, FloatCountReportsEachStepAndItsLastValueAgain) {
    std::vector<float> reported;
    host->startRoutine(MoveOverTimeTestAccess::countFloat(*host, 10, 1.0f, reported));
    runner.steps(4, kFrame);
    // Values are reported at 0, 0.25, 0.5 and 0.75 s. The closing step at 1 s repeats the last
    // one, 7.5, so the end value 10 is not reported.
    EXPECT_EQ(reported, (std::vector<float>{0, 2.5f, 5, 7.5f, 7.5f}));

    for (const auto& [end, seconds] : {std::pair{5.0f, 1.0f}, {-3.0f, 0.0f}, {100.0f, -2.0f}}) {
        EXPECT_EQ(MoveOverTimeTestAccess::smoothValues(*host, end, seconds), 0.0f);
    }
}

// Only one frame of the move has run, so x stays at 1. The six further frames are more than the
// three the move had left, which shows that the end value is not applied later.
TEST_F(MoveOverTimeTest, StoppingTheHostStopsWithoutTheFinish) {
    mover->setPosition({0, 0, 0});
    host->startRoutine(host->MoveOverSecondsGlobal(mover, {4, 0, 0}, 1.0f));
    runner.step(kFrame);
    host->sceneObject().setActive(false);
    runner.steps(6, kFrame);
    EXPECT_EQ(mover->position(), (Vector3{1, 0, 0}));
    EXPECT_EQ(running(), 0u);
}

// Both routines would need four frames to finish normally, so a count of zero after three shows
// that they ended early because their targets were gone.
TEST_F(MoveOverTimeTest, DestroyedTargetEndsTheRoutineQuietly) {
    host->startRoutine(host->MoveOverSecondsGlobal(mover, {4, 0, 0}, 1.0f));
    host->startRoutine(host->MoveOverSecondsText(label, 0, 1, 1.0f));
    runner.scene().destroy(mover->sceneObject());
    runner.scene().destroy(label->sceneObject());
    runner.steps(3, kFrame);
    EXPECT_EQ(running(), 0u);
}

TEST_F(MoveOverTimeTest, InstanceIsTheLastCreated) {
    EXPECT_EQ(MoveOverTime::instance.get(), host);
    // The static reference switches as soon as the second component is added, with no frame in
    // between.
    auto& second = runner.scene().createObject("second").addComponent<MoveOverTime>();
    EXPECT_EQ(MoveOverTime::instance.get(), &second);
}

}  // namespace
