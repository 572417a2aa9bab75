/*
 * Drives the tutorial hand through a press, a second of holding and a release, checking when it is
 * visible and where it stands.
 */
#include <gtest/gtest.h>

#include "GameRig.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Image.h"
#include "game/flow/HandTut.h"

namespace {

TEST(HandTutTest, FollowsTheHeldPointerAndDisappearsAfterRelease) {
    testsupport::GameRig rig;
    engine::SceneObject* hand = nullptr;
    HandTut* tut = nullptr;
    rig.load([&](engine::Scene& s) {
        hand = &s.createObject("Hand");
        hand->addComponent<engine::Image>();
        tut = &s.createObject("HandTut").addComponent<HandTut>();
        tut->hand = hand;
    });
    rig.step();
    EXPECT_FALSE(hand->activeSelf());
    // The test assigns only `hand`; the component has to find the Image on that object by itself.
    EXPECT_EQ(tut->handImage.get(), hand->component<engine::Image>());

    rig.input.pressMouse({200.0f, 300.0f});
    rig.step();
    EXPECT_TRUE(hand->activeSelf());
    EXPECT_EQ(hand->transform().position().x, 200.0f);
    EXPECT_EQ(hand->transform().position().y, 300.0f);

    // Held for a second: hidden for single frames only, about every 0.3 s.
    int hiddenFrames = 0;
    for (int f = 0; f < 60; ++f) {
        rig.step();
        hiddenFrames += hand->activeSelf() ? 0 : 1;
    }
    // One hidden frame about every 0.3 s makes roughly three in 60 frames; the bounds allow one
    // more or fewer, depending on where the first falls.
    EXPECT_GE(hiddenFrames, 2);
    EXPECT_LE(hiddenFrames, 4);

    rig.input.releaseMouse({200.0f, 300.0f});
    rig.runFor(0.35);
    EXPECT_FALSE(hand->activeSelf());
}

}  // namespace
