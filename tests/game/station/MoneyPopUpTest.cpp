#include <gtest/gtest.h>

#include "GameRig.h"
#include "engine/core/Handle.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Vector3.h"
#include "engine/ui/Label.h"
#include "game/station/MoneyCanvas.h"
#include "game/station/lookAt.h"

namespace {

// The pop-up as the power movers make it: a copy of the template under a parent, money set
// before the copy's first frame step; the turning part is a child of the label holder.
class MoneyPopUpTest : public ::testing::Test {
  protected:
    void SetUp() override {
        rig.load([this](engine::Scene& s) {
            camera = &s.createObject("camera");
            camera->setTag("MainCamera");
            camera->transform().setPosition({0.0f, 10.0f, -10.0f});
            parent = &s.createObject("popUps");
            engine::SceneObject& templ = s.createObject("moneyTemplate");
            MoneyCanvas& canvas = templ.addComponent<MoneyCanvas>();
            engine::SceneObject& face = s.createObject("face", &templ.transform());
            canvas.moneytxt = &face.addComponent<engine::Label>();
            face.addComponent<lookAt>();
            templ.setActive(false);
            popUpTemplate = &templ;
        });
        rig.step();
    }

    engine::SceneObject& spawn(int32_t money, engine::Vector3 at) {
        engine::SceneObject& copy = rig.scene().copy(*popUpTemplate, &parent->transform());
        copy.transform().setPosition(at);
        copy.component<MoneyCanvas>()->money = money;
        copy.setActive(true);
        return copy;
    }

    static void expectFacing(const engine::SceneObject& face, const engine::SceneObject& cam) {
        const engine::Vector3 want =
            (cam.transform().position() - face.transform().position()).normalized();
        const engine::Vector3 forward = face.transform().forward();
        EXPECT_NEAR(forward.x, want.x, 1e-5f);
        EXPECT_NEAR(forward.y, want.y, 1e-5f);
        EXPECT_NEAR(forward.z, want.z, 1e-5f);
        EXPECT_NEAR(face.transform().right().y, 0.0f, 1e-5f);  // world up kept as up
    }

    testsupport::GameRig rig;
    engine::SceneObject* camera = nullptr;
    engine::SceneObject* parent = nullptr;
    engine::SceneObject* popUpTemplate = nullptr;
};

TEST_F(MoneyPopUpTest, ShowsTheCoinsAndKeepsFacingTheCameraUntilDestroyed) {
    engine::SceneObject& popUp = spawn(100, {3.0f, 1.0f, 4.0f});
    engine::SceneObject& face = popUp.transform().child(0).sceneObject();
    rig.step();
    EXPECT_EQ(popUp.component<MoneyCanvas>()->moneytxt->text(), "+100");
    expectFacing(face, *camera);

    camera->transform().setPosition({-20.0f, 5.0f, 30.0f});
    rig.step();
    expectFacing(face, *camera);

    // A second pop-up shows its own coins.
    engine::SceneObject& other = spawn(2500, {0.0f, 0.0f, 0.0f});
    rig.step();
    EXPECT_EQ(other.component<MoneyCanvas>()->moneytxt->text(), "+2500");

    // Asked from the turning child, the whole pop-up goes at the frame's end.
    const engine::Ref<engine::SceneObject> gone = &popUp;
    const engine::Ref<engine::SceneObject> kept = &other;
    face.component<lookAt>()->DestroyObj();
    rig.step();
    EXPECT_EQ(gone.get(), nullptr);
    EXPECT_NE(kept.get(), nullptr);
    EXPECT_NE(parent->transform().childCount(), 0u);
}

}  // namespace
