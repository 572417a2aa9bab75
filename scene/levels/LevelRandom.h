#pragma once

#include <cstdint>

namespace scene {

// The generator's own random source: SplitMix64 on integers only, so a level number gives
// the same town on every build, compiler and platform (no library distributions, no floats).
class LevelRandom {
  public:
    explicit LevelRandom(uint64_t seed) : state_(seed) {}

    uint64_t next() {
        state_ += 0x9E3779B97F4A7C15ull;
        uint64_t z = state_;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

    // An integer in [0, count); 0 when count is 0 or less. The modulo bias is below 2^-32
    // for the small counts a town uses.
    int below(int count) {
        if (count <= 0) {
            return 0;
        }
        return static_cast<int>(next() % static_cast<uint64_t>(count));
    }

    // True in `percent` of 100 draws.
    bool chance(int percent) { return below(100) < percent; }

  private:
    uint64_t state_;
};

}  // namespace scene
