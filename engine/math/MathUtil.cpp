#include "engine/math/MathUtil.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

float inverseLerp(float a, float b, float value) {
    if (a == b) {
        return 0.0f;
    }
    return clamp01((value - a) / (b - a));
}

float moveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) {
        return target;
    }
    return current + sign(target - current) * maxDelta;
}

float moveTowardsAngle(float current, float target, float maxDelta) {
    const float delta = deltaAngle(current, target);
    if (-maxDelta < delta && delta < maxDelta) {
        return target;
    }
    return moveTowards(current, current + delta, maxDelta);
}

float deltaAngle(float current, float target) {
    float delta = repeat(target - current, 360.0f);
    if (delta > 180.0f) {
        delta -= 360.0f;
    }
    return delta;
}

float lerpAngle(float a, float b, float t) {
    return a + deltaAngle(a, b) * clamp01(t);
}

float repeat(float t, float length) {
    // The clamp catches float rounding that would land exactly on length for tiny negative t.
    const float r = t - std::floor(t / length) * length;
    return r >= length ? 0.0f : clamp(r, 0.0f, length);
}

float pingPong(float t, float length) {
    const float r = repeat(t, length * 2.0f);
    return length - std::fabs(r - length);
}

bool approximately(float a, float b) {
    const float scale = std::max(std::fabs(a), std::fabs(b));
    return std::fabs(a - b) < std::max(1e-6f * scale, 1e-37f);
}

float smoothStep(float from, float to, float t) {
    const float s = clamp01(t);
    const float eased = s * s * (3.0f - 2.0f * s);
    return from + (to - from) * eased;
}

float roundHalfToEven(float value) {
    const float below = std::floor(value);
    const float fraction = value - below;
    float result = below + 1.0f;
    if (fraction < 0.5f) {
        result = below;
    } else if (fraction == 0.5f && std::fmod(below, 2.0f) == 0.0f) {
        result = below;
    }
    // Keeps the sign of values that round to zero (-0.5 -> -0).
    return result == 0.0f ? std::copysign(0.0f, value) : result;
}

namespace {

// An integral float to int32_t without the undefined conversion of values out of range.
int32_t saturatedInt(float integral) {
    // 2^31 is exact as a float; every float below it fits.
    constexpr float kTop = 2147483648.0f;
    if (std::isnan(integral)) {
        return 0;
    }
    if (integral >= kTop) {
        return std::numeric_limits<int32_t>::max();
    }
    if (integral < -kTop) {
        return std::numeric_limits<int32_t>::min();
    }
    return static_cast<int32_t>(integral);
}

}  // namespace

int32_t roundToIntHalfEven(float value) {
    return saturatedInt(roundHalfToEven(value));
}
int32_t ceilToInt(float value) {
    return saturatedInt(std::ceil(value));
}
int32_t floorToInt(float value) {
    return saturatedInt(std::floor(value));
}

float smoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                 float deltaTime) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // Cheap approximation of exp(-x), accurate enough for the spring over one frame.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);

    const float maxChange = maxSpeed * smoothTime;
    const float change = clamp(current - target, -maxChange, maxChange);
    const float clampedTarget = current - change;

    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float result = clampedTarget + (change + temp) * decay;

    // Never step past the real target: snap onto it and stop.
    if ((target - current > 0.0f) == (result > target)) {
        result = target;
        velocity = 0.0f;
    }
    return result;
}

float smoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime) {
    return smoothDamp(current, target, velocity, smoothTime, kInfinity, deltaTime);
}

}  // namespace engine
