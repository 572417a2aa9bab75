// The night's world on the real scene: solid things, the edges of the ground, and the cable
// restriction that the solid transformer makes pivot where the cables start.
#include <algorithm>
#include <vector>

#include "NightFixture.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ContactGeometry.h"
#include "engine/prefs/Prefs.h"
#include "engine/rope/Rope.h"
#include "game/common/LevelBounds.h"
#include "game/grid/PlayerController.h"
#include "game/grid/RopManager.h"
#include "game/grid/Transformer.h"
#include "scene/behaviours/NightProgress.h"
#include "scene/tuning/Tuning.h"

namespace nighttest {

namespace {

// How deep the character's capsule is inside any solid collider (0 when outside all).
float deepestInSolid(engine::SceneObject& character) {
    const engine::Collider* own = character.component<engine::Collider>();
    float deepest = 0.0f;
    for (const engine::Collider* c : engine::Collider::enabledColliders()) {
        if (c == own || c->isTrigger || c->attachedRigidbody() != nullptr) {
            continue;
        }
        const float d =
            engine::contact_geometry::shapeContact(own->worldShape(), c->worldShape()).distance;
        deepest = std::max(deepest, -d);
    }
    return deepest;
}

class NightWorldTest : public NightFixture {};

// Eight headings out of the transformer, each with a fresh output cable held for 12 s: the
// restriction (centred by the transformer's solid body) keeps the cable within 8 units of the
// allowance, and the character never ends a frame inside a solid.
TEST_F(NightWorldTest, AHeldOutputCableStaysNearItsAllowanceInEveryDirection) {
    const float headings[8][2] = {{0, 1},  {1, 1},   {1, 0},  {1, -1},
                                  {0, -1}, {-1, -1}, {-1, 0}, {-1, 1}};
    for (const auto& heading : headings) {
        SCOPED_TRACE(testing::Message() << "heading " << heading[0] << "," << heading[1]);
        // Each heading starts the night afresh, not with the last one's cable kept.
        engine::Prefs::set(scene::NightProgress::kLevelKey, 0);
        launch();
        playToNight();
        takeOutputCable();
        const engine::Rope* rope = hand().rope.get();
        ASSERT_NE(rope, nullptr);
        const PlayerController& controller = *player()->component<PlayerController>();
        float stretch = -1e9f;
        float inside = 0.0f;
        bool restricted = false;
        for (int i = 0; i < 12 * 60; ++i) {
            hold(heading[0], heading[1]);
            rig.step();
            const float allowance = static_cast<float>(RopManager::Instance->ropLengthCurrent);
            stretch = std::max(stretch, rope->currentLength() - allowance);
            inside = std::max(inside, deepestInSolid(*player()));
            restricted = restricted || controller.restrictMov;
        }
        release();
        EXPECT_LE(stretch, 8.0f);
        EXPECT_LT(inside, 0.05f);
        std::printf("heading %g,%g: stretch past the allowance %.2f, restricted %d, deepest %.3f\n",
                    heading[0], heading[1], stretch, restricted ? 1 : 0, inside);
    }
}

// The character runs against each edge of the ground and stops at it.
TEST_F(NightWorldTest, TheCharacterStopsAtTheEdgesOfTheGround) {
    launch();
    playToNight();
    LevelBounds* bounds = rig.scene().firstComponent<LevelBounds>();
    ASSERT_NE(bounds, nullptr);
    const float headings[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    for (const auto& heading : headings) {
        for (int i = 0; i < 6 * 60; ++i) {
            hold(heading[0], heading[1]);
            rig.step();
            const engine::Vector3 p = at();
            const engine::Vector3 kept = bounds->GivePosition(p);
            ASSERT_NEAR(kept.x, p.x, 1e-3f);
            ASSERT_NEAR(kept.z, p.z, 1e-3f);
        }
    }
    release();
}

}  // namespace
}  // namespace nighttest
