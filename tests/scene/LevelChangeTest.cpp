// Loading the next level is one frame of the game: it must not hitch. A reload discards every
// scene object (only the store and the launch counter's object survive), so this counts what
// the loading frame asks of the heap once the game has loaded a level before.
#include <gtest/gtest.h>

#include <cstdint>

#include "CountingAllocator.h"
#include "GameRig.h"
#include "engine/net/Network.h"
#include "scene/GameScene.h"

namespace {

constexpr const char* kProbe = "http://127.0.0.1:9/probe";
constexpr uint64_t kLoadingFrameBudget = 500;

class LevelChangeTest : public ::testing::Test {
  protected:
    LevelChangeTest() {
        engine::Network::setProbeUrl(kProbe);
        rig.net.script(kProbe, engine::FakeNetBackend::Reply::ok(""));
        rig.load(&scene::GameScene::Build, scene::GameScene::kNumber);
        rig.steps(120);
    }

    // Heap allocations of one frame.
    uint64_t frame() {
        const uint64_t before = testsupport::heapAllocations();
        rig.step();
        return testsupport::heapAllocations() - before;
    }

    testsupport::GameRig rig;
};

// The frame that performs a requested reload, and the one after it, which starts every new
// component (and copies the cables), each stay within the budget.
TEST_F(LevelChangeTest, LoadingFrameStaysWithinTheAllocationBudget) {
    for (int reload = 0; reload < 3; ++reload) {
        const size_t objects = rig.scene().objectCount();
        rig.engine().loadScene(scene::GameScene::kNumber);
        EXPECT_LT(frame(), kLoadingFrameBudget) << "loading frame, reload " << reload;
        EXPECT_LT(frame(), kLoadingFrameBudget) << "the frame after, reload " << reload;
        rig.steps(120);
        // The same level comes back whole: the reuse must not lose or double anything.
        EXPECT_EQ(rig.scene().objectCount(), objects) << "reload " << reload;
    }
}

}  // namespace
