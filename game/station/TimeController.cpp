/*
 * Advances the game clock and derives the sun's angle, the lights, the sky and fog and the
 * day-only panel from it. The order within a frame matters: the clock moves first, RotateSun then
 * turns the sun light, and UpdateLightSettings reads that light's direction to balance sun, moon
 * and ambient light. Other components read the clock through Instance, which is set at start along
 * with the sunrise and sunset times.
 */
#include "game/station/TimeController.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/MathUtil.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/ShaderNames.h"
#include "game/flow/UiManager.h"
#include "game/station/UnlockManager.h"

namespace {

using std::chrono::hours;

// The second sun fades in from 8:00 to 14:00 (both included).
constexpr TimeController::TimeSpan kSun2From = hours(8);
constexpr TimeController::TimeSpan kSun2To = hours(14);
// Below this the fading second sun is switched off exactly.
constexpr float kSun2Off = 0.001f;
// The day sky follows the sun from 8:00; the night sky goes back to morning between 3 and 5.
constexpr TimeController::TimeSpan kDaySkyFrom = hours(8);
constexpr TimeController::TimeSpan kNightSkyAfter = hours(3);
constexpr TimeController::TimeSpan kNightSkyBefore = hours(5);
constexpr float kHalfTurn = 180.0f;

// Gives fractional minutes, so the ratios built from them are not cut to whole numbers.
double minutes(TimeController::TimeSpan span) {
    return std::chrono::duration<double, std::ratio<60>>(span).count();
}

int skyTopId() {
    static const int id = engine::ShaderNames::id("_Top");
    return id;
}
int skyBottomId() {
    static const int id = engine::ShaderNames::id("_Bottom");
    return id;
}

}  // namespace

void TimeController::onCreate() {
    // Sets the sky alone; the fog keeps its colour until RotateSun first calls SetSkyAndFog.
    SetSky(colorStart);
}

void TimeController::onStart() {
    Instance = this;
    // The clock carries a date and simply runs on past midnight; TimeOfDay strips the date off
    // again.
    currentTime = calendarDate + HoursToSpan(startHour);
    sunriseTime = HoursToSpan(sunriseHour);
    sunsetTime = HoursToSpan(sunsetHour);
}

void TimeController::onFrame() {
    UpdateTimeOfDay();
    RotateSun();
    PrograssBarSet();
    UpdateLightSettings();
    // Read after the sun step: by night EnablePlayer has just reset the tempo, so taps never
    // speed up the night. The new speed applies from the next frame.
    const UiManager* ui = UiManager::Instance.get();
    timeMultiplier = (ui != nullptr && ui->BPM > kTappedTempo) ? kTappedSpeed : kSpeed;
}

void TimeController::UpdateTimeOfDay() {
    const float seconds = engine::Time::delta() * timeMultiplier;
    // The multiplier is game seconds per real second: at 60, say, a frame of 0.02 seconds adds
    // 1200 milliseconds.
    currentTime += TimeSpan(std::llround(static_cast<double>(seconds) * 1000.0));
}

TimeController::TimeSpan TimeController::CalculateTimeDifference(TimeSpan fromTime,
                                                                 TimeSpan toTime) {
    TimeSpan difference = toTime - fromTime;
    // A span across midnight comes out negative: 18:00 to 6:00 is -12 hours, and adding a day
    // gives 12. One correction is enough for two times of day.
    if (difference < TimeSpan::zero()) {
        difference += hours(24);
    }
    return difference;
}

TimeController::TimeSpan TimeController::TimeOfDay() const {
    return currentTime - std::chrono::floor<std::chrono::days>(currentTime);
}

int32_t TimeController::Hour() const {
    return static_cast<int32_t>(std::chrono::floor<hours>(TimeOfDay()).count());
}

bool TimeController::IsDay() const {
    return IsDay(TimeOfDay());
}

bool TimeController::IsDay(TimeSpan timeOfDay) const {
    // Both ends are excluded, so the exact moments of sunrise and sunset count as night.
    return sunriseTime < timeOfDay && timeOfDay < sunsetTime;
}

TimeController::TimeSpan TimeController::HoursToSpan(double hoursOfDay) {
    return TimeSpan(std::llround(hoursOfDay * 3600000.0));
}

double TimeController::Fraction(TimeSpan from, TimeSpan to, TimeSpan t) {
    const double whole = minutes(CalculateTimeDifference(from, to));
    // Equal ends leave no span to divide by. Otherwise, with sunrise at 6:00 and sunset at 18:00,
    // 9:00 gives 3 / 12 = 0.25.
    if (whole <= 0.0) {
        return 0.0;
    }
    const double share = minutes(CalculateTimeDifference(from, t)) / whole;
    return share < 0.0 ? 0.0 : (share > 1.0 ? 1.0 : share);
}

void TimeController::RotateSun() {
    const TimeSpan t = TimeOfDay();
    UnlockManager* station = UnlockManager::Instance.get();
    float angle = 0.0f;
    if (IsDay(t)) {
        if (engine::Light* sun2 = sunLight2.get()) {
            const float i = sun2->intensity;
            const float k = engine::clamp(engine::Time::delta(), 0.0f, 1.0f);
            if (t >= kSun2From && t <= kSun2To) {
                sun2->intensity = i + (maxSun2LihtIntensity - i) * k;
            } else {
                sun2->intensity = i > kSun2Off ? i - i * k : 0.0f;
            }
        }
        if (station != nullptr) {
            // Called on each day frame, as EnablePlayer is on each night frame, not just at the
            // change, so both have to tolerate being repeated.
            station->DisablePlayer();
        }
        const float f = static_cast<float>(Fraction(sunriseTime, sunsetTime, t));
        angle = f * kHalfTurn;
        if (t >= kDaySkyFrom && t < sunsetTime) {
            // The blend uses the share of the whole day, so it does not begin at colorStart: with
            // a day from 6:00 to 18:00 it enters at 2 / 12 at 8:00.
            SetSkyAndFog(colorStart + (colorEnd - colorStart) * f);
        }
    } else {
        if (station != nullptr) {
            station->EnablePlayer();
        }
        const float f = static_cast<float>(Fraction(sunsetTime, sunriseTime, t));
        // Night takes the second half of the circle, so the angle continues from 180 at sunset
        // without a jump; midway through the night it is 270.
        angle = kHalfTurn + f * kHalfTurn;
        if (t > kNightSkyAfter && t < kNightSkyBefore) {
            SetSkyAndFog(colorStart);
        }
    }
    if (engine::Light* sun = sunLight.get()) {
        sun->transform().setRotation(engine::Quaternion::euler(angle, angle, angle));
    }
    SunRotateTime = angle;
}

void TimeController::PrograssBarSet() {
    engine::SceneObject* bar = prograssBarBG.get();
    engine::SceneObject* button = UpgradeBtn.get();
    const TimeSpan t = TimeOfDay();
    if (!IsDay(t)) {
        // Testing the state first avoids switching an object that is already hidden on each night
        // frame.
        if (bar != nullptr && bar->activeInHierarchy()) {
            bar->setActive(false);
        }
        if (button != nullptr && button->activeInHierarchy()) {
            button->setActive(false);
        }
        return;
    }
    if (bar != nullptr && !bar->activeInHierarchy()) {
        bar->setActive(true);
    }
    if (button != nullptr && !button->activeInHierarchy()) {
        button->setActive(true);
    }
    if (engine::Image* fill = prograssBar.get()) {
        const double done = minutes(CalculateTimeDifference(sunriseTime, t));
        const double whole = minutes(CalculateTimeDifference(sunriseTime, sunsetTime));
        // Being past the day test means sunrise lies before sunset, so whole is above 0.
        fill->setFillAmount(static_cast<float>(done / whole));
    }
}

void TimeController::UpdateLightSettings() {
    engine::Light* sun = sunLight.get();
    if (sun == nullptr) {
        return;
    }
    // The dot product is 1 when the light points straight down, 0 when it is level and negative
    // when it points up. The curve turns that into the daylight share c.
    const float x = engine::Vector3::dot(sun->transform().forward(), engine::Vector3::down());
    const float c = engine::clamp(lightChangeCurve.evaluate(x), 0.0f, 1.0f);
    sun->intensity = maxSunLihtIntensity * c;
    if (engine::Light* moon = moonLight.get()) {
        // The moon takes the share the sun leaves: at c = 0.25 the sun has a quarter of its
        // maximum and the moon three quarters.
        moon->intensity = maxMoonLightIntensity * (1.0f - c);
    }
    engine::RenderSettings::ambientLight =
        nightAmbientLight + (dayAmbientLight - nightAmbientLight) * c;
}

void TimeController::SetSkyAndFog(engine::Color color) {
    SetSky(color);
    engine::RenderSettings::fogColor = color;
}

void TimeController::SetSky(engine::Color color) {
    const std::shared_ptr<engine::Material>& sky = engine::RenderSettings::skybox();
    // Both ends of the sky gradient get the same colour, so the sky is a single tone that
    // SetSkyAndFog can match with the fog.
    sky->setColor(skyTopId(), color);
    sky->setColor(skyBottomId(), color);
}
