#include "game/common/NumberText.h"

#include <cmath>
#include <cstdio>

#include "engine/math/MathUtil.h"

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
    char buffer[24];
    const int length = std::snprintf(buffer, sizeof buffer, "%.7G", static_cast<double>(value));
    return std::string(buffer, static_cast<size_t>(length));
}

// --- Whole numbers ----------------------------------------------------------------------------

std::string NumberText::Decimal(int value) {
    char buffer[16];
    const int length = std::snprintf(buffer, sizeof buffer, "%d", value);
    return std::string(buffer, static_cast<size_t>(length));
}

std::string NumberText::DecimalTwoDigits(int value) {
    // Widened so that the magnitude of the lowest int is representable.
    const long long wide = value;
    const long long magnitude = wide < 0 ? -wide : wide;
    char buffer[16];
    const int length =
        std::snprintf(buffer, sizeof buffer, "%s%02lld", wide < 0 ? "-" : "", magnitude);
    return std::string(buffer, static_cast<size_t>(length));
}

// --- Thousands form and tenths -----------------------------------------------------------------

std::string NumberText::Thousands(int value) {
    if (value < 1000) {
        return Decimal(value);
    }
    char buffer[24];
    const int length =
        std::snprintf(buffer, sizeof buffer, "%d.%02dk", value / 1000, (value % 1000) / 10);
    return std::string(buffer, static_cast<size_t>(length));
}

std::string NumberText::Thousands(float value) {
    if (!(value >= 1000.0f)) {
        return General(value);
    }
    // Every float from 1000 up is exact in double, and so is its remainder by 1000; floats
    // past 2^63 have thousands beyond any integer type, so they are printed from double.
    const double wide = static_cast<double>(value);
    const double remainder = std::fmod(wide, 1000.0);
    const int tens = static_cast<int>(remainder / 10.0);
    char buffer[64];
    int length = 0;
    if (wide < 9.0e18) {
        const long long whole = static_cast<long long>(wide);
        length = std::snprintf(buffer, sizeof buffer, "%lld.%02dk", whole / 1000, tens);
    } else {
        length =
            std::snprintf(buffer, sizeof buffer, "%.0f.%02dk", std::floor(wide / 1000.0), tens);
    }
    return std::string(buffer, static_cast<size_t>(length));
}

float NumberText::RoundTenths(float value) {
    const float scaled = value * 10.0f;
    if (std::isinf(scaled) || std::isnan(scaled)) {
        return value;
    }
    return engine::roundHalfToEven(scaled) * 0.1f;
}
