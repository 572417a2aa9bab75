// Replaces the global allocation functions for this executable, so that a test can count heap
// allocations over a stretch of frames.
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>
#include <string>

#include "UiTestScene.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Label.h"

namespace {
// Counts for the whole executable, the test framework included, so a test compares two readings
// instead of using the value itself.
long gAllocations = 0;

void* allocate(std::size_t size) {
    ++gAllocations;
    // malloc(0) may return null without having failed, while operator new has to return a real
    // pointer, so a size of zero asks for one byte.
    if (void* memory = std::malloc(size == 0 ? 1 : size)) {
        return memory;
    }
    throw std::bad_alloc();
}
}  // namespace

void* operator new(std::size_t size) {
    return allocate(size);
}
void* operator new[](std::size_t size) {
    return allocate(size);
}
// The memory comes from malloc, so the matching forms of delete must hand it to free. The sized
// forms ignore the size.
void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete[](void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::size_t) noexcept {
    std::free(memory);
}

namespace engine {
namespace {

// Rewrites its label every frame, as a coin counter does.
class CoinCounter : public Component {
  public:
    Label* label = nullptr;
    const char* text = "10000";
    void onFrame() override { label->setText(text); }
};

TEST(Label, SettingTheSameTextEveryFrameAllocatesNothingAndStaysClean) {
    UiTestScene ui;
    Label* label = nullptr;
    CoinCounter* counter = nullptr;
    ui.runner.load([&](Scene& s) {
        Canvas& canvas = UiTestScene::canvas(s, "Canvas");
        RectTransform& rt = UiTestScene::element(s, "Coins", canvas.transform(), {0, 0}, {200, 50});
        label = &rt.sceneObject().addComponent<Label>("0");
        counter = &rt.sceneObject().addComponent<CoinCounter>();
        counter->label = label;
        // Something to hit, so the event system picks on every frame of the hover below.
        UiTestScene::image(s, "Bar", canvas.transform(), {0, 0}, {400, 80});
    });
    ui.runner.steps(3);
    EXPECT_EQ(label->text(), "10000");
    const uint32_t revision = label->revision();
    label->clearDirty();
    for (int i = 0; i < 30; ++i) {
        // Thirty frames of movement are queued before the count starts, so queuing them is not
        // measured. The 2 + 20 steps below stay within them, and x from 300 to 329 stays over the
        // bar, which covers 200 to 600.
        ui.script.moveMouse({300.0f + static_cast<float>(i), 300.0f}, i);
    }
    ui.runner.steps(2);

    const long before = gAllocations;
    ui.runner.steps(20);
    EXPECT_EQ(gAllocations - before, 0);
    EXPECT_FALSE(label->dirty());
    EXPECT_EQ(label->revision(), revision);
    EXPECT_TRUE(ui.events.isPointerOverElement());

    counter->text = "10015";
    ui.runner.step();
    EXPECT_TRUE(label->dirty());
    EXPECT_EQ(label->revision(), revision + 1);
}

TEST(Label, ATextTweenRewritesItThroughTheTweenSystem) {
    UiTestScene ui;
    TweenSystem tweens;
    ui.runner.engine().addSystem(tweens);
    Label* label = nullptr;
    ui.runner.load([&](Scene& s) {
        Canvas& canvas = UiTestScene::canvas(s, "Canvas");
        RectTransform& rt = UiTestScene::element(s, "Coins", canvas.transform(), {0, 0}, {200, 50});
        label = &rt.sceneObject().addComponent<Label>("0000");
    });
    tweens.textTo(*label, "9876", 1.0f, true);
    // The two texts differ in every digit, so a half-finished mix equals neither of them. Sixty
    // steps in all cover the one second of the tween.
    ui.runner.steps(30);
    EXPECT_NE(label->text(), "0000");
    EXPECT_NE(label->text(), "9876");
    EXPECT_TRUE(label->richText);
    ui.runner.steps(30);
    EXPECT_EQ(label->text(), "9876");
    // tweens is declared after ui and is destroyed first, so the engine must let go of it before
    // the test ends.
    ui.runner.engine().removeSystem(tweens);
}

}  // namespace
}  // namespace engine
