#pragma once

// A fixture for tests of the night on the real scene: a fresh install played up to the night,
// and a thumb on the joystick that walks the character to places the way a player would.
#include <gtest/gtest.h>

#include <cmath>

#include "GameSceneFixture.h"
#include "engine/core/SceneObject.h"
#include "game/flow/UiManager.h"
#include "game/grid/WireHandle.h"
#include "game/station/TimeController.h"
#include "scene/GameScene.h"
#include "scene/tuning/Tuning.h"

namespace nighttest {

class NightFixture : public testsupport::GameSceneFixture {
  protected:
    // Where the thumb rests, and how far it pushes (past the base's radius: full speed).
    static constexpr engine::Vector2 kStick{360.0f, 450.0f};
    static constexpr float kPush = 150.0f;

    // Play from the home screen and skip the clock to the evening.
    void playToNight() {
        play();
        TimeController::Instance->currentTime += TimeController::HoursToSpan(13.0);
        rig.steps(10);
        ASSERT_FALSE(TimeController::Instance->IsDay());
        ASSERT_NE(player(), nullptr);
    }

    engine::SceneObject* player() { return rig.scene().findWithTag("Player"); }
    engine::Vector3 at() { return player()->transform().position(); }
    WireHandle& hand() { return *player()->component<WireHandle>(); }

    // Holds the stick toward world direction (dx, dz); the night camera never turns, so the
    // stick's up is the world's +z.
    void hold(float dx, float dz) {
        const float length = std::sqrt(dx * dx + dz * dz);
        if (length < 1e-4f) {
            release();
            return;
        }
        if (!down_) {
            rig.input.pressMouse(kStick);
            rig.step();
            down_ = true;
        }
        rig.input.moveMouse({kStick.x + dx / length * kPush, kStick.y + dz / length * kPush});
    }

    void release() {
        if (down_) {
            rig.input.releaseMouse(kStick);
            down_ = false;
        }
    }

    // Walks toward `to` (flat) until `done` holds or `seconds` pass; true when done.
    template <class Done>
    bool walkTo(engine::Vector3 to, Done done, double seconds = 15.0) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0); ++i) {
            if (static_cast<bool>(done())) {
                release();
                rig.step();
                return true;
            }
            const engine::Vector3 p = at();
            hold(to.x - p.x, to.z - p.z);
            rig.step();
        }
        release();
        return static_cast<bool>(done());
    }

    // From the first night's start: the first battery's cable into the transformer, then
    // an output cable in the hand.
    void takeOutputCable();

    bool down_ = false;
};

inline void NightFixture::takeOutputCable() {
    const engine::Vector3 battery{-13.0f, 0, 80.0f};
    const engine::Vector3 hub = scene::tuning::kTransformerPos;
    ASSERT_TRUE(walkTo(battery, [&] { return hand().ropEnd.get() != nullptr; }))
        << "no battery cable";
    ASSERT_TRUE(walkTo(hub, [&] { return hand().ropEnd.get() == nullptr; }))
        << "the transformer took nothing";
    ASSERT_TRUE(walkTo(hub + engine::Vector3{0, 0, -5.0f},
                       [&] { return std::abs(at().z - (hub.z - 5.0f)) < 0.5f; }));
    ASSERT_TRUE(walkTo(hub, [&] { return hand().calcLength; })) << "no output cable";
}

}  // namespace nighttest
