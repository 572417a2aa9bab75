#pragma once

#include <chrono>
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Color.h"
#include "engine/math/Curve.h"
#include "engine/render/Light.h"
#include "engine/ui/Image.h"

// The day and night clock (one instance). Game time runs at 1000 times real time, 2000 while
// the player taps by day; it is day exactly while the time of day lies strictly between
// sunrise and sunset. By day the character is hidden and the day bar and the upgrade button
// show; by night the character is shown. The clock also turns the sun, fades the second sun
// in around midday, blends sun, moon and ambient light along a curve and tints sky and fog.
// Nothing of it is saved: every launch starts at startHour.
class TimeController : public engine::Component {
  public:
    // The clock counts whole milliseconds: a frame advances it by some 16.7 game seconds, so
    // finer steps would show nowhere, and whole units keep comparisons exact.
    using TimeSpan = std::chrono::milliseconds;
    using DateTime = std::chrono::local_time<TimeSpan>;

    static constexpr float kSpeed = 1000.0f;
    static constexpr float kTappedSpeed = 2000.0f;
    // Tap tempo above which the clock runs at kTappedSpeed.
    static constexpr float kTappedTempo = 100.0f;

    static inline engine::Ref<TimeController> Instance;
    // The calendar day the clock starts on. Only the time of day matters to the game; the app
    // sets the device's date here at start-up, so that the clock itself never reads the wall
    // clock and tests need not.
    static inline std::chrono::local_days calendarDate{std::chrono::year{2024} /
                                                       std::chrono::January / 1};

    // Game seconds per real second; the configured value drives the first frame only.
    float timeMultiplier = kSpeed;
    float startHour = 0.0f;
    // Scene-configured lights, colours and curve (the clock's own tuning; only it uses them).
    engine::Ref<engine::Light> sunLight;
    engine::Ref<engine::Light> sunLight2;
    float sunriseHour = 6.0f;
    float sunsetHour = 18.0f;
    engine::Color dayAmbientLight;
    engine::Color nightAmbientLight;
    // Maps the sun's downward component (-1 to 1) to the day share of the light.
    engine::Curve lightChangeCurve;
    float maxSunLihtIntensity = 1.0f;
    float maxSun2LihtIntensity = 1.0f;
    engine::Ref<engine::Light> moonLight;
    float maxMoonLightIntensity = 1.0f;
    DateTime currentTime;
    TimeSpan sunriseTime{0};
    TimeSpan sunsetTime{0};
    engine::Color colorStart;
    engine::Color colorEnd;
    // Sun angle of the last frame step: 0 at sunrise, 180 at sunset, up to 360 by night.
    float SunRotateTime = 0.0f;
    engine::Ref<engine::Image> prograssBar;
    engine::Ref<engine::SceneObject> prograssBarBG;
    engine::Ref<engine::SceneObject> UpgradeBtn;

    void onCreate() override;
    void onStart() override;
    void onFrame() override;

    // Advances the clock by the frame's delta x timeMultiplier game seconds.
    void UpdateTimeOfDay();
    // toTime - fromTime, plus a day when that is negative.
    static TimeSpan CalculateTimeDifference(TimeSpan fromTime, TimeSpan toTime);

    // Time of day of currentTime, from 0:00 up to but excluding 24:00.
    TimeSpan TimeOfDay() const;
    // Whole hour of the time of day, 0 to 23.
    int32_t Hour() const;
    // The day test: sunriseTime < time of day < sunsetTime, both strict.
    bool IsDay() const;
    bool IsDay(TimeSpan timeOfDay) const;

    // An hour of the day (fractions allowed) as a span from midnight, to the millisecond.
    static TimeSpan HoursToSpan(double hours);

  private:
    void RotateSun();
    void PrograssBarSet();
    void UpdateLightSettings();
    // Sky top, sky bottom and fog all take one colour.
    static void SetSkyAndFog(engine::Color color);
    static void SetSky(engine::Color color);
    // Share (0 to 1) of the way from `from` to `to` (both wrapping at midnight) that the time
    // of day t has come; 0 when the two hours are equal, which would otherwise divide by zero.
    static double Fraction(TimeSpan from, TimeSpan to, TimeSpan t);
};
