#pragma once

#include <cstdint>

// GL calls made by this program so far (see GlCallCounter.cpp): a benchmark takes the
// difference over the frames it measures.
struct GlCallCounter {
    static uint64_t count();
};
