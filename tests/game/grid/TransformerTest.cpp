/*
 * Checks how a transformer takes battery cables in and hands output cables out. A TransformerScene
 * holds the transformer, a pick point with spare cables and the character; plugSpare carries one
 * spare from the pick point to an input, and visitTransformer brings whatever the hand holds, or
 * nothing. At least one input must be plugged before an empty hand is given an output. Progress is
 * read from the transformer's totals and lists through TransformerTestAccess.
 */
#include <gtest/gtest.h>

#include <vector>

#include "GameRig.h"
#include "GridScene.h"
#include "engine/core/Log.h"
#include "engine/rope/Rope.h"
#include "game/grid/PickPoint.h"
#include "game/grid/RopLighting.h"
#include "game/grid/Transformer.h"

// Reads the transformer's counters and its made cables and ends. It stands outside the unnamed
// namespace, where a header can name it as a friend.
class TransformerTestAccess {
  public:
    static int totalIn(const Transformer& t) { return t.totalIn; }
    static int totalOut(const Transformer& t) { return t.totalOut; }
    static engine::SceneObject* cable(const Transformer& t, size_t i) {
        return t.cableRopes[i].get();
    }
    static engine::SceneObject* end(const Transformer& t, size_t i) { return t.ropEnds[i].get(); }
    // Counts the outputs actually made, which can be fewer than maxOut when anchors are short.
    static size_t outputs(const Transformer& t) { return t.ropEnds.size(); }
};

namespace {

using engine::Vector3;
using gridtest::Character;
using Access = TransformerTestAccess;

// A transformer with two input points and `anchors` output anchors, a pick point holding
// `spares` battery-like cables, and the character.
struct TransformerScene {
    testsupport::GameRig rig;
    Character character;
    Transformer* transformer = nullptr;
    std::vector<engine::Transform*> inputs;
    std::vector<RopEnd*> spares;
    engine::SceneObject* spark1 = nullptr;
    engine::SceneObject* spark2 = nullptr;
    const Vector3 transformerAt{-10.0f, 1.0f, 0.0f};
    const Vector3 pickAt{10.0f, 1.0f, 0.0f};

    // spareCount is the number of cables to plug in, maxOut the outputs wanted and anchors the
    // places for them. The last two are separate so that a test can make them disagree.
    TransformerScene(int spareCount, int maxOut, int anchors) {
        RopManager* manager = nullptr;
        rig.load([&](engine::Scene& s) {
            manager = &gridtest::makeRopManager(s, gridtest::makeCableTemplate(s));
            character = gridtest::makeCharacter(s, {0.0f, 1.0f, 40.0f});
            engine::SceneObject& hub = gridtest::makeTrigger(s, "Transformer", transformerAt);
            transformer = &hub.addComponent<Transformer>();
            transformer->maxOut = maxOut;
            for (int i = 0; i < 2; ++i) {
                engine::SceneObject& point = s.createObject("In", &hub.transform());
                // Puts the two inputs at local x -0.5 and 0.5. Their order in wirePoints is the
                // order in which they are filled.
                point.transform().setLocalPosition({-0.5f + i, 0.5f, 0.0f});
                inputs.push_back(&point.transform());
                transformer->wirePoints.emplace_back(&point.transform());
            }
            for (int i = 0; i < anchors; ++i) {
                engine::SceneObject& point = s.createObject("Out", &hub.transform());
                point.transform().setLocalPosition({-1.0f + i, 0.0f, -0.5f});
                transformer->outPoint.emplace_back(&point.transform());
            }
            // The template for the output ends. Its depth of 0.7 differs from the anchors' -0.5,
            // so a test can tell which of the two a made end took its z from.
            transformer->rop = &gridtest::makeEnd(s, nullptr, {0.0f, 0.5f, 0.7f});
            spark1 = &s.createObject("Spark1", &hub.transform());
            spark2 = &s.createObject("Spark2", &hub.transform());
            // Hidden at the start, so that a visible spark can be put down to the first plug.
            spark1->setActive(false);
            spark2->setActive(false);
            transformer->partSpark01 = spark1;
            transformer->partSpark02 = spark2;

            engine::SceneObject& pick = gridtest::makeTrigger(s, "Pick", pickAt);
            pick.addComponent<PickPoint>();
            for (int i = 0; i < spareCount; ++i) {
                spares.push_back(&gridtest::makeEnd(s, &pick.transform(),
                                                    pickAt + Vector3{0.2f * i, -0.5f, 0.0f}));
            }
        });
        // The spares get their cables after loading, once the rope manager and the ends exist.
        // Without a cable an end would have no rope to follow it.
        for (RopEnd* end : spares) {
            engine::SceneObject& anchor = rig.scene().createObject("SpareAnchor");
            anchor.transform().setPosition(pickAt + Vector3{0.0f, -1.0f, 2.0f});
            manager->makeCable(anchor.transform(), *end)->setActive(true);
        }
        character.hand->fromBattery = true;
        gridtest::settle(rig);
    }

    // Takes the next spare and brings it to the transformer. Only the constructor sets
    // fromBattery (as a battery cable carried before would have): no exchange in between
    // clears it, so every spare counts as a battery cable.
    void plugSpare() {
        // Needs an empty hand on entry, since the first visit is meant to pick up a spare. If the
        // transformer refuses the cable, it is still in the hand afterwards.
        gridtest::visit(rig, character, pickAt);
        gridtest::visit(rig, character, transformerAt);
    }
    void visitTransformer() { gridtest::visit(rig, character, transformerAt); }
    // What a socket does on taking the carried cable.
    void dropCarried() {
        // Clears the end, the length flag and the rope, but leaves fromBattery as the last
        // exchange set it.
        character.hand->ropEnd.reset();
        character.hand->calcLength = false;
        character.hand->rope.reset();
    }
};

TEST(TransformerTest, BeforeAnyInputAnEmptyHandGetsNothingAndSparksStayHidden) {
    TransformerScene scene(0, 2, 2);
    scene.visitTransformer();
    EXPECT_FALSE(scene.character.hand->ropEnd);
    EXPECT_EQ(Access::totalOut(*scene.transformer), 0);
    EXPECT_FALSE(scene.spark1->activeSelf());
    EXPECT_FALSE(scene.spark2->activeSelf());
    // Both outputs exist from the start, hidden; a visit hands one over rather than making it.
    ASSERT_EQ(Access::outputs(*scene.transformer), 2u);
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_FALSE(Access::cable(*scene.transformer, i)->activeSelf());
        // Made beside its anchor at the template end's depth, under the transformer.
        engine::SceneObject* end = Access::end(*scene.transformer, i);
        EXPECT_TRUE(end->transform().isChildOf(scene.transformer->transform()));
        EXPECT_FLOAT_EQ(end->transform().position().z, 0.7f);
        EXPECT_FLOAT_EQ(end->transform().position().x,
                        scene.transformer->outPoint[i]->position().x);
    }
}

// Two points take four cables, two on each, although maxOut is 1. The limit on inputs therefore
// does not follow the number of outputs.
TEST(TransformerTest, InputsUseThePointsInTurnAndTheFifthStaysInHand) {
    TransformerScene scene(5, 1, 1);
    const std::vector<size_t> expectedPoint = {0, 1, 0, 1};
    for (size_t k = 0; k < expectedPoint.size(); ++k) {
        SCOPED_TRACE(testing::Message() << "battery cable " << k);
        scene.plugSpare();
        RopEnd& end = *scene.spares[k];
        EXPECT_FALSE(scene.character.hand->ropEnd);
        // The end is both parented to the point and aimed at it. If just one of the two changed,
        // the cable would still follow the hand or be left behind.
        EXPECT_EQ(end.transform().parent(), scene.inputs[expectedPoint[k]]);
        EXPECT_EQ(end.target.get(), scene.inputs[expectedPoint[k]]);
        ASSERT_TRUE(end.ropLighting);
        EXPECT_TRUE(end.ropLighting->start);
        EXPECT_EQ(Access::totalIn(*scene.transformer), static_cast<int>(k + 1));
        // The exchange leaves the flags as they were.
        EXPECT_TRUE(scene.character.hand->fromBattery);
        // Shown by the first frame step after the first plug, and never hidden again.
        EXPECT_TRUE(scene.spark1->activeSelf());
        EXPECT_TRUE(scene.spark2->activeSelf());
    }

    scene.plugSpare();
    // The fifth cable is refused: it remains in the hand and under the character, its lighting is
    // not started and the total stays at 4.
    EXPECT_EQ(scene.character.hand->ropEnd.get(), &scene.spares[4]->transform());
    EXPECT_EQ(scene.spares[4]->transform().parent(), &scene.character.object->transform());
    EXPECT_FALSE(scene.spares[4]->ropLighting->start);
    EXPECT_EQ(Access::totalIn(*scene.transformer), 4);
}

TEST(TransformerTest, HandsOutOutputsInOrderOnePerVisitAndNeverTakesThemBack) {
    TransformerScene scene(1, 3, 3);
    // A single input is enough to release all three outputs.
    scene.plugSpare();
    WireHandle& hand = *scene.character.hand;
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(testing::Message() << "output " << i);
        scene.visitTransformer();
        engine::SceneObject* end = Access::end(*scene.transformer, i);
        engine::SceneObject* cable = Access::cable(*scene.transformer, i);
        ASSERT_EQ(hand.ropEnd.get(), &end->transform());
        EXPECT_FALSE(hand.fromBattery);
        // calcLength is set and fromBattery cleared, which is the state a house or pump accepts as
        // a transformer cable.
        EXPECT_TRUE(hand.calcLength);
        EXPECT_EQ(hand.rope.get(), cable->component<engine::Rope>());
        EXPECT_TRUE(cable->activeSelf());
        EXPECT_EQ(end->transform().parent(), &scene.character.object->transform());
        EXPECT_EQ(end->component<RopEnd>()->target.get(), scene.character.handPoint);

        // Carrying an output cable in does nothing.
        scene.visitTransformer();
        // The hand still holds the same end and the total has not moved, so the extra visit
        // neither took the cable back nor gave out another.
        EXPECT_EQ(hand.ropEnd.get(), &end->transform());
        EXPECT_EQ(Access::totalOut(*scene.transformer), static_cast<int>(i + 1));
        // Frees the hand as a socket would; otherwise the next round would arrive carrying a cable
        // and receive nothing.
        scene.dropCarried();
    }
    // The hand is empty, but all three outputs are gone, so this visit must leave it empty.
    scene.visitTransformer();
    EXPECT_FALSE(hand.ropEnd);
    EXPECT_EQ(Access::totalOut(*scene.transformer), 3);
}

TEST(TransformerTest, FewerAnchorsThanOutputsMakesOnlyAsManyAndSaysSo) {
    // Created before the scene, because the message about missing anchors is expected by the time
    // the constructor returns.
    engine::LogCapture log;
    TransformerScene scene(1, 3, 2);
    EXPECT_EQ(Access::outputs(*scene.transformer), 2u);
    EXPECT_EQ(log.count("Transformer: 2 output anchors for 3 outputs"), 1u);
    scene.plugSpare();
    // One visit more than there are outputs: the third finds nothing to give, and the total stays
    // at 2.
    for (int i = 0; i < 3; ++i) {
        scene.visitTransformer();
        scene.dropCarried();
    }
    EXPECT_EQ(Access::totalOut(*scene.transformer), 2);
}

}  // namespace
