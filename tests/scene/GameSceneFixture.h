#pragma once

// A fixture for whole-game tests on the real scene: a fresh install whose connectivity probe
// the fake network answers, loaded and tapped the way a player meets it.
#include <gtest/gtest.h>

#include "GameRig.h"
#include "engine/core/SceneObject.h"
#include "engine/net/Network.h"
#include "engine/ui/RectTransform.h"
#include "scene/GameScene.h"

namespace testsupport {

class GameSceneFixture : public ::testing::Test {
  protected:
    // A probe address of the test's own; the fake backend answers it.
    static constexpr const char* kProbe = "http://127.0.0.1:9/probe";

    GameSceneFixture() {
        engine::Network::setProbeUrl(kProbe);
        rig.net.script(kProbe, engine::FakeNetBackend::Reply::ok(""));
    }

    void launch() {
        rig.load(&scene::GameScene::Build, scene::GameScene::kNumber);
        rig.steps(3);
    }

    // A tap on the centre of the named button, as a finger would.
    void tap(const char* name) {
        engine::SceneObject* object = rig.scene().find(name);
        ASSERT_NE(object, nullptr) << name;
        const auto* rect = object->component<engine::RectTransform>();
        rig.input.clickMouse(rect->screenRect().center());
        rig.steps(3);
    }

    void play() {
        rig.runFor(1.2);  // the home screen holds taps off for its first second
        tap("PlayButton");
    }

    GameRig rig;
};

}  // namespace testsupport
