/*
 * Turns saved text into a checked number: the text is parsed first, then held against the first
 * table entry that covers its key.
 */
#include "engine/prefs/PrefsLimits.h"

#include <charconv>

namespace engine {

bool PrefsLimit::covers(std::string_view name) const {
    switch (match) {
        case Match::Whole:
            return name == key;
        case Match::Prefix:
            // A name equal to the bare prefix is not covered: "lvl." covers "lvl.1" but not
            // "lvl.".
            return name.size() > key.size() && name.substr(0, key.size()) == key;
        case Match::Suffix:
            // The size test must come first, or the subtraction would wrap for a shorter name.
            return name.size() >= key.size() && name.substr(name.size() - key.size()) == key;
    }
    return false;
}

const PrefsLimit* findPrefsLimit(std::span<const PrefsLimit> limits, std::string_view key) {
    for (const PrefsLimit& limit : limits) {
        if (limit.covers(key)) {
            return &limit;
        }
    }
    return nullptr;
}

SavedText parseSavedValue(std::string_view key, std::string_view text,
                          std::span<const PrefsLimit> limits, int32_t& out) {
    int32_t value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // "12x" parses as 12 without an error, so only the stop position rejects it.
    if (text.empty() || error != std::errc{} || stop != end) {
        return SavedText::NotANumber;
    }
    const PrefsLimit* limit = findPrefsLimit(limits, key);
    if (limit != nullptr && (value < limit->min || value > limit->max)) {
        return SavedText::OutOfRange;
    }
    // Written only on success; a rejected text leaves out untouched.
    out = value;
    return SavedText::Value;
}

}  // namespace engine
