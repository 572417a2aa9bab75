/*
 * Checks that the toggler sets the engine's global time scale to a fixed speed, 0.25 or 1,
 * whatever the scale was before.
 */
#include <gtest/gtest.h>

#include "engine/core/HeadlessRunner.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "game/common/SlowmoToggler.h"

namespace {

TEST(SlowmoTogglerTest, SwitchesBetweenQuarterAndNormalSpeedFromAnyScale) {
    engine::HeadlessRunner runner;
    SlowmoToggler* toggler = nullptr;
    runner.load([&](engine::Scene& s) {
        toggler = &s.createObject("toggle").addComponent<SlowmoToggler>();
    });
    // A toggler that multiplied the current scale would fail here: from 0 it could never reach
    // 0.25.
    for (float before : {0.0f, 0.6f, 3.0f}) {
        SCOPED_TRACE(before);
        engine::Time::setTimeScale(before);
        toggler->Slowmo(true);
        EXPECT_EQ(engine::Time::timeScale(), 0.25f);
        toggler->Slowmo(false);
        EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    }
}

}  // namespace
