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

    // --- Thousands form and tenths (station: upgrade panel prices and values) ----------------
    // Below 1000 (negatives included) the Decimal form. From 1000 on: the whole thousands, a
    // point, the whole tens of the remainder as two digits, and "k" (1234 -> "1.23k",
    // 1050 -> "1.05k", 1005 -> "1.00k"). There is no larger unit: a million is "1000.00k".
    // Prices are written when bought, not per frame; the longest result ("2147483.64k") still
    // fits the inline buffer.
    static std::string Thousands(int value);
    // Below 1000 the General form (12.2, 3, 0.5). From 1000 on the thousands form of the whole
    // thousands and the whole tens of the remainder of the value; fractions of a ten are
    // dropped (1234.9 -> "1.23k").
    static std::string Thousands(float value);
    // The value to tenths in single precision: value x 10 rounded to the nearest whole
    // number, halves to the even one, then x 0.1 (2.25 -> 2.2, 2.75 -> 2.8). The product is
    // not exact (6.2 comes back as 6.2000003); General's seven digits show it as "6.2".
    // A value too large to take x 10 is returned unchanged (it has no fraction anyway).
    static float RoundTenths(float value);
};
