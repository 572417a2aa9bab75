/*
 * Tests that tutorial steps run in order, with each finish stored under a preference key of its
 * own. Listeners write marks into one string, which the tests compare with the stored keys.
 * Whether a step may run depends on those keys, on the level's tutorial flag and on the displayed
 * level number. Activating the tutorial object keeps a complete record and resets a partial one.
 */
#include <gtest/gtest.h>

#include <string>

#include "GameRig.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/prefs/Prefs.h"
#include "game/flow/LevelManager.h"
#include "game/flow/LevelProperties.h"
#include "game/flow/TutorialSteps.h"

namespace {

// Gives the key that a step's finish is stored under, such as StepNumber2 for step 2; it has to
// match what TutorialSteps writes.
std::string key(int step) {
    return "StepNumber" + std::to_string(step);
}

// A first level that includes the tutorial, and a tutorial of three steps whose listeners
// write "s<n>" on start and "f<n>" on finish into `ran`.
class TutorialStepsTest : public ::testing::Test {
  protected:
    // Can be called again within a test to build a fresh scene. With steps at 0 the event list is
    // empty and no listener is added.
    void load(bool includesTutorial = true, int steps = 3) {
        rig.load([=, this](engine::Scene& s) {
            auto& levels = s.createObject("Levels").addComponent<LevelManager>();
            auto& level = s.createObject("Level0").addComponent<LevelProperties>();
            level.includesTutorial = includesTutorial;
            levels.ThisLevel = &level;
            tutorialObject = &s.createObject("Tutorial");
            tutorial = &tutorialObject->addComponent<TutorialSteps>();
            // Sized first, because the loop below indexes into elements that must already exist.
            tutorial->allEvents.resize(static_cast<size_t>(steps));
            // Each listener captures its own copy of i, since it runs after the loop has ended.
            for (int i = 0; i < steps; ++i) {
                tutorial->allEvents[static_cast<size_t>(i)].stepStart.add(
                    [this, i] { ran.append("s").append(std::to_string(i)); });
                tutorial->allEvents[static_cast<size_t>(i)].stepFinish.add(
                    [this, i] { ran.append("f").append(std::to_string(i)); });
            }
        });
        rig.step();
    }

    // Runs the activation code again without a reload, so the stored progress is judged anew.
    void reactivate() {
        tutorialObject->setActive(false);
        tutorialObject->setActive(true);
    }

    testsupport::GameRig rig;
    engine::SceneObject* tutorialObject = nullptr;
    TutorialSteps* tutorial = nullptr;
    std::string ran;
};

TEST_F(TutorialStepsTest, StepsRunOnlyInOrder) {
    load();
    tutorial->CallCurrentStepStart(0);
    tutorial->CallCurrentStepStart(1);  // step 0 not finished
    EXPECT_EQ(ran, "s0");
    tutorial->CallCurrentStepFinish(0);
    EXPECT_EQ(engine::Prefs::get(key(0), 0), 1);
    tutorial->CallCurrentStepFinish(0);  // already finished
    tutorial->CallCurrentStepFinish(2);  // step 1 not finished
    tutorial->CallCurrentStepStart(1);
    tutorial->CallCurrentStepFinish(1);
    // Step 2 finishes without having been started: a finish asks only that the step before it is
    // finished. That is why the expected string ends in f1f2 with no s2.
    tutorial->CallCurrentStepFinish(2);
    EXPECT_EQ(ran, "s0f0s1f1f2");
    EXPECT_EQ(engine::Prefs::get(key(2), 0), 1);
}

TEST_F(TutorialStepsTest, FinishingLogsTheStep) {
    load();
    engine::LogCapture log;
    tutorial->CallCurrentStepFinish(0);
    EXPECT_TRUE(log.contains("Step Finished0"));
}

TEST_F(TutorialStepsTest, NoStepRunsOffTheFirstLevelOrWithoutTheTutorial) {
    struct Case {
        const char* name;
        bool includesTutorial;
        int display;
    };
    // Each case breaks one condition only: the first has the tutorial but displays level 2, the
    // second displays level 1 but has no tutorial.
    const Case cases[] = {{"second level", true, 2}, {"level without tutorial", false, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Prefs::set("LvlDisplay", c.display);
        load(c.includesTutorial);
        ran.clear();
        tutorial->CallCurrentStepStart(0);
        tutorial->CallCurrentStepFinish(0);
        EXPECT_EQ(ran, "");
        // With a default of 0, a missing key and a stored 0 pass alike, as neither means finished.
        EXPECT_EQ(engine::Prefs::get(key(0), 0), 0);
    }
}

TEST_F(TutorialStepsTest, ProgressIsAllOrNothingAcrossActivations) {
    load();
    tutorial->CallCurrentStepFinish(0);
    tutorial->CallCurrentStepFinish(1);
    reactivate();  // two of three done: start over
    for (int i = 0; i < 3; ++i) {
        // With a default of -1, a missing key fails, so the reset must have written 0 even for
        // step 2, which was never finished.
        EXPECT_EQ(engine::Prefs::get(key(i), -1), 0) << i;
    }

    for (int i = 0; i < 3; ++i) {
        tutorial->CallCurrentStepFinish(i);
    }
    reactivate();  // all done: stays done, nothing runs again
    // Removes the finish marks of both rounds, leaving only what the two start calls below might
    // add.
    ran.clear();
    tutorial->CallCurrentStepStart(0);
    tutorial->CallCurrentStepStart(2);
    EXPECT_EQ(ran, "");
    EXPECT_EQ(engine::Prefs::get(key(2), 0), 1);
}

TEST_F(TutorialStepsTest, AnEmptyTutorialCountsAsFinished) {
    load(true, 0);
    engine::LogCapture log;
    tutorial->CallCurrentStepStart(0);
    // With no steps, even number 0 is outside the list, and the start call must not leave a key
    // for it.
    EXPECT_FALSE(engine::Prefs::has(key(0)));
}

// A step number that is not a step is a slip of level content: it is logged and changes
// nothing, instead of reading past the list.
TEST_F(TutorialStepsTest, StepNumbersOutsideTheStepsAreIgnoredWithALogLine) {
    load();
    engine::LogCapture log;
    // Three steps make 0 to 2 valid, so 3 is the first number past the end and -1 the last one
    // before the start.
    for (int n : {3, -1, 100}) {
        tutorial->CallCurrentStepStart(n);
        tutorial->CallCurrentStepFinish(n);
        tutorial->AddMethodCallsToStepStart(n, [this] { ran += "x"; });
    }
    EXPECT_EQ(ran, "");
    // Three numbers with three calls each give nine lines, one per call.
    EXPECT_EQ(log.count("does not exist"), 9u);
    EXPECT_FALSE(engine::Prefs::has(key(3)));
    // Step 99 comes before 100, so its key would appear if looking at the previous step stored
    // anything.
    EXPECT_FALSE(engine::Prefs::has(key(99)));
    // The real steps still work.
    tutorial->CallCurrentStepStart(0);
    EXPECT_EQ(ran, "s0");
}

TEST_F(TutorialStepsTest, CallbacksAddedAtRunTimeRunWithTheStep) {
    load();
    // Added after the listeners of load, so their marks come behind those: s0 then +, f0 then !.
    tutorial->AddMethodCallsToStepStart(0, [this] { ran += "+"; });
    tutorial->AddMethodCallsToStepFinish(0, [this] { ran += "!"; });
    tutorial->CallCurrentStepStart(0);
    tutorial->CallCurrentStepFinish(0);
    EXPECT_EQ(ran, "s0+f0!");
}

}  // namespace
