#include "game/common/NumberText.h"

#include <cmath>
#include <cstdint>
#include <cstring>

#include "engine/math/MathUtil.h"

// The forms are written by hand rather than with snprintf: the phone build then carries no
// libc float formatting (its long-double arithmetic alone is several kilobytes of download),
// and the digits do not depend on the C library the game is linked with.

namespace {

// Writes the decimal digits of `value` so that they end just before `end`; returns where they
// start.
char* writeDigitsBackwards(char* end, uint64_t value) {
    do {
        *--end = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value != 0);
    return end;
}

std::string unsignedText(uint64_t value, bool negative) {
    char buffer[24];
    char* end = buffer + sizeof buffer;
    char* start = writeDigitsBackwards(end, value);
    if (negative) {
        *--start = '-';
    }
    return std::string(start, end);
}

// The exact decimal expansion of mantissa x 2^exponent: digits, most significant first
// and without leading zeros, times 10^exponent10. A binary fraction m / 2^n equals
// m x 5^n / 10^n, so every finite float or double has one.
struct ExactDigits {
    // m x 5^149 (the smallest float) is below 2^400, which is at most 121 decimal digits.
    static constexpr int kCapacity = 128;
    char digits[kCapacity];
    int count = 0;
    int exponent10 = 0;
};

// An unsigned integer of up to 14 x 32 bits, least significant limb first: room for the
// largest float shifted into an integer (2^128) and for the smallest one scaled by 5^149.
class WideUnsigned {
  public:
    explicit WideUnsigned(uint64_t value) {
        limbs_[0] = static_cast<uint32_t>(value);
        limbs_[1] = static_cast<uint32_t>(value >> 32);
        used_ = limbs_[1] != 0 ? 2 : 1;
    }

    void multiply(uint32_t factor) {
        uint64_t carry = 0;
        for (int i = 0; i < used_; ++i) {
            const uint64_t product = static_cast<uint64_t>(limbs_[i]) * factor + carry;
            limbs_[i] = static_cast<uint32_t>(product);
            carry = product >> 32;
        }
        if (carry != 0) {
            limbs_[used_++] = static_cast<uint32_t>(carry);
        }
    }

    // Divides in place and returns the remainder.
    uint32_t divide(uint32_t divisor) {
        uint64_t remainder = 0;
        for (int i = used_ - 1; i >= 0; --i) {
            const uint64_t part = (remainder << 32) | limbs_[i];
            limbs_[i] = static_cast<uint32_t>(part / divisor);
            remainder = part % divisor;
        }
        while (used_ > 1 && limbs_[used_ - 1] == 0) {
            --used_;
        }
        return static_cast<uint32_t>(remainder);
    }

    bool isZero() const { return used_ == 1 && limbs_[0] == 0; }

  private:
    uint32_t limbs_[14] = {};
    int used_ = 1;
};

// mantissa < 2^53, -149 <= exponent2 <= 127: every finite float, and doubles in that range.
void exactDigits(uint64_t mantissa, int exponent2, ExactDigits& out) {
    WideUnsigned number(mantissa);
    out.exponent10 = 0;
    int twos = exponent2 > 0 ? exponent2 : 0;
    int fives = exponent2 < 0 ? -exponent2 : 0;
    out.exponent10 = -fives;
    for (; twos > 0; twos -= 31) {
        number.multiply(1u << (twos < 31 ? twos : 31));
    }
    constexpr uint32_t kFivePowers[] = {1,       5,        25,        125,       625,
                                        3125,    15625,    78125,     390625,    1953125,
                                        9765625, 48828125, 244140625, 1220703125};
    for (; fives > 0; fives -= 13) {
        number.multiply(kFivePowers[fives < 13 ? fives : 13]);
    }
    // Nine digits at a time from the bottom, then turned the right way round.
    char reversed[ExactDigits::kCapacity];
    int count = 0;
    do {
        uint32_t chunk = number.divide(1000000000u);
        const bool last = number.isZero();
        for (int i = 0; i < 9 && (!last || chunk != 0); ++i) {
            reversed[count++] = static_cast<char>('0' + chunk % 10);
            chunk /= 10;
        }
    } while (!number.isZero());
    for (int i = 0; i < count; ++i) {
        out.digits[i] = reversed[count - 1 - i];
    }
    out.count = count;
}

// Significant digits of a value rounded to `Precision` of them, and the decimal exponent of
// the first: value = 0.d1 d2 ... x 10^(exponent + 1).
struct Rounded {
    static constexpr int kPrecision = 7;
    char digits[kPrecision];
    int exponent = 0;
};

// Rounds to nearest, a tie to the even digit: the exact value decides, as in C's printf.
void roundSignificant(const ExactDigits& exact, Rounded& out) {
    constexpr int kKeep = Rounded::kPrecision;
    for (int i = 0; i < kKeep; ++i) {
        out.digits[i] = i < exact.count ? exact.digits[i] : '0';
    }
    out.exponent = exact.count - 1 + exact.exponent10;
    if (exact.count <= kKeep) {
        return;
    }
    const char first = exact.digits[kKeep];
    bool up = first > '5';
    if (first == '5') {
        bool beyond = false;
        for (int i = kKeep + 1; i < exact.count && !beyond; ++i) {
            beyond = exact.digits[i] != '0';
        }
        up = beyond || ((out.digits[kKeep - 1] - '0') % 2 == 1);
    }
    if (!up) {
        return;
    }
    int i = kKeep - 1;
    while (i >= 0 && out.digits[i] == '9') {
        out.digits[i--] = '0';
    }
    if (i >= 0) {
        ++out.digits[i];
        return;
    }
    // 9999999.5 and the like: one digit more, the rest zeros.
    out.digits[0] = '1';
    ++out.exponent;
}

// C's %G: plain notation for exponents from -4 to precision - 1, else d.ddddddE+XX;
// trailing zeros of the fraction and a bare point are dropped.
std::string generalText(const Rounded& rounded, bool negative) {
    constexpr int kDigits = Rounded::kPrecision;
    int significant = kDigits;
    while (significant > 1 && rounded.digits[significant - 1] == '0') {
        --significant;
    }
    char buffer[32];
    int length = 0;
    if (negative) {
        buffer[length++] = '-';
    }
    const int exponent = rounded.exponent;
    if (exponent >= -4 && exponent < kDigits) {
        if (exponent < 0) {
            buffer[length++] = '0';
            buffer[length++] = '.';
            for (int i = -1; i > exponent; --i) {
                buffer[length++] = '0';
            }
            std::memcpy(buffer + length, rounded.digits, static_cast<size_t>(significant));
            length += significant;
        } else {
            std::memcpy(buffer + length, rounded.digits, static_cast<size_t>(exponent) + 1);
            length += exponent + 1;
            if (significant > exponent + 1) {
                buffer[length++] = '.';
                const int fraction = significant - exponent - 1;
                std::memcpy(buffer + length, rounded.digits + exponent + 1,
                            static_cast<size_t>(fraction));
                length += fraction;
            }
        }
        return std::string(buffer, static_cast<size_t>(length));
    }
    buffer[length++] = rounded.digits[0];
    if (significant > 1) {
        buffer[length++] = '.';
        std::memcpy(buffer + length, rounded.digits + 1, static_cast<size_t>(significant) - 1);
        length += significant - 1;
    }
    buffer[length++] = 'E';
    buffer[length++] = exponent < 0 ? '-' : '+';
    const int magnitude = exponent < 0 ? -exponent : exponent;
    if (magnitude < 10) {
        buffer[length++] = '0';
    }
    char* end = buffer + sizeof buffer;
    const char* start = writeDigitsBackwards(end, static_cast<uint64_t>(magnitude));
    std::memcpy(buffer + length, start, static_cast<size_t>(end - start));
    length += static_cast<int>(end - start);
    return std::string(buffer, static_cast<size_t>(length));
}

// The finite, non-zero float's magnitude as mantissa x 2^exponent.
void splitFloat(float value, uint64_t& mantissa, int& exponent) {
    uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    const int biased = static_cast<int>((bits >> 23) & 0xFFu);
    mantissa = bits & 0x7FFFFFu;
    if (biased == 0) {
        exponent = -149;  // subnormal
    } else {
        mantissa |= 0x800000u;
        exponent = biased - 150;
    }
}

// A whole double of any size, as the decimal digits %.0f writes for it.
std::string wholeDoubleText(double value) {
    if (value < 9.0e18) {
        return unsignedText(static_cast<uint64_t>(value), false);
    }
    int exponent = 0;
    const double fraction = std::frexp(value, &exponent);
    const auto mantissa = static_cast<uint64_t>(std::ldexp(fraction, 53));
    ExactDigits exact;
    exactDigits(mantissa, exponent - 53, exact);
    return std::string(exact.digits, static_cast<size_t>(exact.count));
}

// "W.TTk" from the whole thousands' text and the tens of the remainder (0-99).
std::string thousandsText(std::string whole, int tens) {
    whole += '.';
    whole += static_cast<char>('0' + tens / 10);
    whole += static_cast<char>('0' + tens % 10);
    whole += 'k';
    return whole;
}

}  // namespace

std::string NumberText::General(float value) {
    if (std::isnan(value)) {
        return "NaN";
    }
    if (std::isinf(value)) {
        return value > 0.0f ? "Infinity" : "-Infinity";
    }
    if (value == 0.0f) {
        return "0";
    }
    uint64_t mantissa = 0;
    int exponent = 0;
    splitFloat(value, mantissa, exponent);
    ExactDigits exact;
    exactDigits(mantissa, exponent, exact);
    Rounded rounded;
    roundSignificant(exact, rounded);
    return generalText(rounded, std::signbit(value));
}

// --- Whole numbers ----------------------------------------------------------------------------

std::string NumberText::Decimal(int value) {
    // Widened so that the magnitude of the lowest int is representable.
    const long long wide = value;
    return unsignedText(static_cast<uint64_t>(wide < 0 ? -wide : wide), wide < 0);
}

std::string NumberText::DecimalTwoDigits(int value) {
    const long long wide = value;
    const auto magnitude = static_cast<uint64_t>(wide < 0 ? -wide : wide);
    std::string text = unsignedText(magnitude, false);
    if (magnitude < 10) {
        text.insert(text.begin(), '0');
    }
    if (wide < 0) {
        text.insert(text.begin(), '-');
    }
    return text;
}

// --- Thousands form and tenths -----------------------------------------------------------------

std::string NumberText::Thousands(int value) {
    if (value < 1000) {
        return Decimal(value);
    }
    return thousandsText(Decimal(value / 1000), (value % 1000) / 10);
}

std::string NumberText::Thousands(float value) {
    if (!(value >= 1000.0f)) {
        return General(value);
    }
    // Every float from 1000 up is exact in double, and so is its remainder by 1000; floats
    // past 2^63 have thousands beyond any integer type, so their whole thousands are taken
    // in double.
    const double wide = static_cast<double>(value);
    const double remainder = std::fmod(wide, 1000.0);
    const int tens = static_cast<int>(remainder / 10.0);
    if (wide < 9.0e18) {
        const auto whole = static_cast<uint64_t>(wide);
        return thousandsText(unsignedText(whole / 1000, false), tens);
    }
    return thousandsText(wholeDoubleText(std::floor(wide / 1000.0)), tens);
}

float NumberText::RoundTenths(float value) {
    const float scaled = value * 10.0f;
    if (std::isinf(scaled) || std::isnan(scaled)) {
        return value;
    }
    return engine::roundHalfToEven(scaled) * 0.1f;
}
