#include "engine/device/BrowserVibration.h"

#include <algorithm>

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>

// clang-format off
EM_JS(void, sunwire_vibrate, (int milliseconds), {
    if (typeof navigator === "undefined" || typeof navigator.vibrate !== "function") return;
    try {
        navigator.vibrate(milliseconds);
    } catch (e) {
        // A page without a user gesture yet may be refused; a missed buzz is harmless.
    }
});
// clang-format on
#else
namespace {
void sunwire_vibrate(int) {}
}  // namespace
#endif

namespace engine {

namespace {
// navigator.vibrate takes an unsigned long; a very long buzz is a mistake, not a wish.
constexpr int64_t kLongestMilliseconds = 10000;
}  // namespace

void BrowserVibration::vibrate(int64_t milliseconds) {
    if (milliseconds <= 0) {
        return;
    }
    sunwire_vibrate(static_cast<int>(std::min(milliseconds, kLongestMilliseconds)));
}

void BrowserVibration::vibrateDefault() {
    sunwire_vibrate(static_cast<int>(kDefaultMilliseconds));
}

void BrowserVibration::cancel() {
    sunwire_vibrate(0);
}

}  // namespace engine
