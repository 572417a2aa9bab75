/*
 * Turns a level and seed into text and back. Both directions index kDigits, so parse() undoes
 * text() for levels 1 to kMaxLevel and seeds below kSeedLimit.
 */
#include "scene/levels/TownCode.h"

#include <algorithm>

namespace scene {

namespace {

constexpr std::string_view kDigits = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";
constexpr int kSeedChars = 4;

int digitOf(char c) {
    const char upper = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    const size_t at = kDigits.find(upper);
    return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

}  // namespace

uint32_t TownCode::seedOf(int level) {
    // A fixed scramble of the number (integers only), so neighbouring levels get unrelated draws.
    uint64_t z = static_cast<uint64_t>(std::max(level, 0)) * 0x9E3779B97F4A7C15ull + 0x53554E57ull;
    z = (z ^ (z >> 31)) * 0xBF58476D1CE4E5B9ull;
    z ^= z >> 29;
    // Keeps the seed within the twenty bits text() writes.
    return static_cast<uint32_t>(z % kSeedLimit);
}

std::string TownCode::text() const {
    std::string out = std::to_string(level) + "-";
    // Highest five bits first, the order parse() reads: seed 33 gives 0011.
    for (int i = kSeedChars - 1; i >= 0; --i) {
        out += kDigits[(seed >> (5 * i)) & 31u];
    }
    return out;
}

bool TownCode::parse(std::string_view text, TownCode& out) {
    const size_t dash = text.find('-');
    // At most six digits before the dash, so level cannot overflow before its range check.
    if (dash == std::string_view::npos || dash == 0 || dash > 6 ||
        text.size() != dash + 1 + kSeedChars) {
        return false;
    }
    int level = 0;
    for (size_t i = 0; i < dash; ++i) {
        // A leading zero is refused, so each level has one spelling.
        if (text[i] < '0' || text[i] > '9' || (i == 0 && text[i] == '0')) {
            return false;
        }
        level = level * 10 + (text[i] - '0');
    }
    if (level < 1 || level > kMaxLevel) {
        return false;
    }
    uint32_t seed = 0;
    for (size_t i = dash + 1; i < text.size(); ++i) {
        const int d = digitOf(text[i]);
        if (d < 0) {
            return false;
        }
        seed = seed * 32u + static_cast<uint32_t>(d);
    }
    // Written only on success; a failed parse leaves out untouched.
    out = {level, seed};
    return true;
}

}  // namespace scene
