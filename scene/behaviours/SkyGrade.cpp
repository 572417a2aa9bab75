/*
 * Turns the clock's time of day into render settings. A table of looks keyed by hour is searched
 * for the two keys around the current hour, their looks are blended field by field, and the result
 * is written out each late frame. The ambient light is read and then overwritten with a tinted
 * version of itself, so the clock has to set it afresh before each run or the tints would pile up.
 */
#include "scene/behaviours/SkyGrade.h"

#include <chrono>
#include <cmath>
#include <iterator>

#include "engine/render/RenderSettings.h"
#include "game/station/TimeController.h"

namespace scene {

namespace {

using engine::Color;

struct Key {
    float hour;
    SkyGrade::Look look;
};

// The day's looks; between two keys the look blends linearly, and past the last key it
// blends back to the first one of the next day. By full day nothing glows enough to pay for
// the glow pass.
constexpr Color kNightSky{0.9f, 1.0f, 1.35f, 1};
constexpr Color kNightGround{0.35f, 0.35f, 0.5f, 1};
constexpr Color kDaySky{1.12f, 1.1f, 1.08f, 1};
constexpr Color kDayGround{0.72f, 0.64f, 0.52f, 1};
// Hours must rise from a first key at 0, because the search stops at the first key later than the
// hour. The keys at 20.5 and 0 hold the same look, so the night stays constant across midnight.
constexpr Key kKeys[] = {
    {0.0f, {{0.82f, 0.9f, 1.12f, 1}, 0.85f, 0.95f, 0.9f, 1.0f, 0.45f, kNightSky, kNightGround}},
    {5.2f, {{0.84f, 0.9f, 1.1f, 1}, 0.85f, 0.95f, 0.9f, 1.0f, 0.45f, kNightSky, kNightGround}},
    {6.6f, {{1.08f, 0.96f, 0.86f, 1}, 1.0f, 0.8f, 0.2f, 0.0f, 0.6f, kDaySky, kDayGround}},
    {9.0f, {{1.04f, 0.99f, 0.93f, 1}, 1.08f, 0.78f, 0.0f, 0.0f, 0.7f, kDaySky, kDayGround}},
    {12.5f, {{1.0f, 1.0f, 1.0f, 1}, 1.1f, 0.75f, 0.0f, 0.0f, 0.72f, kDaySky, kDayGround}},
    {16.0f, {{1.06f, 0.98f, 0.88f, 1}, 1.12f, 0.78f, 0.0f, 0.0f, 0.7f, kDaySky, kDayGround}},
    {17.6f, {{1.14f, 0.94f, 0.76f, 1}, 1.15f, 0.82f, 0.3f, 0.0f, 0.62f, kDaySky, kDayGround}},
    {19.0f, {{0.92f, 0.86f, 1.02f, 1}, 0.95f, 0.9f, 0.75f, 0.6f, 0.5f, kNightSky, kNightGround}},
    {20.5f, {{0.82f, 0.9f, 1.12f, 1}, 0.85f, 0.95f, 0.9f, 1.0f, 0.45f, kNightSky, kNightGround}},
};

float mix(float a, float b, float t) {
    return a + (b - a) * t;
}

SkyGrade::Look blend(const SkyGrade::Look& a, const SkyGrade::Look& b, float t) {
    return {Color::lerp(a.tint, b.tint, t),
            mix(a.saturation, b.saturation, t),
            mix(a.exposure, b.exposure, t),
            mix(a.bloom, b.bloom, t),
            mix(a.night, b.night, t),
            mix(a.shadow, b.shadow, t),
            Color::lerp(a.skyAmbient, b.skyAmbient, t),
            Color::lerp(a.groundAmbient, b.groundAmbient, t)};
}

Color times(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, 1.0f};
}

}  // namespace

SkyGrade::Look SkyGrade::at(float hour) {
    // The first fmod leaves a value between -24 and 24, and the added day and second fmod bring it
    // into 0 to 24: -1 becomes 23, 25 becomes 1.
    hour = std::fmod(std::fmod(hour, 24.0f) + 24.0f, 24.0f);
    const size_t count = std::size(kKeys);
    for (size_t i = 0; i + 1 < count; ++i) {
        if (hour < kKeys[i + 1].hour) {
            // At 7.8 the keys 6.6 and 9.0 are chosen and t is 1.2 / 2.4 = 0.5, so saturation lands
            // at 1.04, halfway between 1.0 and 1.08.
            const float t = (hour - kKeys[i].hour) / (kKeys[i + 1].hour - kKeys[i].hour);
            return blend(kKeys[i].look, kKeys[i + 1].look, t);
        }
    }
    const Key& last = kKeys[count - 1];
    const float t = (hour - last.hour) / (24.0f - last.hour);
    return blend(last.look, kKeys[0].look, t);
}

void SkyGrade::onLateFrame() {
    const TimeController* c = clock.get();
    if (c == nullptr) {
        return;
    }
    using Hours = std::chrono::duration<float, std::ratio<3600>>;
    const Look look = at(std::chrono::duration_cast<Hours>(c->TimeOfDay()).count());
    // Copied before the writes below, since both hemisphere colours derive from the clock's
    // ambient and the first write replaces it.
    const Color ambient = engine::RenderSettings::ambientLight;
    engine::RenderSettings::ambientMode = engine::RenderSettings::AmbientMode::Hemisphere;
    engine::RenderSettings::ambientLight = times(ambient, look.skyAmbient);
    engine::RenderSettings::ambientGroundColor = times(ambient, look.groundAmbient);
    engine::RenderSettings::gradeTint = look.tint;
    engine::RenderSettings::gradeSaturation = look.saturation;
    engine::RenderSettings::exposure = look.exposure;
    engine::RenderSettings::toneMapping = 1.0f;
    engine::RenderSettings::bloomStrength = look.bloom;
    engine::RenderSettings::nightSky = look.night;
    engine::RenderSettings::shadowStrength = look.shadow;
    if (const engine::Light* moon = moonLight.get()) {
        // The light shines along its forward axis, so the moon stands the opposite way.
        engine::RenderSettings::moonDirection = -moon->transform().forward();
    }
}

}  // namespace scene
