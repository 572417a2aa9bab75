/*
 * Keeps one process-wide table in which a name's position in the deque is its id, and a sorted map
 * leads from the text back to that position. Interning appends to both containers, and lookups by
 * text or by id read them. Nothing is removed, so ids and returned references stay good.
 */
#include "engine/render/ShaderNames.h"

#include <deque>
#include <functional>
#include <map>

namespace engine {

namespace {
struct NameTable {
    // A deque keeps every string at its address, so the map's keys can view them.
    std::deque<std::string> names;
    std::map<std::string_view, int, std::less<>> ids;
};

NameTable& table() {
    static NameTable instance;
    return instance;
}
}  // namespace

int ShaderNames::id(std::string_view name) {
    NameTable& t = table();
    if (auto it = t.ids.find(name); it != t.ids.end()) {
        return it->second;
    }
    const int next = static_cast<int>(t.names.size());
    t.names.emplace_back(name);
    // The key views the stored copy, because the caller's buffer may be gone after this call.
    t.ids.emplace(std::string_view(t.names.back()), next);
    return next;
}

int ShaderNames::find(std::string_view name) {
    const NameTable& t = table();
    if (auto it = t.ids.find(name); it != t.ids.end()) {
        return it->second;
    }
    return -1;
}

const std::string& ShaderNames::name(int id) {
    static const std::string kEmpty;
    const NameTable& t = table();
    if (id < 0 || id >= static_cast<int>(t.names.size())) {
        return kEmpty;
    }
    return t.names[static_cast<size_t>(id)];
}

int ShaderNames::count() {
    return static_cast<int>(table().names.size());
}

}  // namespace engine
