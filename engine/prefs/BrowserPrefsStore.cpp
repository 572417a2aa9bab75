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
// clang-format on

namespace engine {

BrowserPrefsStore::BrowserPrefsStore(std::string prefix, std::span<const PrefsLimit> limits)
    : prefix_(std::move(prefix)), limits_(limits) {
    load();
}

void BrowserPrefsStore::load() {
    const int count = sunwire_storage_length();
    if (count < 0) {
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
    static constexpr std::string_view kDamaged = "damaged.";
    if (key.substr(0, kDamaged.size()) == kDamaged) {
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
    if (!saving_) {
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
    if (!saving_) {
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
    Log::warning(std::string(reason) + ": progress is kept for this visit only");
}

}  // namespace engine
