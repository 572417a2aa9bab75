/*
 * Checks that an Animation and an Animator working on the same object stop allocating once they
 * are warm, by running one two-second cycle twice and counting heap allocations over the second
 * run only.
 */
#include <gtest/gtest.h>

#include <memory>

#include "CountingAllocator.h"
#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/SceneObject.h"

namespace engine {
namespace {

TEST(AnimationAllocation, WarmPlayersSampleAndSwitchStatesWithoutTheHeap) {
    HeadlessRunner runner;
    Animation* animation = nullptr;
    Animator* animator = nullptr;
    runner.load([&](Scene& scene) {
        SceneObject& root = scene.createObject("root");
        scene.createObject("child", &root.transform());
        auto bob = std::make_shared<AnimationClip>("bob", WrapMode::Once);
        bob->addTrack("child", AnimatedProperty::LocalPositionY,
                      Curve::linear(0.0f, 0.0f, 0.5f, 1.0f));
        bob->addTrack("", AnimatedProperty::LocalEulerY, Curve::linear(0.0f, 0.0f, 0.5f, 30.0f));
        animation = &root.addComponent<Animation>();
        animation->addClip(bob);
        auto table = std::make_shared<AnimatorStateTable>();
        table->addParameter("player");
        const int idle = table->addState("Idle", bob);
        const int run = table->addState("Run", bob);
        table->addTransition(idle, run, {AnimatorCondition::equals("player", 2)});
        table->addTransition(run, idle, {AnimatorCondition::equals("player", 0)});
        animator = &root.addComponent<Animator>();
        animator->setStateTable(table);
    });
    const int32_t player = Animator::stringToHash("player");
    auto cycle = [&] {
        for (int i = 0; i < 40; ++i) {
            // Ten frames of 0.05 s cover the clip's 0.5 s, so the clip is started again at i = 0,
            // 10, 20 and 30, about when its previous run ends.
            if (i % 10 == 0) {
                animation->play("bob");
            }
            // The value changes every five frames: 2 for i = 0 to 4, 0 for 5 to 9. This takes both
            // transitions repeatedly and leaves 0 behind for the next cycle.
            animator->setInteger(player, (i / 5) % 2 == 0 ? 2 : 0);
            runner.step(0.05f);
        }
    };
    // The first cycle makes the one-time allocations, so it must run before the baseline is read.
    cycle();
    const uint64_t before = testsupport::heapAllocations();
    cycle();
    EXPECT_EQ(testsupport::heapAllocations() - before, 0u);
}

}  // namespace
}  // namespace engine
