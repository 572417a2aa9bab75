/*
 * Every draw comes from four 32-bit words of state that nextU32() advances; the integer and float
 * ranges are built on that one stream. An integer range may consume several draws, so changing how
 * one caller draws shifts what later callers of the same source get.
 */
#include "engine/core/Random.h"

namespace engine {

namespace {
uint64_t splitMix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// k must stay within 1 to 31, as shifting a 32-bit value by 32 is undefined.
uint32_t rotl(uint32_t x, int k) {
    return (x << k) | (x >> (32 - k));
}
}  // namespace

void Random::reseed(uint64_t seed) {
    uint64_t x = seed;
    const uint64_t a = splitMix(x);
    const uint64_t b = splitMix(x);
    s_[0] = static_cast<uint32_t>(a);
    s_[1] = static_cast<uint32_t>(a >> 32);
    s_[2] = static_cast<uint32_t>(b);
    s_[3] = static_cast<uint32_t>(b >> 32);
}

uint32_t Random::nextU32() {
    const uint32_t result = rotl(s_[1] * 5, 7) * 9;
    const uint32_t t = s_[1] << 9;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = rotl(s_[3], 11);
    return result;
}

int32_t Random::range(int32_t min, int32_t max) {
    if (max <= min) {
        return min;
    }
    // Widened first because the difference can overflow int32_t: the full range gives 4294967295.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
    // Rejection keeps the draw uniform for spans that do not divide 2^32.
    const uint64_t limit = (uint64_t{1} << 32) - ((uint64_t{1} << 32) % span);
    // For a span of 10 the limit is 4294967290, so the six highest draws are thrown back.
    uint64_t draw = nextU32();
    while (draw >= limit) {
        draw = nextU32();
    }
    return static_cast<int32_t>(min + static_cast<int64_t>(draw % span));
}

float Random::value01() {
    // 24 random bits over 2^24 - 1 so that both 0 and 1 can come out.
    return static_cast<float>(nextU32() >> 8) / 16777215.0f;
}

float Random::range(float min, float max) {
    return min + (max - min) * value01();
}

Random& Random::global() {
    static Random instance;
    return instance;
}

}  // namespace engine
