/*
 * Walks argv once, handing out options and the values behind them. next() moves to an option, a
 * typed reader such as number() or choice() calls take() for the argument after it, and the
 * outcome is either a value written to the caller's variable or a message in `error_`. That
 * message doubles as the state: while it is empty reading goes on, and once it is set next()
 * returns false. The option and value are views into argv, which must outlive the object.
 */
#include "app/CommandLine.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace app {

namespace {

// Decimals are printed as short as they read: "0.5", "600".
std::string decimalText(double value) {
    // %g gives at most six significant digits, so 32 characters are ample. The text only goes into
    // messages; the range check uses the exact bounds.
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", value);
    return buffer;
}

// Sign (signed types only: from_chars takes none for unsigned ones, so "-1" is refused rather
// than wrapped) and digits, nothing else; a value too large for the type is refused too.
template <typename Whole>
bool parseWhole(std::string_view text, Whole min, Whole max, Whole& out) {
    Whole parsed = 0;
    const char* end = text.data() + text.size();
    const auto [stop, fault] = std::from_chars(text.data(), end, parsed);
    // `stop != end` is what refuses "3x", where from_chars reads the 3 and stops. The result stays
    // in `parsed` until all tests pass, so a refused text leaves `out` unchanged.
    if (text.empty() || fault != std::errc{} || stop != end || parsed < min || parsed > max) {
        return false;
    }
    out = parsed;
    return true;
}

}  // namespace

CommandLine::CommandLine(std::string_view program, int argc, const char* const* argv)
    : program_(program), argc_(argc), argv_(argv) {}

bool CommandLine::next() {
    // `index_` starts at 0, the program's name, and always rests on the last argument used.
    if (!ok() || index_ + 1 >= argc_) {
        return false;
    }
    option_ = argv_[++index_];
    // Cleared so that a later message cannot quote the value of the option before.
    value_ = {};
    return true;
}

bool CommandLine::take(std::string_view accepts) {
    if (index_ + 1 >= argc_) {
        fail(std::string(option_) + " wants " + std::string(accepts) + " after it");
        return false;
    }
    // Whatever comes next is the value, even if it begins with dashes. That lets "-5" through as a
    // number, and it also means that "--data-dir --verbose" reads "--verbose" as the directory.
    value_ = argv_[++index_];
    return true;
}

template <typename Whole>
bool CommandLine::wholeNumber(Whole& out, Whole min, Whole max) {
    // Built before the argument is taken, because a missing value and an unfit one are both
    // answered with it.
    const std::string accepts =
        "a whole number from " + std::to_string(min) + " to " + std::to_string(max);
    if (!take(accepts)) {
        return false;
    }
    if (!parseWhole(value_, min, max, out)) {
        reject(accepts);
        return false;
    }
    return true;
}

bool CommandLine::number(int& out, int min, int max) {
    return wholeNumber(out, min, max);
}

bool CommandLine::number(uint64_t& out, uint64_t min, uint64_t max) {
    return wholeNumber(out, min, max);
}

bool CommandLine::number(double& out, double min, double max) {
    const std::string accepts = "a number from " + decimalText(min) + " to " + decimalText(max);
    if (!take(accepts)) {
        return false;
    }
    if (!parseDecimal(value_, min, max, out)) {
        reject(accepts);
        return false;
    }
    return true;
}

bool CommandLine::text(std::string& out, std::string_view what) {
    if (!take(what)) {
        return false;
    }
    if (value_.empty()) {
        reject(what);
        return false;
    }
    out = value_;
    return true;
}

bool CommandLine::webAddress(std::string& out) {
    constexpr std::string_view kAccepts = "an http:// or https:// address";
    if (!take(kAccepts)) {
        return false;
    }
    const bool web = (value_.starts_with("http://") && value_.size() > 7) ||
                     (value_.starts_with("https://") && value_.size() > 8);
    if (!web) {
        reject(kAccepts);
        return false;
    }
    out = value_;
    return true;
}

bool CommandLine::choice(std::string& out, std::initializer_list<std::string_view> choices) {
    // Joins the words for the message, as in "low|high".
    std::string accepts;
    for (std::string_view c : choices) {
        accepts += accepts.empty() ? "" : "|";
        accepts += c;
    }
    if (!take(accepts)) {
        return false;
    }
    for (std::string_view c : choices) {
        if (value_ == c) {
            out = c;
            return true;
        }
    }
    reject(accepts);
    return false;
}

bool CommandLine::value(std::string_view& out, std::string_view accepts) {
    if (!take(accepts)) {
        return false;
    }
    out = value_;
    return true;
}

void CommandLine::reject(std::string_view accepts) {
    fail(std::string(option_) + " wants " + std::string(accepts) + ", not \"" +
         std::string(value_) + "\"");
}

void CommandLine::unknown() {
    fail("unknown argument \"" + std::string(option_) + "\" (--help lists the options)");
}

void CommandLine::fail(std::string_view message) {
    // Only the first fault is kept; later ones are often just its consequences. Callers can
    // therefore go on after a fault without spoiling the message.
    if (ok()) {
        error_ = program_ + ": " + std::string(message);
    }
}

bool CommandLine::parseInteger(std::string_view text, int64_t min, int64_t max, int64_t& out) {
    return parseWhole(text, min, max, out);
}

// Checked by hand, then read by strtod: the phone build's library has no from_chars for
// doubles, and fontbake (built there too) reads its arguments through this class.
bool CommandLine::parseDecimal(std::string_view text, double min, double max, double& out) {
    // Skips a leading minus; a plus is refused by the loop. Counting digits rules out "-" and ".",
    // while "5." and ".5" pass.
    size_t i = !text.empty() && text[0] == '-' ? 1 : 0;
    size_t digits = 0;
    bool point = false;
    for (; i < text.size(); ++i) {
        if (text[i] == '.' && !point) {
            point = true;
        } else if (std::isdigit(static_cast<unsigned char>(text[i])) != 0) {
            ++digits;
        } else {
            return false;
        }
    }
    if (digits == 0) {
        return false;
    }
    // strtod reads up to a terminating zero, which a view need not have, so it gets a copy.
    const std::string copy(text);
    const double parsed = std::strtod(copy.c_str(), nullptr);
    // A long enough row of digits overflows to infinity and is refused here.
    if (!std::isfinite(parsed) || parsed < min || parsed > max) {
        return false;
    }
    out = parsed;
    return true;
}

}  // namespace app
