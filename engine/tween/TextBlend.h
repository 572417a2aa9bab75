#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class Random;

// What a text tween shows in the positions the end text has not reached yet.
enum class ScrambleMode : uint8_t {
    None,      // the old text's characters
    Numerals,  // random digits 0-9, drawn afresh on every write
};

// Number of UTF-8 code points in text. Every byte that is not a continuation byte starts one,
// so malformed input still counts as something sensible instead of failing.
size_t countCodePoints(std::string_view text);

// The text a text tween shows at eased progress p. Lengths are counted in code points, so
// "/秒" is two characters, not four bytes. With nFrom and nTo the code point counts of from
// and to:
//   k = round(p * nTo)                                  characters of `to` already in place,
//   n = max(k, round(nFrom + (nTo - nFrom) * p))        characters shown in all,
//   out = the first k characters of `to`, then n - k filler characters:
//         None: the old text's characters k .. n-1 (fewer if the old text is shorter),
//         Numerals: n - k random digits from random.
// So the shown length slides from the old length to the new one while the new text
// overwrites from the left ("10000" -> "9500": "90000", "95000", "9500" at 1/4, 1/2, 3/4).
// p <= 0 gives exactly `from` and p >= 1 exactly `to`, scrambled or not. Rounding is half
// away from zero. out keeps its capacity: nothing allocates while it is large enough.
void blendText(std::string_view from, std::string_view to, float p, ScrambleMode scramble,
               Random& random, std::string& out);

}  // namespace engine
