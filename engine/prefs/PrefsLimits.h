#pragma once

#include <cstdint>
#include <limits>
#include <span>
#include <string_view>

namespace engine {

// The values a saved key may hold. A store that loads values written outside the game (the
// browser's storage, open to any script or extension of the page) drops a loaded value outside
// its key's range, so the key reads as missing and the game uses its default.
struct PrefsLimit {
    enum class Match { Whole, Prefix, Suffix };

    std::string_view key;
    Match match = Match::Whole;
    int32_t min = std::numeric_limits<int32_t>::min();
    int32_t max = std::numeric_limits<int32_t>::max();

    bool covers(std::string_view name) const;
};

// The first limit in the table that covers the key, or null when the key may hold any value.
const PrefsLimit* findPrefsLimit(std::span<const PrefsLimit> limits, std::string_view key);

enum class SavedText { Value, NotANumber, OutOfRange };

// Reads a saved value stored as text: a whole decimal integer that fits in 32 bits (an optional
// minus, digits, nothing else: no spaces, plus sign, exponent or trailing text), within the
// key's limit.
SavedText parseSavedValue(std::string_view key, std::string_view text,
                          std::span<const PrefsLimit> limits, int32_t& out);

}  // namespace engine
