/*
 * Tests the life of a cable: the allowance that grows with lit houses, the making of a cable, the
 * end's glide, the pick points that hand ends out, and the light that runs along the cable. The
 * RopEnd joins these parts: a pick point gives it to a character's hand, makeCable ties it to an
 * anchor and stores the new cable's light in it, and setting that light's start flag lets the
 * effect move. Each test builds its own world in the rig's load callback and keeps raw pointers
 * into it, then steps frames or calls the manager directly.
 */
#include <gtest/gtest.h>

#include <vector>

#include "GameRig.h"
#include "GridScene.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/rope/RopeAttachment.h"
#include "game/grid/PickPoint.h"
#include "game/grid/RopLighting.h"

namespace {

using engine::Vector3;
using gridtest::Character;

struct AllowanceCase {
    // Entry k is the number of lit houses needed to leave level k, and lengths[k] is the allowance
    // at level k, so lengths has one entry more. With {2, 5} and {15, 20, 25}, the second house
    // brings level 1 and 20, and the fifth brings level 2 and 25.
    std::vector<int> housePerLevel;
    std::vector<int> lengths;
    // Expected (level, allowance) after 0, 1, 2, ... lit houses.
    std::vector<std::pair<int, int>> after;
};

TEST(RopManagerTest, AllowanceFollowsLitHousesOneLevelAtATime) {
    const std::vector<AllowanceCase> cases = {
        // Past the tables' last entries the level and allowance stay put.
        {{2, 5}, {15, 20, 25}, {{0, 15}, {0, 15}, {1, 20}, {1, 20}, {1, 20}, {2, 25}, {2, 25}}},
        // Two thresholds met at once still rise one level per lit house.
        {{2, 2, 9}, {10, 20, 30, 40}, {{0, 10}, {0, 10}, {1, 20}, {2, 30}, {2, 30}}},
    };
    for (const AllowanceCase& c : cases) {
        // A new rig for each case starts the house count and the level from zero again.
        testsupport::GameRig rig;
        RopManager* manager = nullptr;
        rig.load([&](engine::Scene& s) {
            manager = &gridtest::makeRopManager(s, gridtest::makeCableTemplate(s), c.housePerLevel,
                                                c.lengths);
        });
        rig.step();
        for (size_t lit = 0; lit < c.after.size(); ++lit) {
            // Index 0 checks the starting state, before any call, so the index equals the number
            // of houses lit.
            if (lit > 0) {
                manager->HouseLighted();
            }
            SCOPED_TRACE(testing::Message()
                         << "per level " << c.housePerLevel[1] << ", lit " << lit);
            EXPECT_EQ(manager->houseLighted, static_cast<int>(lit));
            EXPECT_EQ(manager->houseLevel, c.after[lit].first);
            EXPECT_EQ(manager->ropLengthCurrent, c.after[lit].second);
        }
    }
}

// The manager created first keeps the shared Instance. Only the later component goes; its object
// must survive, since it may carry other components.
TEST(RopManagerTest, SecondManagerRemovesItselfAndKeepsItsObject) {
    testsupport::GameRig rig;
    RopManager* first = nullptr;
    engine::SceneObject* secondObject = nullptr;
    rig.load([&](engine::Scene& s) {
        engine::SceneObject& cable = gridtest::makeCableTemplate(s);
        first = &gridtest::makeRopManager(s, cable);
        secondObject = &s.createObject("Second");
        secondObject->addComponent<RopManager>();
    });
    rig.step();
    EXPECT_EQ(RopManager::Instance.get(), first);
    EXPECT_EQ(secondObject->component<RopManager>(), nullptr);
    EXPECT_NE(rig.scene().find("Second"), nullptr);
}

TEST(RopManagerTest, MadeCableIsHiddenUnderSolverAndWiredToAnchorAndEnd) {
    testsupport::GameRig rig;
    RopManager* manager = nullptr;
    engine::SceneObject* anchor = nullptr;
    RopEnd* end = nullptr;
    rig.load([&](engine::Scene& s) {
        manager = &gridtest::makeRopManager(s, gridtest::makeCableTemplate(s));
        anchor = &s.createObject("Anchor");
        anchor->transform().setPosition({3.0f, 0.5f, -2.0f});
        end = &gridtest::makeEnd(s, nullptr, {5.0f, 0.5f, -2.0f});
    });
    rig.step();
    engine::SceneObject* cable = manager->makeCable(anchor->transform(), *end);
    ASSERT_NE(cable, nullptr);
    // The cable comes back inactive, so a caller that wants it running has to activate it, as the
    // light test below does.
    EXPECT_FALSE(cable->activeSelf());
    EXPECT_EQ(cable->transform().parent(), manager->ropeSolver.get());
    EXPECT_EQ(cable->transform().position(), anchor->transform().position());
    std::vector<engine::RopeAttachment*> attachments;
    cable->components(attachments);
    ASSERT_EQ(attachments.size(), 2u);
    // The order matters: the first attachment holds the anchor and the second holds the loose end.
    EXPECT_EQ(attachments[0]->target.get(), &anchor->transform());
    EXPECT_EQ(attachments[1]->target.get(), &end->transform());
    RopLighting* light = cable->component<RopLighting>();
    ASSERT_NE(light, nullptr);
    // makeCable also writes to the end it was given, so the light can later be reached from the
    // end alone.
    EXPECT_EQ(end->ropLighting.get(), light);
    // The copy's light moves the copy's own effect, not the template's.
    ASSERT_NE(light->partEffect.get(), nullptr);
    EXPECT_TRUE(light->partEffect->transform().isChildOf(cable->transform()));
}

TEST(RopEndTest, GlidesByClampedFractionStopsNearTargetThenRidesWithParent) {
    testsupport::GameRig rig;
    RopEnd* end = nullptr;
    engine::SceneObject* holder = nullptr;
    engine::SceneObject* point = nullptr;
    rig.load([&](engine::Scene& s) {
        holder = &s.createObject("Holder");
        point = &s.createObject("Point", &holder->transform());
        point->transform().setLocalPosition({0.0f, 0.0f, 3.0f});
        end = &gridtest::makeEnd(s, nullptr, {0.0f, 0.0f, -3.0f});
    });
    end->glideTo(holder->transform(), &point->transform());
    // The new parent is set at once by glideTo, before any frame runs; only the position takes
    // time.
    EXPECT_EQ(end->transform().parent(), &holder->transform());

    // The fraction of the remaining distance covered in each frame. With frames of 1/60 s it is
    // 1/6, so the gap of 6 shrinks to 5, then to about 4.17, and falls below 0.1 on the 23rd
    // frame.
    const float c = 10.0f * engine::HeadlessRunner::kFrame60;
    const Vector3 t = point->transform().position();
    Vector3 expected = end->transform().position();
    Vector3 previous = expected;
    int frames = 0;
    // The cap of 200 frames keeps an end that never arrives from hanging the test; the check after
    // the loop then fails instead.
    while (end->move && frames < 200) {
        rig.step();
        ++frames;
        previous = expected;
        expected = expected + (t - expected) * c;
        ASSERT_NEAR(end->transform().position().z, expected.z, 1e-5f) << "frame " << frames;
    }
    ASSERT_FALSE(end->move);
    EXPECT_LT(Vector3::distance(end->transform().position(), t), RopEnd::kArriveDistance);
    // It stopped on the first step that came within 0.1, not later.
    EXPECT_GE(Vector3::distance(previous, t), RopEnd::kArriveDistance - 1e-5f);

    // Arrived: it keeps its place on the parent and no longer chases the point.
    const Vector3 offset = end->transform().localPosition();
    // Both the parent and the old target move. An end still chasing the point would change its
    // local position, while one that merely rides along keeps it.
    holder->transform().setPosition({7.0f, 0.0f, 0.0f});
    point->transform().setLocalPosition({0.0f, 5.0f, 0.0f});
    rig.steps(5);
    EXPECT_EQ(end->transform().localPosition(), offset);
}

// Speed 100 times a 1/60 s frame is about 1.67. Unclamped, the end would overshoot from 0 to about
// 6.67; clamped to 1, it lands exactly on 4 in a single frame.
TEST(RopEndTest, GlideCoversWholeDistanceWhenSpeedTimesDeltaExceedsOne) {
    testsupport::GameRig rig;
    RopEnd* end = nullptr;
    engine::SceneObject* point = nullptr;
    rig.load([&](engine::Scene& s) {
        point = &s.createObject("Point");
        point->transform().setPosition({4.0f, 0.0f, 0.0f});
        end = &gridtest::makeEnd(s, nullptr, {0.0f, 0.0f, 0.0f});
        end->speed = 100.0f;
    });
    end->glideTo(point->transform(), &point->transform());
    rig.step();
    EXPECT_EQ(end->transform().position(), point->transform().position());
    EXPECT_FALSE(end->move);
}

// A pick point with spare ends, a character and a transformer-free world.
struct PickPointScene {
    testsupport::GameRig rig;
    Character character;
    engine::SceneObject* pick = nullptr;
    std::vector<RopEnd*> ends;
    const Vector3 pickAt{10.0f, 1.0f, 0.0f};

    explicit PickPointScene(int spares) {
        rig.load([&](engine::Scene& s) {
            // The character starts 40 units off along z, so it is outside the trigger until a test
            // sends it there.
            character = gridtest::makeCharacter(s, {0.0f, 1.0f, 40.0f});
            pick = &gridtest::makeTrigger(s, "Pick", pickAt);
            pick->addComponent<PickPoint>();
            for (int i = 0; i < spares; ++i) {
                // The spares are children of the pick point, and that parent link is what the
                // tests read to tell whether an end is still in stock.
                ends.push_back(&gridtest::makeEnd(s, &pick->transform(),
                                                  pickAt + Vector3{0.3f * i, -0.5f, 0.0f}));
            }
        });
        gridtest::settle(rig);
    }
};

TEST(PickPointTest, HandsOutOneEndPerVisitToAnEmptyHandOnly) {
    PickPointScene scene(2);
    Character& c = scene.character;
    // Both flags are set beforehand so that a pick-up which cleared them would show.
    c.hand->fromBattery = true;
    c.hand->calcLength = true;

    gridtest::visit(scene.rig, c, scene.pickAt);
    ASSERT_EQ(c.hand->ropEnd.get(), &scene.ends[0]->transform());
    EXPECT_EQ(scene.ends[0]->transform().parent(), &c.object->transform());
    EXPECT_EQ(scene.ends[0]->target.get(), c.handPoint);
    // The other fields are the previous cable's, left as they were.
    EXPECT_TRUE(c.hand->fromBattery);
    EXPECT_TRUE(c.hand->calcLength);

    // A full hand passes through without effect.
    gridtest::visit(scene.rig, c, scene.pickAt);
    EXPECT_EQ(c.hand->ropEnd.get(), &scene.ends[0]->transform());
    EXPECT_EQ(scene.ends[1]->transform().parent(), &scene.pick->transform());

    // Empties the hand without touching the end itself. The first end stays parented to the
    // character, so the next visit must give the second one.
    c.hand->ropEnd.reset();
    gridtest::visit(scene.rig, c, scene.pickAt);
    EXPECT_EQ(c.hand->ropEnd.get(), &scene.ends[1]->transform());

    // Both spares have left the pick point by now, so this visit finds none and the hand stays
    // empty.
    c.hand->ropEnd.reset();
    gridtest::visit(scene.rig, c, scene.pickAt);
    EXPECT_FALSE(c.hand->ropEnd);
}

TEST(PickPointTest, IgnoresObjectsNotTaggedPlayer) {
    PickPointScene scene(1);
    // The hand is empty and a spare is waiting, so the tag is the only thing that can prevent the
    // pick-up.
    scene.character.object->setTag("Untagged");
    gridtest::visit(scene.rig, scene.character, scene.pickAt);
    EXPECT_FALSE(scene.character.hand->ropEnd);
    EXPECT_EQ(scene.ends[0]->transform().parent(), &scene.pick->transform());
}

TEST(RopLightingTest, RunsFromPathEndToStartOnlyOncePluggedAndWraps) {
    // 0.125 s frames keep the light's position exact in binary.
    const float dt = 0.125f;
    testsupport::GameRig rig;
    RopManager* manager = nullptr;
    engine::SceneObject* anchor = nullptr;
    RopEnd* end = nullptr;
    rig.load([&](engine::Scene& s) {
        manager = &gridtest::makeRopManager(s, gridtest::makeCableTemplate(s));
        anchor = &s.createObject("Anchor");
        anchor->transform().setPosition({0.0f, 0.5f, 0.0f});
        end = &gridtest::makeEnd(s, nullptr, {4.0f, 0.5f, 0.0f});
    });
    engine::SceneObject* cable = manager->makeCable(anchor->transform(), *end);
    // makeCable returns a hidden cable; it is activated here so that its light gets its frame
    // updates.
    cable->setActive(true);
    RopLighting& light = *end->ropLighting;
    engine::Transform& effect = light.partEffect->transform();
    // Gives the expected effect position at path fraction mu, where 0 is the path's start and 1
    // its end. The path point is in the cable's local space, so it is converted to world space
    // before the lift is added. The path is read at each call, so the result follows its current
    // shape.
    auto lit = [&](float mu) {
        engine::RopePath& path = *cable->component<engine::RopePath>();
        return cable->transform().transformPoint(path.pointAt(mu)) +
               Vector3::up() * (1.5f / light.heightDiv);
    };

    const Vector3 before = effect.position();
    // The effect stays still, but the light's own position keeps counting down: three frames take
    // it from 1 to 0.625.
    rig.steps(3, dt);
    EXPECT_EQ(effect.position(), before) << "a carried cable's light stays put";

    // Plugging in does not restart the run. The next frame goes on from 0.625 to 0.5, which is
    // where the effect first appears.
    light.start = true;
    rig.step(dt);  // four frames in: 1 - 4 x 0.125
    EXPECT_NEAR(Vector3::distance(effect.position(), lit(0.5f)), 0.0f, 1e-4f);
    rig.steps(4, dt);  // exactly 0: not yet below it
    EXPECT_NEAR(Vector3::distance(effect.position(), lit(0.0f)), 0.0f, 1e-4f);
    // The count reaches -0.125 and is set back to exactly 1; the part below zero is not carried
    // over, which would give 0.875.
    rig.step(dt);  // below 0: back to the path's end
    EXPECT_NEAR(Vector3::distance(effect.position(), lit(1.0f)), 0.0f, 1e-4f);
}

}  // namespace
