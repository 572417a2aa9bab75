#include "game/common/NumberText.h"

#include <cmath>
#include <cstdio>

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
