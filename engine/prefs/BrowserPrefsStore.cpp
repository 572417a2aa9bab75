#include "engine/prefs/BrowserPrefsStore.h"

#include <emscripten/emscripten.h>

#include <charconv>
#include <cstdlib>

#include "engine/core/Log.h"

// The browser side. Every call guards against the store throwing: a page with storage blocked
// throws on the first touch of window.localStorage, and a full store throws on setItem.
// clang-format off
EM_JS(char*, sunwire_storage_entries, (const char* prefixPtr), {
    var prefix = UTF8ToString(prefixPtr);
    var text = "";
    try {
        var storage = window.localStorage;
        for (var i = 0; i < storage.length; ++i) {
            var key = storage.key(i);
            if (key === null || key.indexOf(prefix) !== 0) continue;
            var value = storage.getItem(key);
            // One entry per line; keys of ours never hold a line break or '='.
            text += key.substring(prefix.length) + "=" + (value === null ? "" : value) + "\n";
        }
    } catch (e) {
        return 0;
    }
    var size = lengthBytesUTF8(text) + 1;
    var out = _malloc(size);
    stringToUTF8(text, out, size);
    return out;
});

EM_JS(int, sunwire_storage_set, (const char* keyPtr, int value), {
    try {
        window.localStorage.setItem(UTF8ToString(keyPtr), String(value));
        return 1;
    } catch (e) {
        return 0;
    }
});

EM_JS(int, sunwire_storage_remove, (const char* keyPtr), {
    try {
        window.localStorage.removeItem(UTF8ToString(keyPtr));
        return 1;
    } catch (e) {
        return 0;
    }
});

EM_JS(int, sunwire_storage_move, (const char* fromPtr, const char* toPtr), {
    try {
        var storage = window.localStorage;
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

namespace {
bool parseValue(std::string_view text, int32_t& out) {
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, out);
    return error == std::errc{} && stop == end && !text.empty();
}
}  // namespace

BrowserPrefsStore::BrowserPrefsStore(std::string prefix) : prefix_(std::move(prefix)) {
    load();
}

void BrowserPrefsStore::load() {
    char* entries = sunwire_storage_entries(prefix_.c_str());
    if (entries == nullptr) {
        stopSaving("the browser refuses its local storage");
        return;
    }
    std::string_view rest(entries);
    while (!rest.empty()) {
        const size_t lineEnd = rest.find('\n');
        const std::string_view line = rest.substr(0, lineEnd);
        rest.remove_prefix(lineEnd == std::string_view::npos ? rest.size() : lineEnd + 1);
        const size_t equals = line.find('=');
        if (equals != std::string_view::npos) {
            loadEntry(line.substr(0, equals), line.substr(equals + 1));
        }
    }
    std::free(entries);
}

void BrowserPrefsStore::loadEntry(std::string_view key, std::string_view text) {
    static constexpr std::string_view kDamaged = "damaged.";
    if (key.substr(0, kDamaged.size()) == kDamaged) {
        return;
    }
    int32_t value = 0;
    if (parseValue(text, value)) {
        values_.emplace(std::string(key), value);
        return;
    }
    const std::string from = prefix_ + std::string(key);
    const std::string to = prefix_ + std::string(kDamaged) + std::string(key);
    sunwire_storage_move(from.c_str(), to.c_str());
    Log::warning("saved value '" + std::string(key) + "' is not a number; kept aside as '" + to +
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
