#pragma once

#include <string>

// The text forms in which numbers reach the player. Every number shown goes through one of
// these, one function per rule, so that what a test asserts is exactly what is on screen.
class NumberText {
  public:
    NumberText() = delete;

    // The general form of a single-precision number: at most seven significant digits,
    // trailing zeros (and a trailing point) dropped; plain notation for decimal exponents
    // from -5 to 6, otherwise scientific with an upper-case E, a sign and at least two
    // exponent digits ("1E+07", "1.5E-05"). Rounding is to nearest on the exact binary value.
    // Negative zero shows as "0" (a counter passing through zero must not flash a minus);
    // not-a-number shows as "NaN" and the infinities as "Infinity" and "-Infinity".
    // The longest result ("-1.234567E+38") fits the string's inline buffer, so a label
    // rewritten every frame does not touch the heap.
    static std::string General(float value);

    // --- Whole numbers (game flow: coin bar, countdown, level captions) -----------------------
    // Plain decimal digits with a leading minus for negatives, no grouping ("10000", "-5").
    // At most eleven characters, inside the string's inline buffer.
    static std::string Decimal(int value);
    // Decimal, left-padded with zeros to at least two digits; the minus stands before the
    // padding (7 -> "07", 123 -> "123", -3 -> "-03").
    static std::string DecimalTwoDigits(int value);
};
