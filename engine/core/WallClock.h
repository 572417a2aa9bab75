#pragma once

#include <cstdint>

namespace engine {

// The calendar's time, for what counts real time between launches (time away, a day's
// reward). The engine itself has none: a program that wants it installs a source (the desktop
// and the browser builds the system clock); without one the time reads as unknown, so headless
// runs and tests stay repeatable unless they set a source of their own.
class WallClock {
  public:
    using Source = int64_t (*)();

    WallClock() = delete;

    // Seconds since 1970-01-01 UTC, or -1 when no source is installed.
    static int64_t nowSeconds() { return source_ != nullptr ? source_() : -1; }
    static void setSource(Source source) { source_ = source; }
    // The system clock, for the programs that install it.
    static int64_t systemSeconds();

  private:
    static inline Source source_ = nullptr;
};

}  // namespace engine
