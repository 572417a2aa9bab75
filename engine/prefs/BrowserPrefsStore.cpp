#include "engine/prefs/BrowserPrefsStore.h"

#include <emscripten/emscripten.h>

#include <cstdlib>
#include <vector>

#include "engine/core/Log.h"

// The browser side: the embedding page's store when it gives one (Module.saveStore, anything
// with localStorage's synchronous methods), else localStorage. Every call guards against the
// store throwing: a page with storage blocked throws on the first touch of
// window.localStorage, and a full store throws on setItem.
// clang-format off
// Keys and values cross one at a time, each as its own string: nothing a stored value holds
// (a line break, an '=') can pose as another key.
EM_JS(int, sunwire_storage_length, (), {
    try {
        return (Module["saveStore"] || window.localStorage).length;
    } catch (e) {
        return -1;
    }
});

// The key at index i without the prefix, or 0 when it is not under the prefix (or is gone).
EM_JS(char*, sunwire_storage_key_at, (int index, const char* prefixPtr), {
    try {
        var prefix = UTF8ToString(prefixPtr);
        var key = (Module["saveStore"] || window.localStorage).key(index);
        if (key === null || key.indexOf(prefix) !== 0) return 0;
        var name = key.substring(prefix.length);
        var size = lengthBytesUTF8(name) + 1;
        var out = _malloc(size);
        stringToUTF8(name, out, size);
        return out;
    } catch (e) {
        return 0;
    }
});

EM_JS(char*, sunwire_storage_get, (const char* keyPtr), {
    try {
        var value = (Module["saveStore"] || window.localStorage).getItem(UTF8ToString(keyPtr));
        if (value === null) return 0;
        var size = lengthBytesUTF8(value) + 1;
        var out = _malloc(size);
        stringToUTF8(value, out, size);
        return out;
    } catch (e) {
        return 0;
    }
});

EM_JS(int, sunwire_storage_set, (const char* keyPtr, int value), {
    try {
        (Module["saveStore"] || window.localStorage).setItem(UTF8ToString(keyPtr), String(value));
        return 1;
    } catch (e) {
        return 0;
    }
});

EM_JS(int, sunwire_storage_remove, (const char* keyPtr), {
    try {
        (Module["saveStore"] || window.localStorage).removeItem(UTF8ToString(keyPtr));
        return 1;
    } catch (e) {
        return 0;
    }
});

EM_JS(int, sunwire_storage_move, (const char* fromPtr, const char* toPtr), {
    try {
        var storage = Module["saveStore"] || window.localStorage;
        var from = UTF8ToString(fromPtr);
        storage.setItem(UTF8ToString(toPtr), storage.getItem(from));
        storage.removeItem(from);
        return 1;
    } catch (e) {
        return 0;
    }
});
// This tab's mark in "<prefix>open.tab", and a listener for another tab writing it: the storage
// event reaches every tab of the origin but the one that wrote. The listener is added even when
// the mark cannot be written, so a refused tab still learns of a newer one.
EM_JS(int, sunwire_storage_claim_tab, (const char* prefixPtr), {
    // A host's own save store has no storage events, and which of its pages may write is the
    // host's to say: the mark would only leave a stray key in the page's localStorage.
    if (Module["saveStore"]) return 1;
    var key = UTF8ToString(prefixPtr) + "open.tab";
    if (!globalThis.sunwireTab) {
        var tab = { key: key, token: Date.now() + "-" + Math.random().toString(36).slice(2),
                    other: false };
        globalThis.sunwireTab = tab;
        window.addEventListener("storage", function(event) {
            if (event.key === tab.key && event.newValue !== tab.token) tab.other = true;
        });
    }
    try {
        var storage = window.localStorage;
        var held = storage.getItem(key);
        // Another tab marked it since this one did: it is the newer one.
        if (held !== null && held !== globalThis.sunwireTab.token && globalThis.sunwireTab.claimed) {
            globalThis.sunwireTab.other = true;
            return 0;
        }
        storage.setItem(key, globalThis.sunwireTab.token);
        globalThis.sunwireTab.claimed = true;
        return 1;
    } catch (e) {
        return 0;
    }
});

EM_JS(int, sunwire_storage_other_tab, (), {
    return globalThis.sunwireTab && globalThis.sunwireTab.other ? 1 : 0;
});
// clang-format on

namespace engine {

namespace {
constexpr std::string_view kDamaged = "damaged.";
constexpr std::string_view kOpenTab = "open.tab";
}  // namespace

BrowserPrefsStore::BrowserPrefsStore(std::string prefix, std::span<const PrefsLimit> limits)
    : prefix_(std::move(prefix)), limits_(limits) {
    load();
    claimTab();
}

void BrowserPrefsStore::claimTab() {
    if (sunwire_storage_claim_tab(prefix_.c_str()) == 0 && sunwire_storage_other_tab() != 0) {
        yieldToOtherTab();
    }
}

void BrowserPrefsStore::yieldToOtherTab() {
    otherTab_ = true;
    mayOverwrite_ = false;
    saving_ = false;
    Log::warning("prefs: " + std::string(kOtherTabText) +
                 "; this tab plays on from memory and saves nothing");
}

// Asked before every write, not only once a frame: a tab that was hidden while a newer one
// opened may change a value before its next frame.
bool BrowserPrefsStore::mayWrite() {
    if (saving_ && sunwire_storage_other_tab() != 0) {
        yieldToOtherTab();
    }
    return saving_;
}

void BrowserPrefsStore::tick(float realDeltaSeconds) {
    if (otherTab_) {
        return;
    }
    if (sunwire_storage_other_tab() != 0) {
        yieldToOtherTab();
        return;
    }
    if (saving_ || !mayOverwrite_) {
        return;
    }
    retryIn_ -= realDeltaSeconds > 0.0f ? realDeltaSeconds : 0.0f;
    if (retryIn_ > 0.0) {
        return;
    }
    retryIn_ = retrySeconds;
    retry();
}

// Writes the whole run (every value, and the removal of keys this run removed) once the browser
// takes writes again. Silent while it still refuses: the stretch was logged when it began.
void BrowserPrefsStore::retry() {
    claimTab();
    if (otherTab_) {
        return;
    }
    std::vector<std::string> stale;
    const int count = sunwire_storage_length();
    for (int i = 0; i < count; ++i) {
        char* key = sunwire_storage_key_at(i, prefix_.c_str());
        if (key == nullptr) {
            continue;
        }
        const std::string_view name(key);
        if (name != kOpenTab && name.substr(0, kDamaged.size()) != kDamaged && !has(name)) {
            stale.emplace_back(name);
        }
        std::free(key);
    }
    bool ok = count >= 0;
    for (auto it = values_.begin(); ok && it != values_.end(); ++it) {
        scratchKey_.assign(prefix_).append(it->first);
        ok = sunwire_storage_set(scratchKey_.c_str(), it->second) != 0;
    }
    for (const std::string& key : stale) {
        scratchKey_.assign(prefix_).append(key);
        ok = ok && sunwire_storage_remove(scratchKey_.c_str()) != 0;
    }
    if (!ok) {
        return;
    }
    saving_ = true;
    ++writeCount_;
    Log::info("prefs: saving progress to the browser's local storage again");
}

void BrowserPrefsStore::load() {
    const int count = sunwire_storage_length();
    if (count < 0) {
        // Whatever it holds could not be read: writing this visit's values over it would lose
        // it, so this visit stays in memory.
        mayOverwrite_ = false;
        stopSaving("the browser refuses its local storage");
        return;
    }
    // Keys first, values after: moving an entry aside while walking would shift the indices.
    std::vector<std::string> keys;
    for (int i = 0; i < count; ++i) {
        char* key = sunwire_storage_key_at(i, prefix_.c_str());
        if (key != nullptr) {
            keys.emplace_back(key);
            std::free(key);
        }
    }
    for (const std::string& key : keys) {
        const std::string stored = prefix_ + key;
        char* text = sunwire_storage_get(stored.c_str());
        if (text != nullptr) {
            loadEntry(key, text);
            std::free(text);
        }
    }
}

void BrowserPrefsStore::loadEntry(std::string_view key, std::string_view text) {
    if (key.substr(0, kDamaged.size()) == kDamaged || key == kOpenTab) {
        return;
    }
    int32_t value = 0;
    const SavedText verdict = parseSavedValue(key, text, limits_, value);
    if (verdict == SavedText::Value) {
        values_.emplace(std::string(key), value);
        return;
    }
    const std::string from = prefix_ + std::string(key);
    const std::string to = prefix_ + std::string(kDamaged) + std::string(key);
    sunwire_storage_move(from.c_str(), to.c_str());
    const char* what = verdict == SavedText::NotANumber ? "is not a whole number"
                                                        : "is outside the values it can hold";
    Log::warning("saved value '" + std::string(key) + "' " + what + "; kept aside as '" + to +
                 "', the game uses its default");
}

int32_t BrowserPrefsStore::get(std::string_view key, int32_t defaultValue) const {
    auto it = values_.find(key);
    return it == values_.end() ? defaultValue : it->second;
}

bool BrowserPrefsStore::has(std::string_view key) const {
    return values_.find(key) != values_.end();
}

void BrowserPrefsStore::set(std::string_view key, int32_t value) {
    auto it = values_.find(key);
    if (it != values_.end() && it->second == value) {
        return;
    }
    if (it == values_.end()) {
        values_.emplace(std::string(key), value);
    } else {
        it->second = value;
    }
    if (!mayWrite()) {
        return;
    }
    scratchKey_.assign(prefix_).append(key);
    ++writeCount_;
    if (sunwire_storage_set(scratchKey_.c_str(), value) == 0) {
        stopSaving("the browser refused a write to its local storage");
    }
}

void BrowserPrefsStore::remove(std::string_view key) {
    auto it = values_.find(key);
    if (it == values_.end()) {
        return;
    }
    values_.erase(it);
    if (!mayWrite()) {
        return;
    }
    scratchKey_.assign(prefix_).append(key);
    ++writeCount_;
    if (sunwire_storage_remove(scratchKey_.c_str()) == 0) {
        stopSaving("the browser refused a removal from its local storage");
    }
}

void BrowserPrefsStore::stopSaving(std::string_view reason) {
    saving_ = false;
    retryIn_ = retrySeconds;
    Log::warning(std::string(reason) + (mayOverwrite_
                                            ? ": playing on from memory, trying again every 2 s"
                                            : ": progress is kept for this visit only"));
}

}  // namespace engine
