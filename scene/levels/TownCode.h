#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace scene {

// A town's short name: its level number and the generator's draw, "12-K7QM" (the draw in four
// letters and digits without I, L, O or U, so a code read aloud or typed on a phone is not
// misread). The same code gives the same town on every build; a level's own town has the
// draw `seedOf(level)`, and any other draw gives another town of that level's form and
// difficulty.
struct TownCode {
    int level = 1;
    uint32_t seed = 0;

    static constexpr int kMaxLevel = 100000;
    static constexpr uint32_t kSeedLimit = 1u << 20;  // four characters of five bits

    static uint32_t seedOf(int level);
    static TownCode of(int level) { return {level, seedOf(level)}; }
    std::string text() const;
    // Reads a code whole (either case); false for anything else, with `accepts` describing the
    // form for the message the caller shows.
    static bool parse(std::string_view text, TownCode& out);
    static constexpr std::string_view kAccepts =
        "a town code such as 12-K7QM (a level from 1 to 100000, a dash, four letters or digits)";
};

}  // namespace scene
