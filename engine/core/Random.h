#pragma once

#include <cstdint>

namespace engine {

// A seeded random source (xoshiro128**). The same seed gives the same draws on every target,
// which is what lets tests and the autoplay replay a run exactly.
class Random {
  public:
    explicit Random(uint64_t seed = 0x5EED5EEDull) { reseed(seed); }

    void reseed(uint64_t seed);

    // Uniform integer in [min, max); returns min when the range is empty.
    int32_t range(int32_t min, int32_t max);
    // Uniform float in [min, max], both ends included.
    float range(float min, float max);
    // Uniform float in [0, 1].
    float value01();
    uint32_t nextU32();

    // The game's shared source. Tests reseed it for repeatable runs.
    static Random& global();

  private:
    uint32_t s_[4] = {};
};

}  // namespace engine
