#pragma once

#include <cstdint>
#include <limits>

// Scalar helpers shared by the whole engine. Angles are in degrees unless a name says otherwise.
// Vector versions of the same ideas live as static members of Vector2/Vector3/Vector4.
namespace engine {

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;
// Below this length a vector counts as zero (normalizing it would amplify noise).
inline constexpr float kEpsilon = 1e-5f;
inline constexpr float kInfinity = std::numeric_limits<float>::infinity();

constexpr float clamp(float value, float min, float max) {
    if (value < min) {
        return min;
    }
    if (value > max) {
        return max;
    }
    return value;
}
constexpr int32_t clamp(int32_t value, int32_t min, int32_t max) {
    if (value < min) {
        return min;
    }
    if (value > max) {
        return max;
    }
    return value;
}
constexpr float clamp01(float value) {
    return clamp(value, 0.0f, 1.0f);
}

// t is clamped to [0, 1].
constexpr float lerp(float a, float b, float t) {
    return a + (b - a) * clamp01(t);
}
constexpr float lerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}
// Where value lies between a and b, clamped to [0, 1]; 0 when a == b.
float inverseLerp(float a, float b, float value);

// Steps current toward target by at most maxDelta, never past it.
float moveTowards(float current, float target, float maxDelta);
// Like moveTowards, but takes the short way round the circle (degrees).
float moveTowardsAngle(float current, float target, float maxDelta);
// Shortest signed difference target - current in degrees, in (-180, 180].
float deltaAngle(float current, float target);
// Interpolates along the short way round the circle; t clamped.
float lerpAngle(float a, float b, float t);

// Wraps t into [0, length); works for negative t too.
float repeat(float t, float length);
// Bounces t between 0 and length.
float pingPong(float t, float length);

// 1 for zero and positive values, -1 for negative ones.
constexpr float sign(float value) {
    return value >= 0.0f ? 1.0f : -1.0f;
}
// Relative comparison with a tiny absolute floor, for values that went through arithmetic.
bool approximately(float a, float b);
// Interpolates from -> to with an ease-in/ease-out curve on clamped t (3t^2 - 2t^3).
float smoothStep(float from, float to, float t);

// Banker's rounding: halves go to the even neighbour (0.5 -> 0, 1.5 -> 2, 2.5 -> 2,
// -0.5 -> -0). Independent of the floating-point rounding mode.
float roundHalfToEven(float value);
// Same rounding as an integer. The integer conversions saturate: values past the int32_t
// range give its ends and NaN gives 0 (a float from stored or earned numbers may be huge).
int32_t roundToIntHalfEven(float value);
int32_t ceilToInt(float value);
int32_t floorToInt(float value);

// Critically damped spring toward target that never overshoots it. velocity is the caller's
// state (units per second), carried from call to call. smoothTime is roughly the time to reach
// the target (floored at 0.0001 s); the step is clamped to maxSpeed * smoothTime. deltaTime in
// seconds; 0 leaves current and velocity unchanged.
float smoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                 float deltaTime);
// No speed limit.
float smoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime);

}  // namespace engine
