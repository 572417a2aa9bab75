/*
 * Builds the in-between string of a text tween: a prefix of the new text followed by old
 * characters or random digits. Positions are counted in code points and converted to byte offsets
 * just before slicing, so valid UTF-8 is never cut inside a character.
 */
#include "engine/tween/TextBlend.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"

namespace engine {

namespace {
bool isContinuation(char byte) {
    // Continuation bytes have 10 as their top two bits: 0xA9 matches, while the lead byte 0xC3
    // does not.
    return (static_cast<unsigned char>(byte) & 0xC0u) == 0x80u;
}

// Byte offset where code point `index` starts (text.size() if there are fewer).
size_t byteOffset(std::string_view text, size_t index) {
    size_t seen = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (isContinuation(text[i])) {
            continue;
        }
        if (seen == index) {
            return i;
        }
        ++seen;
    }
    return text.size();
}

size_t roundToCount(float value) {
    return value <= 0.0f ? 0 : static_cast<size_t>(std::lround(value));
}
}  // namespace

size_t countCodePoints(std::string_view text) {
    size_t count = 0;
    for (char byte : text) {
        if (!isContinuation(byte)) {
            ++count;
        }
    }
    return count;
}

void blendText(std::string_view from, std::string_view to, float p, ScrambleMode scramble,
               Random& random, std::string& out) {
    // Clearing comes first, so from and to must not view out's own storage.
    out.clear();
    if (p >= 1.0f) {
        out.append(to);
        return;
    }
    if (p <= 0.0f) {
        out.append(from);
        return;
    }
    const size_t fromCount = countCodePoints(from);
    const size_t toCount = countCodePoints(to);
    const float shown = static_cast<float>(fromCount) +
                        (static_cast<float>(toCount) - static_cast<float>(fromCount)) * p;
    const size_t placed = std::min(toCount, roundToCount(p * static_cast<float>(toCount)));
    // For "12" to "3456" at p = 0.5, placed is 2 and total is 3: Numerals gives "34" plus one
    // digit, None just "34" as the old text is used up.
    const size_t total = std::max(placed, roundToCount(shown));

    out.append(to.substr(0, byteOffset(to, placed)));
    if (scramble == ScrambleMode::Numerals) {
        for (size_t i = placed; i < total; ++i) {
            out.push_back(static_cast<char>('0' + random.range(0, 10)));
        }
        return;
    }
    if (placed >= fromCount) {
        return;
    }
    const size_t begin = byteOffset(from, placed);
    const size_t end = byteOffset(from, std::min(total, fromCount));
    out.append(from.substr(begin, end - begin));
}

}  // namespace engine
