/*
 * Checks that a relay component calls its registered listeners in the order they were added, on
 * each call, and does nothing when there are none.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/HeadlessRunner.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "game/common/EventTrigger.h"

namespace {

TEST(EventTriggerTest, ActionPerformCallsTheListenersInOrderAndNothingWithoutThem) {
    engine::HeadlessRunner runner;
    EventTrigger* trigger = nullptr;
    runner.load(
        [&](engine::Scene& s) { trigger = &s.createObject("relay").addComponent<EventTrigger>(); });
    trigger->ActionPerform();  // no listeners: nothing happens

    std::vector<int> calls;
    trigger->onActionPerform.add([&calls] { calls.push_back(1); });
    trigger->onActionPerform.add([&calls] { calls.push_back(2); });
    trigger->ActionPerform();
    trigger->ActionPerform();
    // Two calls with two listeners give 1, 2, 1, 2, so listeners stay registered after a call.
    EXPECT_EQ(calls, (std::vector<int>{1, 2, 1, 2}));
}

}  // namespace
