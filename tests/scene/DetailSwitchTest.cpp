// A prop shows its far model while the main camera is far from it and its near one once the
// camera comes near, switching back only well inside the threshold.
#include <gtest/gtest.h>

#include "GameRig.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "scene/behaviours/DetailSwitch.h"
#include "scene/models/MeshFactory.h"

namespace {

using engine::Vector3;

TEST(DetailSwitchTest, FollowsTheCameraWithSomeSlack) {
    testsupport::GameRig rig;
    engine::SceneObject* camera = nullptr;
    engine::SceneObject* prop = nullptr;
    const auto nearMesh = scene::MeshFactory::box({1, 1, 1});
    const auto farMesh = scene::MeshFactory::box({1, 2, 1});
    rig.load([&](engine::Scene& s) {
        camera = &s.createObject("Camera");
        camera->setTag("MainCamera");
        camera->addComponent<engine::Camera>();
        prop = &s.createObject("Prop");
        prop->addComponent<engine::MeshFilter>().mesh = nearMesh;
        prop->addComponent<engine::MeshRenderer>();
        scene::DetailSwitch::add(*prop, nearMesh, farMesh).farFrom = 40.0f;
    });
    const auto* filter = prop->component<engine::MeshFilter>();
    // The camera's distance from the prop, and the model it should show there, in turn.
    struct Step {
        float distance;
        bool far;
    };
    const Step steps[] = {{10, false}, {39, false}, {41, true},
                          {37, true},  {35, false}, {41, true}};
    for (const Step& step : steps) {
        camera->transform().setPosition({0, 0, -step.distance});
        rig.step();
        EXPECT_EQ(filter->mesh == farMesh, step.far) << step.distance;
    }
}

// A level is built during a frame and drawn at the end of it, before any switch has had a
// late frame: the far model shows from the start, with no frame of every prop near.
TEST(DetailSwitchTest, ShowsTheFarModelBeforeItsFirstFrame) {
    testsupport::GameRig rig;
    engine::SceneObject* prop = nullptr;
    const auto nearMesh = scene::MeshFactory::box({1, 1, 1});
    const auto farMesh = scene::MeshFactory::box({1, 2, 1});
    rig.load([&](engine::Scene& s) {
        engine::SceneObject& camera = s.createObject("Camera");
        camera.setTag("MainCamera");
        camera.addComponent<engine::Camera>();
        camera.transform().setPosition({0, 0, -100});
    });
    rig.step();
    auto build = [&] {
        prop = &rig.scene().createObject("Prop");
        prop->addComponent<engine::MeshFilter>().mesh = nearMesh;
        prop->addComponent<engine::MeshRenderer>();
        scene::DetailSwitch::add(*prop, nearMesh, farMesh);
    };
    build();
    EXPECT_EQ(prop->component<engine::MeshFilter>()->mesh, farMesh);
    // Built with the scene itself, before the camera counts as the main one.
    rig.load([&](engine::Scene& s) {
        engine::SceneObject& camera = s.createObject("Camera");
        camera.setTag("MainCamera");
        camera.addComponent<engine::Camera>();
        camera.transform().setPosition({0, 0, -100});
        prop = &s.createObject("Prop");
        prop->addComponent<engine::MeshFilter>().mesh = nearMesh;
        prop->addComponent<engine::MeshRenderer>();
        scene::DetailSwitch::add(*prop, nearMesh, farMesh);
    });
    EXPECT_EQ(prop->component<engine::MeshFilter>()->mesh, farMesh);
}

}  // namespace
