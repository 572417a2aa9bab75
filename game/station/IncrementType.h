#pragma once

#include <cstdint>

// How an upgrade price or shown value grows with the button's level. Stored as a 32-bit
// integer in the scene; a value outside the members leaves the start value as it is.
enum class IncrementType : int32_t {
    // Add the increment once per level.
    Simple = 0,
    // Double once per level; the increment is not used.
    Double = 1,
    // Raise by the increment read as a percentage, once per level, dropping the fraction each
    // time.
    Percent = 2,
    // The fixed ladder: +100 per level up to 300, then Fibonacci-like growth from 200, 300;
    // the increment is not used.
    Exponential = 3,
};
