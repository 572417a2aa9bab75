/*
 * Checks what a house socket and a pump socket do when the character arrives with an empty hand, a
 * battery cable or a transformer cable, and how light dots travel along their waypoints. The
 * socket tests build a SocketScene, fill the hand with give and bring the character to a socket;
 * the plug then shows in the hand, the cable end, the voltage, the rope manager and the lamps.
 * Timed tests slow game time down and add up 1/60 s frames themselves, so a light driven by game
 * time would miss the table. The dot tests use DotScene, where day and night come from a real
 * clock component.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <vector>

#include "GameRig.h"
#include "GridScene.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"
#include "engine/rope/Rope.h"
#include "game/flow/UiManager.h"
#include "game/grid/Holder.h"
#include "game/grid/HolderPump.h"
#include "game/grid/LightTravel.h"
#include "game/grid/RopLighting.h"
#include "game/station/UnlockManager.h"

namespace {

using engine::Vector3;
using gridtest::Character;

// The kind decides which flag give sets on the hand: BatteryCable sets fromBattery,
// TransformerCable sets calcLength. The sockets are expected to take just the latter.
enum class Hand { Empty, BatteryCable, TransformerCable };

// A house (lamps on a shared lamp material), a pump, the character, the rope manager with
// its burst, the station manager (voltage 3), the UI manager and, if asked, the clock.
struct SocketScene {
    // Declared first, so it is destroyed after the other members, which point at objects made in
    // its scene.
    testsupport::GameRig rig;
    Character character;
    RopManager* ropes = nullptr;
    UnlockManager* station = nullptr;
    UiManager* ui = nullptr;
    gridtest::HouseParts house;
    gridtest::PumpParts pump;
    // Handed to the house as its lamp material and kept here so that a test can read the emission
    // keyword without searching for a lamp.
    std::shared_ptr<engine::Material> lamp = engine::Material::create();
    // Both stay null until give is called with a cable, and a later call replaces them with the
    // new end and cable. A test that needs the earlier ones must copy them first.
    RopEnd* end = nullptr;
    engine::SceneObject* cable = nullptr;
    const Vector3 houseAt{10.0f, 1.0f, 0.0f};
    const Vector3 pumpAt{-10.0f, 1.0f, 0.0f};

    // A negative clockHour makes no clock at all, which the house treats as night. The two closed
    // flags place a socket that already counts as plugged when the scene loads.
    explicit SocketScene(float clockHour = -1.0f, bool houseClosed = false,
                         bool pumpClosed = false) {
        rig.load([&](engine::Scene& s) {
            ui = &s.createObject("UiManager").addComponent<UiManager>();
            station = &s.createObject("Station").addComponent<UnlockManager>();
            station->VoltageValue = 3;
            if (clockHour >= 0.0f) {
                gridtest::makeClock(s, clockHour);
            }
            // The last list holds cable lengths: after one plugged cable the house test expects
            // 20, its second entry, as the current length.
            ropes =
                &gridtest::makeRopManager(s, gridtest::makeCableTemplate(s), {1, 2}, {15, 20, 25});
            ropes->partPlugIn = &gridtest::makeBurst(s);
            character = gridtest::makeCharacter(s, {0.0f, 1.0f, 40.0f});
            house = gridtest::makeHouse(s, houseAt, lamp);
            // isOpen means that the socket is still free, hence the negation. It is set during
            // loading, before the settling frames run.
            house.holder->isOpen = !houseClosed;
            pump = gridtest::makePump(s, pumpAt);
            pump.pump->isOpen = !pumpClosed;
            for (engine::SceneObject* light : pump.lights) {
                // A pump placed plugged keeps its lights as placed; here they start hidden.
                light->setActive(!pumpClosed);
            }
        });
        // Lets the scene run before a test acts, so a pump placed closed already has its first
        // light on when the test starts.
        gridtest::settle(rig);
    }

    // Puts a cable of the given kind in the character's hand.
    void give(Hand kind) {
        // Returns before touching anything, so the hand, end and cable keep what they had.
        if (kind == Hand::Empty) {
            return;
        }
        engine::SceneObject& anchor = rig.scene().createObject("Anchor");
        // The end is a child of the character and starts at its position, which is what being
        // carried means here; the battery cable test checks this same parent link.
        end = &gridtest::makeEnd(rig.scene(), &character.object->transform(),
                                 character.object->transform().position());
        cable = ropes->makeCable(anchor.transform(), *end);
        cable->setActive(true);
        // The hand is filled in directly instead of through a pick-up. All four fields must agree
        // with the kind, because the tests read them back after the plug.
        character.hand->ropEnd = &end->transform();
        character.hand->fromBattery = kind == Hand::BatteryCable;
        character.hand->calcLength = kind == Hand::TransformerCable;
        character.hand->rope = cable->component<engine::Rope>();
    }

    // Counts particle system components found from the socket object down. A test thus sees that a
    // burst was put there, whether or not it is still playing.
    size_t bursts(engine::SceneObject& socket) const {
        std::vector<engine::ParticleSystem*> found;
        socket.componentsInChildren(found, true);
        return found.size();
    }
};

// A refusal must leave no trace on either socket: both stay open, the voltage stays 3, no house is
// counted and nothing lights up.
TEST(SocketTest, RefusesBatteryCablesAndEmptyHands) {
    // Each kind gets a fresh scene, so a change made with the first cannot hide in the second.
    for (Hand kind : {Hand::Empty, Hand::BatteryCable}) {
        SCOPED_TRACE(kind == Hand::Empty ? "empty hand" : "battery cable");
        SocketScene scene;
        scene.give(kind);
        // Both sockets are tried in one scene, so the checks below cover house and pump together.
        gridtest::visit(scene.rig, scene.character, scene.houseAt);
        gridtest::visit(scene.rig, scene.character, scene.pumpAt);
        EXPECT_TRUE(scene.house.holder->isOpen);
        EXPECT_TRUE(scene.pump.pump->isOpen);
        EXPECT_EQ(scene.station->VoltageValue, 3);
        EXPECT_EQ(scene.ropes->houseLighted, 0);
        EXPECT_FALSE(scene.house.cover->activeSelf());
        EXPECT_EQ(scene.house.mesh->sharedMaterial(1), scene.house.dark);
        EXPECT_FALSE(scene.pump.lights[0]->activeSelf());
        // With an empty hand there is no end to compare. For the battery cable, being refused also
        // means that it is still carried.
        if (kind == Hand::BatteryCable) {
            EXPECT_EQ(scene.character.hand->ropEnd, &scene.end->transform());
            EXPECT_TRUE(scene.end->transform().isChildOf(scene.character.object->transform()));
        }
    }
}

// Follows one plug through everything it changes, then offers a second cable to the same house to
// show that a closed socket ignores it.
TEST(SocketTest, HouseTakesATransformerCableOnce) {
    SocketScene scene;
    scene.give(Hand::TransformerCable);
    engine::SceneObject& socket = scene.house.holder->sceneObject();
    gridtest::visit(scene.rig, scene.character, scene.houseAt);

    // No lower bound: 3 - 5.
    EXPECT_EQ(scene.station->VoltageValue, -2);
    WireHandle& hand = *scene.character.hand;
    // The plug empties the whole hand, not just the end. A calcLength or rope left behind would
    // keep the length of a cable measured that is no longer carried.
    EXPECT_FALSE(hand.ropEnd);
    EXPECT_FALSE(hand.calcLength);
    EXPECT_FALSE(hand.rope);
    EXPECT_FALSE(hand.fromBattery);
    // The end now hangs under the socket's wire point instead of the character, so it stays when
    // the character leaves.
    EXPECT_TRUE(scene.end->transform().isChildOf(*scene.house.holder->wirePoint));
    EXPECT_TRUE(scene.end->ropLighting->start);
    EXPECT_FALSE(scene.house.holder->isOpen);
    EXPECT_TRUE(scene.house.cover->activeSelf());
    EXPECT_EQ(scene.ropes->houseLighted, 1);
    EXPECT_EQ(scene.ropes->ropLengthCurrent, 20);
    EXPECT_EQ(scene.bursts(socket), 1u);
    // Walls stay; windows lit (night: no clock means no day).
    EXPECT_EQ(scene.house.mesh->sharedMaterial(0), scene.house.wall);
    // Slots 1 and 3 are the windows and change from dark to lit, while slot 0 is the wall and
    // keeps its material.
    EXPECT_EQ(scene.house.mesh->sharedMaterial(1), scene.house.lit);
    EXPECT_EQ(scene.house.mesh->sharedMaterial(3), scene.house.lit);
    for (engine::SceneObject* glow : scene.house.glows) {
        EXPECT_TRUE(glow->activeSelf());
    }

    // A second transformer cable is not taken.
    scene.give(Hand::TransformerCable);
    // give has replaced scene.end, so the next check is about the second cable. The voltage stays
    // at -2 rather than falling to -7, and the count stays 1.
    gridtest::visit(scene.rig, scene.character, scene.houseAt);
    EXPECT_EQ(scene.character.hand->ropEnd, &scene.end->transform());
    EXPECT_EQ(scene.station->VoltageValue, -2);
    EXPECT_EQ(scene.ropes->houseLighted, 1);
}

// The voltage figure is stored: a drop at the bottom of the range stays there.
TEST(SocketTest, AVoltageDropAtTheBottomOfTheRangeStaysThere) {
    SocketScene scene;
    // The house takes 5, which from 2 above the minimum would land 3 below the range of int32_t.
    // The result must stop at the minimum, yet the plug itself still goes through.
    scene.station->VoltageValue = std::numeric_limits<int32_t>::min() + 2;
    scene.give(Hand::TransformerCable);
    gridtest::visit(scene.rig, scene.character, scene.houseAt);
    EXPECT_FALSE(scene.house.holder->isOpen);
    EXPECT_EQ(scene.station->VoltageValue, std::numeric_limits<int32_t>::min());
}

// A pump counts in houseLighted like a house but leaves the voltage at 3. Its three lights come on
// at the plug, 0.5 s later and 1 s later.
TEST(SocketTest, PumpTakesACableWithoutVoltageAndLightsOneByOneOnRealTime) {
    SocketScene scene;
    // At this scale 0.55 real seconds are about 0.14 game seconds, so a wait of 0.5 s on game time
    // would fail the third row of the table.
    engine::Time::setTimeScale(0.25f);  // real time drives the lights, not game time
    for (engine::SceneObject* light : scene.pump.lights) {
        EXPECT_FALSE(light->activeSelf());
    }
    scene.give(Hand::TransformerCable);
    // The body is placed directly and the frames are stepped here, so that the loop can stop on
    // the very frame of the plug and timing can start from it.
    scene.character.body->setPosition(scene.pumpAt);
    // Frames of 1/60 s real time until the enter call came.
    int frames = 0;
    // The limit ends the loop if no plug happens; the assertion after it then reports that instead
    // of letting the timing checks run.
    while (scene.pump.pump->isOpen && frames < 20) {
        scene.rig.step();
        ++frames;
    }
    ASSERT_FALSE(scene.pump.pump->isOpen);
    EXPECT_EQ(scene.station->VoltageValue, 3);
    EXPECT_EQ(scene.ropes->houseLighted, 1);
    EXPECT_TRUE(scene.end->transform().isChildOf(*scene.pump.pump->wirePoint));
    EXPECT_EQ(scene.bursts(scene.pump.pump->sceneObject()), 1u);

    struct At {
        double seconds;  // real seconds after the plug
        int lit;
    };
    double elapsed = 0.0;
    // The rows look 0.05 s before and after each expected switch, and the last one shows that the
    // count stays at 3. They must be in rising order, because elapsed carries on from row to row.
    for (At at : std::vector<At>{{0.0, 1}, {0.45, 1}, {0.55, 2}, {0.95, 2}, {1.05, 3}, {3.0, 3}}) {
        // The small margin absorbs rounding in the summed frame times, which could otherwise cost
        // one extra frame. The row at 0.0 runs no step, so it sees the state right after the plug.
        while (elapsed + 1e-9 < at.seconds) {
            scene.rig.step();
            elapsed += engine::HeadlessRunner::kFrame60;
        }
        int lit = 0;
        for (engine::SceneObject* light : scene.pump.lights) {
            lit += light->activeSelf() ? 1 : 0;
        }
        EXPECT_EQ(lit, at.lit) << at.seconds << " s";
        EXPECT_EQ(scene.pump.lights[0]->activeSelf(), true);
    }
}

// Sockets closed from the start differ: the pump runs its light sequence without a plug, while the
// house shows lit windows but does not blink.
TEST(SocketTest, ClosedPumpLightsFromTheStartAndClosedHouseDoesNotBlink) {
    SocketScene scene(22.0f, true, true);
    // Settled for three frames: the first light is on, the next ones follow every 0.5 s.
    EXPECT_TRUE(scene.pump.lights[0]->activeSelf());
    EXPECT_FALSE(scene.pump.lights[2]->activeSelf());
    // The third light needs two waits of 0.5 s, so 1.1 s is enough for it.
    scene.rig.runFor(1.1);
    EXPECT_TRUE(scene.pump.lights[2]->activeSelf());
    // Night: the closed house shows lit windows, but nothing started its lamps.
    EXPECT_EQ(scene.house.mesh->sharedMaterial(1), scene.house.lit);
    bool everOn = false;
    // 90 frames are 1.5 s, longer than the one second blink period, so a blinking lamp would be
    // caught on at least once. The flag keeps that even if the lamp is off again at the end.
    for (int i = 0; i < 90; ++i) {
        scene.rig.step();
        everOn = everOn || scene.lamp->isKeywordEnabled("_EMISSION");
    }
    EXPECT_FALSE(everOn);
}

TEST(SocketTest, LampsBlinkWithAOneSecondPeriodOnRealTime) {
    SocketScene scene;
    // At a tenth of the speed the whole table spans about 0.2 game seconds, so a blink on game
    // time would not switch even once.
    engine::Time::setTimeScale(0.1f);
    scene.give(Hand::TransformerCable);
    scene.character.body->setPosition(scene.houseAt);
    // Stops on the frame in which the house takes the cable, so that elapsed 0 is the moment the
    // lamps went on.
    while (scene.house.holder->isOpen) {
        scene.rig.step();
    }
    // Switched on by the plug itself, then off and on every 0.5 s of real time.
    struct At {
        double seconds;
        bool on;
    };
    double elapsed = 0.0;
    // The switches fall at 0.5, 1.0, 1.5 and 2.0 s. Being on before 0.5 s and again after 1.0 s
    // gives the period of one second.
    for (At at : std::vector<At>{{0.0, true},
                                 {0.45, true},
                                 {0.55, false},
                                 {0.95, false},
                                 {1.05, true},
                                 {1.55, false},
                                 {2.05, true}}) {
        while (elapsed + 1e-9 < at.seconds) {
            scene.rig.step();
            elapsed += engine::HeadlessRunner::kFrame60;
        }
        EXPECT_EQ(scene.lamp->isKeywordEnabled("_EMISSION"), at.on) << at.seconds << " s";
    }
}

// One combination of clock hour and game state with the look expected of a house that is already
// plugged.
struct LookCase {
    float hour;
    GameState state;
    bool dark;  // windows dark and glows hidden
};

TEST(SocketTest, PluggedHouseIsDarkOnlyByDayInPlay) {
    // Darkness needs both day and play. The second row takes away play, the third takes away day,
    // and the last has neither.
    const std::vector<LookCase> cases = {
        {12.0f, GameState::Play, true},
        {12.0f, GameState::BeforePlay, false},
        {22.0f, GameState::Play, false},
        {3.0f, GameState::Splash, false},
    };
    for (const LookCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.hour << " h, state " << static_cast<int>(c.state));
        SocketScene scene(c.hour, true);
        // The state is changed after loading, so the house must pick it up in the next frame step
        // rather than at the start.
        scene.ui->stGame = c.state;
        scene.rig.step();
        engine::Material* expected = c.dark ? scene.house.dark.get() : scene.house.lit.get();
        EXPECT_EQ(scene.house.mesh->sharedMaterial(1).get(), expected);
        EXPECT_EQ(scene.house.mesh->sharedMaterial(3).get(), expected);
        EXPECT_EQ(scene.house.mesh->sharedMaterial(0), scene.house.wall);
        for (engine::SceneObject* glow : scene.house.glows) {
            // Glows are the opposite of dark windows: hidden by day in play, shown otherwise.
            EXPECT_EQ(glow->activeSelf(), !c.dark);
        }
    }
}

// Light dots: a loop of three waypoints one unit apart, speed 30 units per second.
struct DotScene {
    testsupport::GameRig rig;
    LightTravel* dot = nullptr;
    TimeController* clock = nullptr;
    engine::SceneObject* glow = nullptr;

    // Passing 0 points gives a dot with nowhere to go. Otherwise the waypoints lie at x = 0, 1, 2
    // and so on, and the dot is expected to start on the first.
    DotScene(float hour, bool isPump, int points = 3) {
        rig.load([&](engine::Scene& s) {
            clock = &gridtest::makeClock(s, hour);
            engine::SceneObject& object = s.createObject("Dot");
            dot = &object.addComponent<LightTravel>();
            dot->isPump = isPump;
            dot->speed = 30.0f;
            for (int i = 0; i < points; ++i) {
                engine::SceneObject& point = s.createObject("Waypoint");
                point.transform().setPosition({static_cast<float>(i), 0.0f, 0.0f});
                dot->waypoints.emplace_back(&point.transform());
            }
            // The glow starts hidden, so seeing it active proves that the dot itself showed it.
            glow = &s.createObject("Glow", &object.transform());
            glow->setActive(false);
            dot->Glow = glow;
        });
    }
};

TEST(LightTravelTest, RunsTheLoopAndRestartsAtTheFirstWaypoint) {
    DotScene scene(12.0f, false);
    scene.rig.step();
    EXPECT_TRUE(scene.glow->activeSelf());
    // At waypoint 0 already: the aim moves on to 1.
    EXPECT_EQ(scene.dot->wayPointCount, 1);
    scene.rig.step();  // 0.5 of the way
    // 30 units per second for 1/60 s is 0.5 units, half of the one unit between waypoints.
    EXPECT_NEAR(scene.dot->transform().position().x, 0.5f, 1e-4f);
    scene.rig.steps(8);
    // Past the last waypoint: back at the first at once.
    scene.dot->transform().setPosition({2.0f, 0.0f, 0.0f});
    // With three waypoints the valid indexes are 0 to 2, so 3 stands for having passed the last
    // one. The dot must jump to the first instead of gliding back.
    scene.dot->wayPointCount = 3;
    scene.rig.step();
    EXPECT_EQ(scene.dot->transform().position(), Vector3::zero());
    EXPECT_EQ(scene.dot->wayPointCount, 0);
}

// The same sunset is crossed with both kinds of dot: the day dot hides its glow and freezes, the
// pump dot keeps both its glow and its motion.
TEST(LightTravelTest, DayDotsWaitByNightPumpDotsDoNot) {
    for (bool isPump : {false, true}) {
        SCOPED_TRACE(isPump ? "pump dot" : "day dot");
        // 17:59:00: the first frames cross sunset (16.7 game seconds each).
        DotScene scene(17.0f + 59.0f / 60.0f, isPump);
        scene.rig.step();
        const float x = scene.dot->transform().position().x;
        // The remaining game minute takes about four frames, so seven in all are past 18:00. The
        // assertion that follows makes sure it really is night.
        scene.rig.steps(6);
        ASSERT_FALSE(scene.clock->IsDay());
        EXPECT_EQ(scene.glow->activeSelf(), isPump);
        if (!isPump) {
            const Vector3 stopped = scene.dot->transform().position();
            scene.rig.steps(5);
            EXPECT_EQ(scene.dot->transform().position(), stopped);
        } else {
            EXPECT_NE(scene.dot->transform().position().x, x);
        }
    }
}

TEST(LightTravelTest, NoWaypointsStaysStillWithOneLogLine) {
    // Must exist before the scene, so that a message written while loading is captured too.
    engine::LogCapture log;
    DotScene scene(12.0f, true, 0);
    scene.rig.steps(5);
    EXPECT_EQ(scene.dot->transform().position(), Vector3::zero());
    // Five frames ran but one line is expected: the message must not repeat each frame.
    EXPECT_EQ(log.count("no waypoints"), 1u);
}

}  // namespace
