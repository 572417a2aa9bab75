/*
 * Checks the station clock together with what follows it: three lights, sky and fog colours, the
 * day bar, the character's night appearance, the tilting panel and the sun disc. The fixture
 * builds a station plus a clock and runs one frame in which time stands still. The clock then sets
 * its own speed, so a default step of 1/60 s moves time by 16.667 game seconds, or twice that
 * after tapping by day. Stored progress and slotCount must be set before load, because the build
 * and its first frame use them.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <ostream>

#include "CountingAllocator.h"
#include "GameRig.h"
#include "StationScene.h"
#include "engine/math/Color.h"
#include "engine/math/Curve.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Image.h"
#include "game/station/RotatePanel.h"
#include "game/station/SunMovement.h"
#include "game/station/TimeController.h"

using engine::Color;
using stationtest::StationScene;
using std::chrono::milliseconds;

namespace {

// Red rises, blue falls and green stays at 0.4 between the two skies, so a blend in the wrong
// direction or with swapped channels gives a different colour.
constexpr Color kMorningSky{0.2f, 0.4f, 0.6f, 1.0f};
constexpr Color kEveningSky{1.0f, 0.4f, 0.0f, 1.0f};
// The three maxima differ, so a light driven by another light's maximum fails the intensity
// checks.
constexpr float kMaxSun = 2.0f;
constexpr float kMaxSun2 = 0.5f;
constexpr float kMaxMoon = 0.8f;
constexpr float kDegToRad = 0.017453292f;

void expectColorNear(Color actual, Color expected, float tolerance) {
    EXPECT_NEAR(actual.r, expected.r, tolerance);
    EXPECT_NEAR(actual.g, expected.g, tolerance);
    EXPECT_NEAR(actual.b, expected.b, tolerance);
    EXPECT_NEAR(actual.a, expected.a, tolerance);
}

// Sunrise 6:00 and sunset 18:00. The configured speed of 0 holds the clock on its first frame,
// so that frame shows exactly startHour.
class TimeControllerTest : public ::testing::Test {
  protected:
    // May be called several times in one test: the lambda replaces the fixture's pointers with
    // those of the new scene, so pointers copied from an earlier load must not be used afterwards.
    void load(float startHour) {
        rig.load([this, startHour](engine::Scene& s) {
            station.build(s, slotCount);
            engine::SceneObject& clockObject = s.createObject("clock");
            clock = &clockObject.addComponent<TimeController>();
            clock->timeMultiplier = 0.0f;
            clock->startHour = startHour;
            clock->sunriseHour = 6.0f;
            clock->sunsetHour = 18.0f;
            clock->colorStart = kMorningSky;
            clock->colorEnd = kEveningSky;
            // White by day and black by night make the ambient colour a plain grey whose level
            // equals the day share, which the hour test compares directly.
            clock->dayAmbientLight = Color::white();
            clock->nightAmbientLight = Color::black();
            // The line from (-1, 0) to (1, 1) maps the sun's downward component d to (d + 1) / 2:
            // straight down gives 1, level gives 0.5, straight up gives 0.
            clock->lightChangeCurve = engine::Curve::linear(-1.0f, 0.0f, 1.0f, 1.0f);
            clock->maxSunLihtIntensity = kMaxSun;
            clock->maxSun2LihtIntensity = kMaxSun2;
            clock->maxMoonLightIntensity = kMaxMoon;
            sun = &s.createObject("sun").addComponent<engine::Light>();
            sun2 = &s.createObject("sun2").addComponent<engine::Light>();
            // Starts dark so that the fade-in can be measured from zero after a single frame.
            sun2->intensity = 0.0f;
            moon = &s.createObject("moon").addComponent<engine::Light>();
            clock->sunLight = sun;
            clock->sunLight2 = sun2;
            clock->moonLight = moon;
            bar = &s.createObject("bar").addComponent<engine::Image>();
            barBG = &s.createObject("barBG");
            upgradeBtn = &s.createObject("upgradeBtn");
            clock->prograssBar = bar;
            clock->prograssBarBG = barBG;
            clock->UpgradeBtn = upgradeBtn;
            panel = &s.createObject("panel");
            // The pitch of 30 is what the clock may change; the heading of 45 is there to prove
            // that it survives the tilt.
            panel->transform().setLocalRotation(engine::Quaternion::euler(30.0f, 45.0f, 0.0f));
            s.createObject("panelTilt").addComponent<RotatePanel>().RotatingObj = panel;
            disc = &s.createObject("disc");
            disc->transform().setLocalPosition(discStart);
            s.createObject("discMover").addComponent<SunMovement>().Sun = disc;
        });
        // This frame runs at speed 0 but leaves timeMultiplier at 1000 or 2000, so the next step
        // does move the time.
        rig.step();
    }
    milliseconds timeOfDay() const { return clock->TimeOfDay(); }

    testsupport::GameRig rig;
    StationScene station;
    TimeController* clock = nullptr;
    engine::Light* sun = nullptr;
    engine::Light* sun2 = nullptr;
    engine::Light* moon = nullptr;
    engine::Image* bar = nullptr;
    engine::SceneObject* barBG = nullptr;
    engine::SceneObject* upgradeBtn = nullptr;
    engine::SceneObject* panel = nullptr;
    engine::SceneObject* disc = nullptr;
    engine::Vector3 discStart{0.0f, 0.0f, 2.0f};
    // Read by load, so a test that wants panels sets it first; the clock tests leave the station
    // without slots.
    int slotCount = 0;
};

// What the clock does to the colours at a given hour: leave them alone, set the morning colour, or
// blend from morning to evening by the share of the day passed.
enum class Sky { Unchanged, Morning, DayBlend };

// The angle runs from 0 to 180 between sunrise and sunset and from 180 to 360 through the night.
// At 21:00, 3 of the 12 night hours have passed, giving 180 + 45 = 225.
struct HourCase {
    float hour;
    bool day;
    float angle;
    Sky sky;
};
// GoogleTest finds this by argument-dependent lookup and prints the hour in failure messages
// instead of raw bytes.
void PrintTo(const HourCase& c, std::ostream* os) {
    *os << c.hour << ":00";
}

class ClockHourTest : public TimeControllerTest, public ::testing::WithParamInterface<HourCase> {};

TEST_P(ClockHourTest, DayTestAngleLightsAndSkyAtTheHour) {
    const HourCase& c = GetParam();
    load(c.hour);
    EXPECT_EQ(clock->IsDay(), c.day);
    EXPECT_NEAR(clock->SunRotateTime, c.angle, 1e-3f);

    // The sun's forward points down by sin a, and the light shares follow it on the curve.
    const float down = std::sin(c.angle * kDegToRad);
    EXPECT_NEAR(sun->transform().forward().y, -down, 1e-4f);
    // At noon the sine is 1 and the share 1; at 9:00 it is 0.707 and the share 0.854; at midnight
    // it is -1 and the share 0. The moon gets the remainder.
    const float share = (down + 1.0f) * 0.5f;
    EXPECT_NEAR(sun->intensity, kMaxSun * share, 1e-4f);
    EXPECT_NEAR(moon->intensity, kMaxMoon * (1.0f - share), 1e-4f);
    expectColorNear(engine::RenderSettings::ambientLight, Color{share, share, share, 1.0f}, 1e-4f);

    // Character hidden by day, shown and followed by night.
    EXPECT_EQ(station.player->activeSelf(), !c.day);
    EXPECT_EQ(station.playerCam->priority(), c.day ? 0 : 12);
    EXPECT_EQ(station.ui->isIdle, !c.day);
    EXPECT_EQ(barBG->activeSelf(), c.day);
    EXPECT_EQ(upgradeBtn->activeSelf(), c.day);
    // The fill is compared by day alone, since outside those hours the formula leaves the range 0
    // to 1: 21:00 would give 1.25.
    if (c.day) {
        EXPECT_NEAR(bar->fillAmount(), (c.hour - 6.0f) / 12.0f, 1e-6f);
    }

    // The fog is only tinted at the named hours; the sky started at the morning colour.
    const float f = (c.hour - 6.0f) / 12.0f;
    // At 9:00 f is 0.25, so red becomes 0.2 + 0.8 x 0.25 = 0.4 and blue 0.6 - 0.6 x 0.25 = 0.45.
    const Color blend = kMorningSky + (kEveningSky - kMorningSky) * f;
    const Color fogExpected = c.sky == Sky::Unchanged ? engine::RenderSettings::kDefaultFogColor
                              : c.sky == Sky::Morning ? kMorningSky
                                                      : blend;
    expectColorNear(engine::RenderSettings::fogColor, fogExpected, 1e-5f);
    // Unchanged and Morning expect the same sky, because it already starts at the morning colour;
    // the fog check is what tells the two apart.
    const Color skyExpected = c.sky == Sky::DayBlend ? blend : kMorningSky;
    expectColorNear(engine::RenderSettings::skybox()->getColor("_Top"), skyExpected, 1e-5f);
    expectColorNear(engine::RenderSettings::skybox()->getColor("_Bottom"), skyExpected, 1e-5f);
}

// Both limits, 6:00 and 18:00, count as night, so 6:00 has the full 360 degrees rather than 0. At
// 7:00 it is day but the colours are still untouched.
INSTANTIATE_TEST_SUITE_P(Hours, ClockHourTest,
                         ::testing::Values(HourCase{6.0f, false, 360.0f, Sky::Unchanged},
                                           HourCase{7.0f, true, 15.0f, Sky::Unchanged},
                                           HourCase{9.0f, true, 45.0f, Sky::DayBlend},
                                           HourCase{12.0f, true, 90.0f, Sky::DayBlend},
                                           HourCase{18.0f, false, 180.0f, Sky::Unchanged},
                                           HourCase{21.0f, false, 225.0f, Sky::Unchanged},
                                           HourCase{0.0f, false, 270.0f, Sky::Unchanged},
                                           HourCase{3.0f, false, 315.0f, Sky::Unchanged},
                                           HourCase{4.0f, false, 330.0f, Sky::Morning}));

TEST_F(TimeControllerTest, DayStartsStrictlyAfterSunriseAndSkyJumpsAt8) {
    load(6.0f);
    EXPECT_FALSE(clock->IsDay());
    rig.step();  // +16.667 game seconds at 1000x
    EXPECT_EQ(timeOfDay(), std::chrono::hours(6) + milliseconds(16667));
    EXPECT_TRUE(clock->IsDay());
    EXPECT_FALSE(station.player->activeSelf());

    load(7.99f);  // 7:59:24
    expectColorNear(engine::RenderSettings::fogColor, engine::RenderSettings::kDefaultFogColor,
                    0.0f);
    rig.steps(3);  // past 8:00: straight to the blend of the day share reached
    // Three frames add 50 s to 7:59:24, reaching 8:00:14. The share is then about 0.16700, within
    // 0.001 of the sixth expected at 8:00 sharp.
    const float f = static_cast<float>(timeOfDay().count()) / 3600000.0f;
    EXPECT_GT(f, 8.0f);
    const Color sixth = kMorningSky + (kEveningSky - kMorningSky) * ((f - 6.0f) / 12.0f);
    expectColorNear(engine::RenderSettings::fogColor, sixth, 1e-5f);
    EXPECT_NEAR((f - 6.0f) / 12.0f, 1.0f / 6.0f, 1e-3f);
}

// The tempo a frame ends with sets the speed of the frame after it.
TEST_F(TimeControllerTest, TappingDoublesTheNextDayFrameButNeverTheNight) {
    load(12.0f);
    station.ui->BPM = 105.0f;
    rig.step();
    EXPECT_EQ(timeOfDay(), std::chrono::hours(12) + milliseconds(16667));
    // The doubled speed is stored after this frame has already moved by 16.667 s, so it shows in
    // the next step, even though the tempo has dropped again by then.
    EXPECT_EQ(clock->timeMultiplier, 2000.0f);
    station.ui->BPM = 25.0f;
    rig.step();
    EXPECT_EQ(timeOfDay(), std::chrono::hours(12) + milliseconds(16667 + 33333));
    EXPECT_EQ(clock->timeMultiplier, 1000.0f);

    load(0.0f);
    // By night the tempo is cleared within the same frame, so both midnight frames move at the
    // normal 1000x.
    station.ui->BPM = 105.0f;
    rig.step();
    EXPECT_EQ(station.ui->BPM, 0.0f);  // EnablePlayer reset it before the clock read it
    EXPECT_EQ(clock->timeMultiplier, 1000.0f);
    rig.step();
    EXPECT_EQ(timeOfDay(), milliseconds(16667 + 16667));
}

TEST_F(TimeControllerTest, SecondSunFadesInByDayAndOutToExactlyZero) {
    load(9.0f);  // its first frame moved a sixtieth of the way up
    // One frame closes 1/60 of the gap to the maximum: 0.5 / 60 is about 0.00833.
    EXPECT_NEAR(sun2->intensity, kMaxSun2 / 60.0f, 1e-6f);

    load(15.0f);
    sun2->intensity = 0.002f;
    rig.steps(42);  // 0.002 x (59/60)^42 has just dropped below 0.001
    EXPECT_GT(sun2->intensity, 0.0f);
    EXPECT_LT(sun2->intensity, 0.001f);
    // The fade alone would approach zero without reaching it. A frame that finds the intensity
    // below 0.001 sets it to exactly 0.
    rig.step();
    EXPECT_EQ(sun2->intensity, 0.0f);
}

TEST_F(TimeControllerTest, PanelsTiltAfterTheSunOnlyByDay) {
    load(2.0f);
    const engine::Quaternion start = panel->transform().localRotation();
    rig.steps(30);
    EXPECT_EQ(panel->transform().localRotation(), start);

    load(12.0f);
    const engine::Quaternion before = panel->transform().localRotation();
    // Five real seconds are 5000 game seconds, about 1.39 hours, which turns the sun from 90 to
    // about 110.8 degrees and puts the target pitch near 20.8.
    rig.steps(300);
    const engine::Vector3 angles = panel->transform().localEulerAngles();
    const engine::Quaternion target =
        engine::Quaternion::euler(clock->SunRotateTime - 90.0f, 45.0f, 0.0f);
    EXPECT_LT(engine::Quaternion::angle(panel->transform().localRotation(), target),
              engine::Quaternion::angle(before, target));
    // It trails the moving sun by some 4 degrees at this rate.
    EXPECT_LT(engine::Quaternion::angle(panel->transform().localRotation(), target), 6.0f);
    EXPECT_NEAR(angles.y, 45.0f, 1e-2f);  // the heading is kept
}

TEST_F(TimeControllerTest, SunDiscClimbsByMorningRestsAtNoonAndHidesAtSunset) {
    load(11.99f);  // 11:59:24, one real second of climb per unit
    const engine::Vector3 climbed = disc->transform().localPosition();
    EXPECT_NEAR(engine::Vector3::distance(climbed, discStart), 1.0f / 60.0f, 1e-6f);
    EXPECT_LT(climbed.x, 0.0f);
    EXPECT_GT(climbed.y, 0.0f);
    EXPECT_EQ(climbed.z, discStart.z);
    // Adds 50 s to 11:59:24 and so lands just after 12:00. The ten steps below take under three
    // game minutes and stay inside the noon hour.
    rig.steps(3);  // into the noon hour
    const engine::Vector3 resting = disc->transform().localPosition();
    rig.steps(10);
    EXPECT_EQ(disc->transform().localPosition(), resting);

    load(17.99f);
    EXPECT_TRUE(disc->activeSelf());
    EXPECT_LT(disc->transform().localPosition().x, 0.0f);  // sinking towards its evening place
    rig.steps(3);                                          // past 18:00
    EXPECT_FALSE(disc->activeSelf());
    EXPECT_EQ(disc->transform().localPosition(), engine::Vector3::zero());
}

// The counters' texts and keys, the merge motion, the clock, the sun disc and the panel all
// run every frame; once warm none of it may reach the heap.
TEST_F(TimeControllerTest, AStationFrameAllocatesNothingOnceWarm) {
    // Both slots are stored at the lowest level so that the first frame offers them as a pair to
    // merge.
    StationScene::storeUnlocked(0, 0);
    StationScene::storeUnlocked(1, 0);
    slotCount = 2;
    load(17.9f);  // the frames below cross sunset
    rig.steps(10);
    // Started before the count is taken, so the measurement covers the frames of the slide and its
    // finish, not the call that begins it.
    station.manager->MergePanels();
    const uint64_t before = testsupport::heapAllocations();
    // Ten warm-up frames bring 17:54 to about 17:56:47; sixty more add 1000 s and end near 18:13,
    // so the switch from day to night is measured too.
    for (int frame = 0; frame < 60; ++frame) {
        station.manager->MoneyValue += 100;  // counter texts change every frame
        // Alternates between a very short and a very long text, so that changes of length are
        // covered. The last frame, 59, is odd and leaves the long one showing.
        station.manager->VoltageValue = frame % 2 == 0 ? 5 : -1234567890;
        rig.step();
    }
    EXPECT_EQ(testsupport::heapAllocations() - before, 0u);
    EXPECT_FALSE(station.manager->isMerge);
    EXPECT_FALSE(clock->IsDay());
    EXPECT_EQ(station.voltage->text(), "-1234567890伏/秒");
}

}  // namespace
