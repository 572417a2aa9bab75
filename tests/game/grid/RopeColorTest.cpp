#include <gtest/gtest.h>

#include <cmath>

#include "GameRig.h"
#include "PlayerScene.h"
#include "engine/render/MeshRenderer.h"
#include "game/grid/RopeColor.h"

namespace {

using engine::Color;
using engine::Vector3;

const Color kRed{1.0f, 0.0f, 0.0f, 1.0f};

// The character runs straight out from the origin carrying a cable 3 past the allowance, so
// it is held in a circle around the origin; the warning watches it.
struct WarningScene : gridtest::PlayerScene {
    RopeColor* warning = nullptr;
    Color original;

    WarningScene() {
        // Made after the character, so it sees the same frame step's restriction.
        warning = &rig.scene().createObject("Warning").addComponent<RopeColor>();
        warning->playerController = player;
        original = cableMaterial->color();
        stick->input = {0.0f, 1.0f};
        carry(27);
    }
    Color tint() const {
        return cable->sceneObject().component<engine::MeshRenderer>()->material(0)->color();
    }
    // Runs until the pulse starts; false if it never does.
    bool runToPulse() {
        for (int i = 0; i < 120 && !marker->activeSelf(); ++i) {
            rig.step();
        }
        return marker->activeSelf();
    }
};

bool same(const Color& a, const Color& b, float tolerance = 1e-4f) {
    return std::abs(a.r - b.r) < tolerance && std::abs(a.g - b.g) < tolerance &&
           std::abs(a.b - b.b) < tolerance && std::abs(a.a - b.a) < tolerance;
}

TEST(RopeColorTest, PulsesBeyondEightyPercentOfTheCircleAndStopsExactlyAtOrBelowIt) {
    WarningScene scene;
    // Before the threshold: set up, paused, marker hidden.
    for (int i = 0; i < 200 && scene.player->radiusFactor <= 0.8f; ++i) {
        ASSERT_FALSE(scene.marker->activeSelf()) << "step " << i;
        ASSERT_EQ(scene.tint(), scene.original);
        scene.rig.step();
    }
    ASSERT_TRUE(scene.player->restrictMov);
    EXPECT_TRUE(scene.marker->activeSelf());
    // Stop running. The tweens ran once already on the step that started the pulse, so red
    // comes 20 steps later (0.35 s in) and the cable's own colour 21 after that.
    scene.stick->input = {0.0f, 0.0f};
    scene.rig.steps(20);
    EXPECT_TRUE(same(scene.tint(), kRed)) << scene.tint().r << " " << scene.tint().b;
    scene.rig.steps(21);
    EXPECT_TRUE(same(scene.tint(), scene.original));
    scene.rig.steps(10);
    EXPECT_FALSE(same(scene.tint(), scene.original));
    // Only this cable's own material instance is tinted.
    EXPECT_EQ(scene.cableMaterial->color(), scene.original);

    // Back to 80 percent of the radius (the circle keeps its size while held).
    const float radius = scene.player->movRadius;
    const float z = std::sqrt(0.8f * radius * 0.8f * radius - 1.0f) - 0.001f;
    scene.body->setPosition({0.0f, 1.0f, z});
    scene.rig.step();
    ASSERT_TRUE(scene.player->restrictMov);
    EXPECT_LE(scene.player->radiusFactor, 0.8f);
    EXPECT_FALSE(scene.marker->activeSelf());
    EXPECT_EQ(scene.tint(), scene.original);
    // And out again: the pulse restarts from the cable's own colour.
    scene.body->setPosition({0.0f, 1.0f, radius - 0.5f});
    scene.rig.step();
    EXPECT_TRUE(scene.marker->activeSelf());
    EXPECT_FALSE(same(scene.tint(), kRed, 0.5f));
}

TEST(RopeColorTest, RestrictionEndingStopsThePulseOnTheSameStep) {
    WarningScene scene;
    ASSERT_TRUE(scene.runToPulse());
    scene.rig.steps(5);
    scene.ropes->ropLengthCurrent = 100;
    scene.rig.step();
    EXPECT_FALSE(scene.player->restrictMov);
    EXPECT_FALSE(scene.marker->activeSelf());
    EXPECT_EQ(scene.tint(), scene.original);
}

TEST(RopeColorTest, PluggingTheCableStopsThePulseAndHidesTheMarker) {
    WarningScene scene;
    ASSERT_TRUE(scene.runToPulse());
    scene.rig.steps(5);
    // What a socket does when it takes the cable.
    scene.hand->calcLength = false;
    scene.hand->rope.reset();
    scene.rig.step();
    EXPECT_FALSE(scene.marker->activeSelf());
    EXPECT_EQ(scene.tint(), scene.original);
    scene.rig.steps(30);
    EXPECT_EQ(scene.tint(), scene.original);
}

}  // namespace
