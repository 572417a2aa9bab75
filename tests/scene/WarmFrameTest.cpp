// A warm frame of the whole game allocates nothing: mid-day with movers paying, and at night
// with cables out. Counts every heap allocation the frames make (this program replaces the
// global allocation functions).
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "CountingAllocator.h"
#include "GameRig.h"
#include "engine/net/Network.h"
#include "game/flow/LevelManager.h"
#include "game/flow/LevelProperties.h"
#include "game/flow/SuccessCanvas.h"
#include "game/flow/UiManager.h"
#include "game/grid/RopManager.h"
#include "game/grid/WireHandle.h"
#include "game/station/TimeController.h"
#include "play/AutoPlayer.h"
#include "scene/GameScene.h"
#include "scene/behaviours/LevelGoal.h"

namespace {

constexpr const char* kProbe = "http://127.0.0.1:9/probe";

class WarmFrameTest : public ::testing::Test {
  protected:
    WarmFrameTest() {
        engine::Network::setProbeUrl(kProbe);
        rig.net.script(kProbe, engine::FakeNetBackend::Reply::ok(""));
        rig.load(&scene::GameScene::Build, scene::GameScene::kNumber);
        rig.runner.setInputFeeder([this](uint64_t) { player.beforeFrame(rig.scene()); });
    }

    template <class Done>
    bool playUntil(Done done, double seconds) {
        const int frames = static_cast<int>(seconds * 60.0);
        for (int i = 0; i < frames; ++i) {
            rig.step();
            if (done()) {
                return true;
            }
        }
        return false;
    }

    // What changes when something happens in the game rather than a frame simply passing:
    // objects made or removed (money pop-ups, cable copies, bursts), coins spent, a socket
    // plugged, a cable taken or let go.
    struct Events {
        size_t objects = 0;
        int32_t coins = 0;
        int lit = 0;
        const engine::Transform* carried = nullptr;
        // The newest money pop-up: one may be made on the frame another ends, which leaves
        // the object count as it was.
        const engine::Transform* newestPopup = nullptr;
        bool operator==(const Events&) const = default;
    };
    Events events() {
        Events e;
        e.objects = rig.scene().objectCount();
        if (const engine::SceneObject* popups = rig.scene().find("MoneyPopups")) {
            const auto& children = popups->transform().children();
            e.newestPopup = children.empty() ? nullptr : children.back();
        }
        e.coins = UiManager::TotalCoins();
        if (const RopManager* ropes = RopManager::Instance.get()) {
            e.lit = ropes->houseLighted;
        }
        if (const engine::SceneObject* character = rig.scene().findWithTag("Player")) {
            if (const WireHandle* hand = character->component<WireHandle>()) {
                e.carried = hand->ropEnd.get();
            }
        }
        return e;
    }

    struct Measured {
        uint64_t allocations = 0;
        int plainFrames = 0;
        std::string where;  // "frame: count" of the first plain frames that allocated
    };

    // Heap allocations of the plain frames among the next `frames`, the scripted player still
    // playing. A frame with an event (and the one after it, which settles a new object) may
    // allocate: copying a template is what an event costs.
    Measured measure(int frames) {
        Measured m;
        Events last = events();
        int settle = 0;
        for (int i = 0; i < frames; ++i) {
            const uint64_t before = testsupport::heapAllocations();
            rig.step();
            const uint64_t made = testsupport::heapAllocations() - before;
            Events now = events();
            const bool coinsOnly = now.coins > last.coins && now.objects == last.objects &&
                                   now.newestPopup == last.newestPopup && now.lit == last.lit &&
                                   now.carried == last.carried;
            if (!(now == last) && !coinsOnly) {
                settle = 2;
            }
            last = now;
            if (settle > 0) {
                --settle;
                continue;
            }
            ++m.plainFrames;
            if (made > 0 && m.where.size() < 200) {
                m.where += std::to_string(i) + ": " + std::to_string(made) + ", ";
            }
            m.allocations += made;
        }
        return m;
    }

    testsupport::GameRig rig;
    scene::AutoPlayer player{rig.input, 1};
};

TEST_F(WarmFrameTest, MidDayAndNightWithCablesOutAllocateNothing) {
    // Warm up over a whole first day and night, then into the second day.
    ASSERT_TRUE(playUntil([&] { return player.daysFinished() >= 1; }, 200.0));
    ASSERT_TRUE(playUntil(
        [&] {
            const TimeController* clock = TimeController::Instance.get();
            return clock != nullptr && UiManager::IsPlaying() && clock->Hour() >= 10;
        },
        120.0));
    const Measured day = measure(600);
    EXPECT_TRUE(TimeController::Instance->IsDay());
    EXPECT_EQ(day.allocations, 0u) << day.where;
    EXPECT_GT(day.plainFrames, 400);
    ASSERT_TRUE(playUntil(
        [&] {
            const RopManager* ropes = RopManager::Instance.get();
            return ropes != nullptr && ropes->houseLighted >= 2;
        },
        200.0));
    // Two sockets lit: their cables hang from the transformer while the character walks on.
    const Measured night = measure(600);
    EXPECT_FALSE(TimeController::Instance->IsDay());
    EXPECT_EQ(night.allocations, 0u) << night.where;
    EXPECT_GT(night.plainFrames, 400);
}

// The win screen's celebration (confetti, flying coins, both counts) runs on what the screen's
// builder made: once the screen has come, its frames allocate nothing.
TEST_F(WarmFrameTest, TheWinCelebrationAllocatesNothing) {
    rig.runner.setInputFeeder({});
    rig.runFor(1.2);
    UiManager::Instance->Play();
    rig.steps(3);
    LevelManager::Instance->ThisLevel->sceneObject().component<scene::LevelGoal>()->Win();
    const SuccessCanvas* success = UiManager::Instance->allCanvas.success.get();
    ASSERT_TRUE(playUntil([&] { return success->sceneObject().activeInHierarchy(); }, 3.0));
    rig.steps(3);
    const uint64_t before = testsupport::heapAllocations();
    rig.steps(120);
    EXPECT_EQ(testsupport::heapAllocations() - before, 0u);
}

}  // namespace
