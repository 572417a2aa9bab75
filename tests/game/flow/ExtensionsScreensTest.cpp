/*
 * Tests the static helpers of Extensions on live scene objects: choosing a fly-in from a list,
 * playing it in its plain, positioned and coin-paying forms, and turning a UI rectangle into
 * screen space. load() fills `anims` and `captions` in step, so the same index means the same
 * fly-in in both. The flow scene is built beside them because the coin total is read through
 * UiManager.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "FlowScene.h"
#include "GameRig.h"
#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/ui/RectTransform.h"
#include "game/common/Extensions.h"
#include "game/flow/UiManager.h"

namespace {

using AnimList = std::vector<engine::Ref<engine::Animation>>;

// Three coin fly-ins, each with a caption label on its first child, beside the flow scene.
class ExtensionsScreensTest : public ::testing::Test {
  protected:
    void load() {
        rig.load([this](engine::Scene& s) {
            scene.build(s);
            auto clip = std::make_shared<engine::AnimationClip>("fly", engine::WrapMode::Once);
            clip->length = 1.0f;
            for (int i = 0; i < 3; ++i) {
                engine::SceneObject& object = s.createObject("Fly" + std::to_string(i));
                auto& anim = object.addComponent<engine::Animation>();
                anim.addClip(clip);
                captions.push_back(
                    &s.createObject("Caption", &object.transform()).addComponent<engine::Label>());
                anims.push_back(&anim);
            }
        });
        rig.step();
    }

    testsupport::GameRig rig;
    FlowScene scene;
    AnimList anims;
    std::vector<engine::Label*> captions;
};

TEST_F(ExtensionsScreensTest, PickIsTheLastIdleAnimationOrTheFirst) {
    struct Case {
        bool playing[3];
        int pick;
    };
    // With {true, false, true} only index 1 is idle, so it is picked. With {true, false, false}
    // both 1 and 2 are idle and the later one wins. With all three busy there is no idle one, and
    // index 0 is the fallback.
    const Case cases[] = {
        {{true, false, true}, 1},
        {{true, false, false}, 2},
        {{false, false, false}, 2},
        {{true, true, true}, 0},
    };
    load();
    for (const Case& c : cases) {
        for (int i = 0; i < 3; ++i) {
            if (c.playing[i]) {
                anims[static_cast<size_t>(i)]->play();
            } else {
                // The same three animations serve all the cases, so one left playing by an earlier
                // case has to be stopped here.
                anims[static_cast<size_t>(i)]->stop();
            }
        }
        EXPECT_EQ(Extensions::GetAnimFromList(anims), anims[static_cast<size_t>(c.pick)]) << c.pick;
    }
}

TEST_F(ExtensionsScreensTest, PositionedFlyInMovesThePickAndPlaysIt) {
    load();
    Extensions::PlayRealAnim(anims, engine::Vector3{1.0f, 2.0f, 3.0f});
    EXPECT_TRUE(anims[2]->isPlaying());
    EXPECT_EQ(anims[2]->transform().position(), (engine::Vector3{1.0f, 2.0f, 3.0f}));
}

TEST_F(ExtensionsScreensTest, HeadHitAddsFifteenCoinsAndCaptionsThePick) {
    load();
    int32_t score = 7;
    Extensions::PlayRealAnim(anims, score);
    // The balance starts at 10000, and one hit pays 15 whatever the score is; the 7 passed in
    // comes back unchanged.
    EXPECT_EQ(UiManager::TotalCoins(), 10015);
    EXPECT_EQ(captions[2]->text(), "Head Hit!\n +15 Coins");
    EXPECT_EQ(score, 7);

    // An empty list has nothing to pick: neither overload may fail, and no coins are paid.
    const AnimList none;
    Extensions::PlayRealAnim(none, score);
    Extensions::PlayRealAnim(none);
    EXPECT_EQ(UiManager::TotalCoins(), 10015);
}

TEST_F(ExtensionsScreensTest, ScreenRectangleIsScaledAroundThePivot) {
    load();
    engine::SceneObject& object = rig.scene().createObject("Element");
    auto& rect = object.addComponent<engine::RectTransform>();
    rect.sizeDelta = {50.0f, 20.0f};
    rect.pivot = {0.25f, 0.5f};
    object.transform().setLocalScale({2.0f, 3.0f, 1.0f});
    object.transform().setPosition({100.0f, 200.0f, 0.0f});
    // Scaling turns 50 x 20 into 100 x 60. The pivot sits at (100, 200), a quarter of the width
    // and half of the height into the rectangle, so x = 100 - 0.25 * 100 = 75 and y = 200 - 0.5 *
    // 60 = 170.
    const engine::Rect r = Extensions::RectTransformToScreenSpace(rect);
    EXPECT_FLOAT_EQ(r.x, 75.0f);
    EXPECT_FLOAT_EQ(r.y, 170.0f);
    EXPECT_FLOAT_EQ(r.width, 100.0f);
    EXPECT_FLOAT_EQ(r.height, 60.0f);
}

}  // namespace
