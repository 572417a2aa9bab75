/*
 * Forwards each call to the installed store, looked up afresh every time, or to the built-in one
 * while the pointer is null.
 */
#include "engine/prefs/Prefs.h"

#include "engine/prefs/MemoryPrefsStore.h"

namespace engine {

namespace {
PrefsStore* installedStore = nullptr;

PrefsStore& builtInStore() {
    static MemoryPrefsStore store;
    return store;
}
}  // namespace

int32_t Prefs::get(std::string_view key, int32_t defaultValue) {
    return store().get(key, defaultValue);
}

void Prefs::set(std::string_view key, int32_t value) {
    store().set(key, value);
}

bool Prefs::has(std::string_view key) {
    return store().has(key);
}

void Prefs::install(PrefsStore* store) {
    // Only the pointer changes: values set earlier stay in the previous store and aren't carried
    // over.
    installedStore = store;
}

PrefsStore& Prefs::store() {
    if (installedStore == nullptr) {
        return builtInStore();
    }
    return *installedStore;
}

}  // namespace engine
