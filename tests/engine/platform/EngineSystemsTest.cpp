#include <gtest/gtest.h>

#include "GameRig.h"
#include "engine/net/WebRequest.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace {

// One frame of the whole engine in its working order: a tap reaches a button through input
// and the UI events, the click starts a web request, its reply resumes the routine, and the
// routine starts a tween that runs in the same engine.
TEST(EngineSystems, TapWebReplyAndTweenMeetInOneEngine) {
    testsupport::GameRig rig;
    rig.net.script("http://127.0.0.1:9/probe", engine::FakeNetBackend::Reply::ok("up", 2));
    engine::Button* button = nullptr;
    rig.load([&](engine::Scene& scene) {
        engine::SceneObject& canvas = scene.createObject("canvas");
        canvas.addComponent<engine::Canvas>();
        engine::SceneObject& object = scene.createObject("button", &canvas.transform());
        auto& rect = object.addComponent<engine::RectTransform>();
        rect.sizeDelta = {200, 100};
        rect.setAnchoredPosition({0, 0});
        object.addComponent<engine::Image>();
        button = &object.addComponent<engine::Button>();
    });

    struct Prober : engine::Component {
        std::string reply;
        float value = 0.0f;
        engine::Routine probe() {
            engine::WebRequest request = engine::WebRequest::get("http://127.0.0.1:9/probe");
            co_await request.send();
            reply = std::string(request.text());
            engine::TweenSystem::main().floatTo(0, 1, 0.1f, [this](float v) { value = v; });
        }
    };
    Prober& prober = rig.scene().createObject("prober").addComponent<Prober>();
    button->onClick.add([&prober] { prober.startRoutine(prober.probe()); });

    rig.input.clickMouse({360, 640});
    rig.steps(4);
    EXPECT_EQ(prober.reply, "up");
    rig.steps(10);
    EXPECT_FLOAT_EQ(prober.value, 1.0f);
}

}  // namespace
