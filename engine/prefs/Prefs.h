#pragma once

#include <cstdint>
#include <string_view>

#include "engine/prefs/PrefsStore.h"

namespace engine {

// The one door game code uses to reach saved progress. The app installs the platform's store at
// start-up; until then (and after install(nullptr)) a built-in memory store answers, which keeps
// its values for the life of the process.
class Prefs {
  public:
    static int32_t get(std::string_view key, int32_t defaultValue);
    static void set(std::string_view key, int32_t value);
    static bool has(std::string_view key);

    // Does not take ownership: the store must outlive its installation.
    static void install(PrefsStore* store);
    static PrefsStore& store();
};

}  // namespace engine
