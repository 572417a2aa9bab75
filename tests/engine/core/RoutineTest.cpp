/*
 * Checks when coroutine routines resume, how they nest, and what ends them early. A fixture
 * supplies one object with a Host, whose log takes both its own phase calls and the marks of the
 * routines, so their relative order can be compared. Counters held in routine frames show when
 * those frames are destroyed. The last test covers named delayed calls, which run on the same
 * scaled clock as timed waits.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

using engine::HeadlessRunner;
using engine::Routine;
using engine::Scene;
using engine::SceneObject;

namespace {

struct Host : engine::Component {
    std::vector<std::string> log;
    void onFrame() override { log.push_back("frame"); }
    void onLateFrame() override { log.push_back("late"); }
    void onPhysicsStep() override { log.push_back("physics"); }
};

// The step and the clearing in SetUp mean that each test begins with a started Host and an empty
// log.
class RoutineTest : public ::testing::Test {
  protected:
    void SetUp() override {
        runner.load([this](Scene& scene) {
            object = &scene.createObject("host");
            host = &object->addComponent<Host>();
        });
        runner.step(0.02f);  // past onStart
        host->log.clear();
    }
    HeadlessRunner runner;
    SceneObject* object = nullptr;
    Host* host = nullptr;
};

// Writes one mark before the wait and one after it, so the log shows the phase in which the wait
// resumed. The log is held by reference and must outlive the routine.
Routine marks(std::vector<std::string>& log, engine::RoutineAwaiter wait, const char* label) {
    log.push_back(std::string(label) + ":begin");
    co_await std::move(wait);
    log.push_back(std::string(label) + ":end");
}

// A routine resumes after the component calls of its phase: physics waits after onPhysicsStep,
// next-frame waits after onFrame, end-of-frame waits after onLateFrame. Starting order does not
// matter here, since "phys" was started last and ends first.
TEST_F(RoutineTest, StartRunsAtOnceToFirstWaitAndEachWaitResumesInItsPhase) {
    host->startRoutine(marks(host->log, engine::nextFrame(), "next"));
    host->startRoutine(marks(host->log, engine::endOfFrame(), "eof"));
    host->startRoutine(marks(host->log, engine::nextPhysicsStep(), "phys"));
    EXPECT_EQ(host->log, (std::vector<std::string>{"next:begin", "eof:begin", "phys:begin"}));
    host->log.clear();
    runner.step(0.02f);
    EXPECT_EQ(host->log, (std::vector<std::string>{"physics", "phys:end", "frame", "next:end",
                                                   "late", "eof:end"}));
    EXPECT_EQ(runner.engine().routines().runningCount(), 0u);
}

TEST_F(RoutineTest, EndOfFrameWaitStartedDuringFrameResumesThatSameFrame) {
    struct Starter : engine::Component {
        std::vector<std::string>* log = nullptr;
        void onFrame() override {
            if (log != nullptr) {
                startRoutine(marks(*log, engine::endOfFrame(), "eof"));
                log = nullptr;
            }
        }
    };
    // The step that follows runs with a null log, so the component gets past its own start before
    // it is armed.
    auto& starter = object->addComponent<Starter>();
    runner.step(0.02f);
    starter.log = &host->log;
    host->log.clear();
    runner.step(0.02f);
    EXPECT_EQ(host->log,
              (std::vector<std::string>{"physics", "frame", "eof:begin", "late", "eof:end"}));
}

// Waits resume on the first frame whose clock reached the end, never one frame early.
TEST_F(RoutineTest, SecondsWaitsResumeExactlyOnTheBoundaryFrame) {
    struct Case {
        const char* name;
        bool real;
        float timeScale;
        double seconds;
        float delta;
        int framesBefore;  // frames that must pass without resuming
    };
    // At half speed a 0.25 s frame adds 0.125 s of scaled time, so one second takes eight frames
    // and seven must pass without resuming. A real-time wait ignores the scale and takes four. The
    // zero wait has no frames to hold through and must be over after the first step.
    const Case cases[] = {
        {"scaled 1s at 0.25", false, 1.0f, 1.0, 0.25f, 3},
        {"scaled 0.3s at 0.1", false, 1.0f, 0.3, 0.1f, 2},
        {"scaled 1s at half speed", false, 0.5f, 1.0, 0.25f, 7},
        {"real 1s at half speed", true, 0.5f, 1.0, 0.25f, 3},
        {"scaled 0s waits a frame", false, 1.0f, 0.0, 0.25f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Time::setTimeScale(c.timeScale);
        bool done = false;
        auto wait = c.real ? engine::waitRealSeconds(c.seconds) : engine::waitSeconds(c.seconds);
        // The flag and the wait are passed as parameters because those are kept in the coroutine
        // frame. Captures would live in this temporary lambda, which is gone by the time the
        // routine resumes.
        host->startRoutine([](bool& flag, engine::RoutineAwaiter w) -> Routine {
            co_await std::move(w);
            flag = true;
        }(done, std::move(wait)));
        for (int i = 0; i < c.framesBefore; ++i) {
            runner.step(c.delta);
            ASSERT_FALSE(done) << "resumed early at frame " << i + 1;
        }
        runner.step(c.delta);
        EXPECT_TRUE(done);
        // The time scale is static, so it is put back before the next case.
        engine::Time::setTimeScale(1.0f);
    }
}

TEST_F(RoutineTest, ZeroTimeScaleHoldsScaledWaitsAndPhysicsButNotRealWaits) {
    engine::Time::setTimeScale(0.0f);
    bool scaled = false;
    bool real = false;
    auto flagAfter = [](bool& flag, engine::RoutineAwaiter w) -> Routine {
        co_await std::move(w);
        flag = true;
    };
    host->startRoutine(flagAfter(scaled, engine::waitSeconds(0.1)));
    host->startRoutine(flagAfter(real, engine::waitRealSeconds(0.1)));
    // Ten frames add up to 0.2 s of real time, well past the 0.1 s wait, while the scaled clock
    // stands still.
    runner.steps(10, 0.02f);
    EXPECT_FALSE(scaled);
    EXPECT_TRUE(real);
    EXPECT_EQ(std::count(host->log.begin(), host->log.end(), "physics"), 0);
}

TEST_F(RoutineTest, ConditionAndNestedRoutinesResumeInOrder) {
    int gate = 0;
    std::vector<std::string>& log = host->log;
    auto inner = [](std::vector<std::string>& l) -> Routine {
        l.push_back("inner:begin");
        co_await engine::nextFrame();
        l.push_back("inner:end");
    };
    // Captures by reference, so this lambda, the inner one and the gate must all stay alive until
    // the routine ends.
    auto outer = [&](std::vector<std::string>& l) -> Routine {
        l.push_back("outer:begin");
        co_await inner(l);
        l.push_back("outer:after-inner");
        co_await engine::waitUntil([&gate] { return gate == 1; });
        l.push_back("outer:end");
    };
    host->startRoutine(outer(log));
    EXPECT_EQ(log, (std::vector<std::string>{"outer:begin", "inner:begin"}));
    log.clear();
    runner.step(0.02f);
    // When the inner routine finishes, the outer one continues in the same resume, before the late
    // phase, and does not lose a frame.
    EXPECT_EQ(log, (std::vector<std::string>{"physics", "frame", "inner:end", "outer:after-inner",
                                             "late"}));
    log.clear();
    runner.steps(3, 0.02f);
    EXPECT_EQ(std::count(log.begin(), log.end(), "outer:end"), 0);
    // The condition held the routine through three frames; set before this step, it lets the
    // routine finish within it.
    gate = 1;
    runner.step(0.02f);
    EXPECT_EQ(std::count(log.begin(), log.end(), "outer:end"), 1);
    EXPECT_EQ(runner.engine().routines().runningCount(), 0u);
}

// Counts living instances. As a local in a routine it is destroyed with the routine's frame, so
// the count tells whether the frame still exists. Copies are counted too, otherwise destructors
// would outnumber constructors.
struct Counted {
    static inline int alive = 0;
    Counted() { ++alive; }
    Counted(const Counted&) { ++alive; }
    ~Counted() { --alive; }
};

// The first tick happens at the start and one more with each frame, so two steps give three ticks.
Routine forever(int& ticks) {
    Counted local;
    for (;;) {
        ++ticks;
        co_await engine::nextFrame();
    }
}

TEST_F(RoutineTest, RoutinesStopWithoutFinishingWhenOwnerGoesInactiveOrIsDestroyed) {
    int ticks = 0;
    host->startRoutine(forever(ticks));
    runner.steps(2, 0.02f);
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(Counted::alive, 1);

    object->setActive(false);
    EXPECT_EQ(Counted::alive, 0) << "the routine's frame is freed at once";
    object->setActive(true);
    runner.steps(2, 0.02f);
    EXPECT_EQ(ticks, 3) << "reactivation does not revive it";

    // The reactivated object accepts new routines. This one is ended by destroying its owner,
    // which takes effect in the step below.
    host->startRoutine(forever(ticks));
    runner.scene().destroy(*object);
    runner.step(0.02f);
    EXPECT_EQ(Counted::alive, 0);
    EXPECT_EQ(runner.engine().routines().runningCount(), 0u);
}

// Stopping one owner's routines ends those and only those, slot by slot, even when a frame
// being destroyed stops a later routine of the same owner and starts a new one (which takes
// the slot just freed, ahead of the stop, and ends with the rest); other owners' routines run
// on.
TEST_F(RoutineTest, StoppingAnOwnersRoutinesEndsOnlyThoseWhileTheirFramesRearrangeThem) {
    // Runs its action when the routine frame holding it is destroyed, that is, in the middle of
    // the scheduler's stop.
    struct OnDestroy {
        engine::InlineFunction<void()> action;
        ~OnDestroy() { action(); }
    };
    SceneObject* other = nullptr;
    Host* neighbour = nullptr;
    // Loads a scene with a second owner in place of the fixture's scene, so the fixture's pointers
    // must be set again.
    runner.load([&](Scene& scene) {
        object = &scene.createObject("host");
        host = &object->addComponent<Host>();
        other = &scene.createObject("other");
        neighbour = &other->addComponent<Host>();
    });
    runner.step(0.02f);
    engine::RoutineScheduler& routines = runner.engine().routines();
    std::vector<std::string> ended;
    // The loop never ends by itself, so a name in the log means that the routine's frame was
    // destroyed.
    auto waiter = [](std::vector<std::string>& log, const char* name) -> Routine {
        struct Mark {
            std::vector<std::string>* log;
            const char* name;
            ~Mark() { log->push_back(name); }
        } mark{&log, name};
        for (;;) {
            co_await engine::nextFrame();
        }
    };
    engine::RoutineId third;
    engine::RoutineId late;
    auto first = [&]() -> Routine {
        OnDestroy guard{[&] {
            ended.push_back("first");
            routines.stop(third);
            late = host->startRoutine(waiter(ended, "late"));
        }};
        for (;;) {
            co_await engine::nextFrame();
        }
    };
    // Starting order matters: the neighbour's routine sits between two of the host's, so the stop
    // has to step over it.
    const engine::RoutineId one = host->startRoutine(first());
    const engine::RoutineId neighbours = neighbour->startRoutine(waiter(ended, "neighbour"));
    const engine::RoutineId two = host->startRoutine(waiter(ended, "second"));
    third = host->startRoutine(waiter(ended, "third"));
    const engine::RoutineId four = host->startRoutine(waiter(ended, "fourth"));

    routines.stopOwnedBy(*host);
    // Ending the first routine logs "first", stops the third at once and starts "late" in the
    // third's slot. The walk then goes on past the neighbour to the second, to "late" where the
    // third had been, and to the fourth.
    EXPECT_EQ(ended, (std::vector<std::string>{"first", "third", "second", "late", "fourth"}));
    for (engine::RoutineId id : {one, two, third, four, late}) {
        EXPECT_FALSE(routines.isRunning(id));
    }
    EXPECT_TRUE(routines.isRunning(neighbours));
    EXPECT_EQ(routines.runningCount(), 1u);
    runner.step(0.02f);
    EXPECT_TRUE(routines.isRunning(neighbours));
    routines.stopAll();  // its frame writes to `ended`, which goes before the runner
}

// The Counted instance lives in the inner routine's frame, yet only the outer routine's id is
// stopped; a count of zero shows that the inner frame went with it.
TEST_F(RoutineTest, NestedRoutineFramesAreFreedWhenTheOuterOneStops) {
    int ticks = 0;
    auto outer = [](int& t) -> Routine { co_await forever(t); };
    const engine::RoutineId id = host->startRoutine(outer(ticks));
    EXPECT_EQ(Counted::alive, 1);
    host->stopRoutine(id);
    EXPECT_EQ(Counted::alive, 0);
    host->stopRoutine(id);  // stale id: harmless
    EXPECT_FALSE(runner.engine().routines().isRunning(id));
}

// The counter rises once after the object is switched off and not again, because the second wait
// never resumes.
TEST_F(RoutineTest, RoutineThatDeactivatesItsOwnObjectEndsAtItsNextWait) {
    int after = 0;
    auto selfStop = [](SceneObject& o, int& counter) -> Routine {
        co_await engine::nextFrame();
        o.setActive(false);
        ++counter;  // still runs: the routine is on the stack right now
        co_await engine::nextFrame();
        ++counter;
    };
    host->startRoutine(selfStop(*object, after));
    runner.steps(3, 0.02f);
    EXPECT_EQ(after, 1);
    EXPECT_EQ(runner.engine().routines().runningCount(), 0u);
}

// Calling forever makes a routine without running its body, so a refused start leaves the ticks at
// zero. The id that comes back names no running routine, and the log line names the object.
TEST_F(RoutineTest, InactiveOwnerCannotStartRoutines) {
    engine::LogCapture capture;
    object->setActive(false);
    int ticks = 0;
    const engine::RoutineId id = host->startRoutine(forever(ticks));
    EXPECT_EQ(ticks, 0);
    EXPECT_FALSE(runner.engine().routines().isRunning(id));
    EXPECT_TRUE(capture.contains("'host' is inactive"));
}

TEST_F(RoutineTest, DelayedCallsRunAfterScaledSecondsAndCancelByName) {
    int zoomOuts = 0;
    int other = 0;
    host->invokeAfter("zoomout", 1.0, [&zoomOuts] { ++zoomOuts; });
    host->invokeAfter("other", 1.0, [&other] { ++other; });
    EXPECT_TRUE(host->isInvoking("zoomout"));
    host->cancelInvoke("other");
    EXPECT_FALSE(host->isInvoking("other"));
    // Three frames of 0.25 s reach 0.75 s, short of the one-second delay; the fourth reaches it.
    // Once a call has run, its name no longer counts as invoking.
    runner.steps(3, 0.25f);
    EXPECT_EQ(zoomOuts, 0);
    runner.step(0.25f);
    EXPECT_EQ(zoomOuts, 1);
    EXPECT_EQ(other, 0);
    EXPECT_FALSE(host->isInvoking("zoomout"));
}

}  // namespace
