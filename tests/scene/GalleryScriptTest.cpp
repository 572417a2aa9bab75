// The gallery's script played headless on the real scene, at the desktop gallery's screen and
// at the phone build's (390 x 844 CSS pixels at 2 drawing pixels each): every moment must come
// in time, the pictures in their order, each after frames drawn for it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameRig.h"
#include "engine/core/Screen.h"
#include "engine/net/Network.h"
#include "play/GalleryScript.h"
#include "scene/GameScene.h"

namespace {

constexpr const char* kProbe = "http://127.0.0.1:9/probe";
// Far more frames than the script's longest run; a script that never ends fails here.
constexpr int kFrameCap = 60 * 600;

struct Shape {
    const char* name;
    int width;
    int height;
    float dpi;
};

class GalleryScriptTest : public ::testing::TestWithParam<Shape> {};

TEST_P(GalleryScriptTest, ReachesEveryPictureInOrderEachAfterDrawnFrames) {
    const Shape shape = GetParam();
    testsupport::GameRig rig;
    engine::Network::setProbeUrl(kProbe);
    rig.net.script(kProbe, engine::FakeNetBackend::Reply::ok(""));
    engine::Screen::set(shape.width, shape.height, shape.dpi);
    rig.load(&scene::GameScene::Build, scene::GameScene::kNumber);

    scene::GalleryScript script(rig.input);
    std::vector<std::string> pictures;
    bool drewLast = false;
    for (int frame = 0; frame < kFrameCap; ++frame) {
        const scene::GalleryScript::Step step = script.next(rig.scene());
        if (step.action == scene::GalleryScript::Action::Done) {
            break;
        }
        ASSERT_NE(step.action, scene::GalleryScript::Action::Missed)
            << "did not reach " << step.name << " by frame " << script.frames();
        if (step.action == scene::GalleryScript::Action::Picture) {
            EXPECT_TRUE(drewLast) << step.name << " is of a frame not drawn";
            pictures.emplace_back(step.name);
            continue;
        }
        drewLast = step.draw;
        rig.step(scene::GalleryScript::kFrameSeconds);
    }
    const std::vector<std::string> expected(std::begin(scene::GalleryScript::kPictures),
                                            std::end(scene::GalleryScript::kPictures));
    EXPECT_EQ(pictures, expected);
    EXPECT_EQ(script.next(rig.scene()).action, scene::GalleryScript::Action::Done);
}

INSTANTIATE_TEST_SUITE_P(Screens, GalleryScriptTest,
                         ::testing::Values(Shape{"desktop", 720, 1280, 96.0f},
                                           Shape{"phone", 780, 1688, 192.0f}),
                         [](const ::testing::TestParamInfo<Shape>& each) {
                             return std::string(each.param.name);
                         });

}  // namespace
