#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

namespace engine {

// Things made by a generator from a few numbers (meshes of a given size, say), kept by those
// numbers so that asking again, in this level or the next, hands out the one already made
// instead of building it anew. Only for things nobody changes after they are made: every
// caller with the same numbers shares one. Entries that only the cache still holds are
// dropped once there are more than kKeep of them. Main thread only.
template <class T>
class GeneratedCache {
  public:
    static constexpr size_t kKeep = 256;
    // Room for the largest model: a house keys 4 sizes, 4 colours and 2 switches. Unused places
    // stay 0.
    using Key = std::array<float, 24>;

    // The thing made by `make()` for (`generator`, `key`), made now if it is not kept yet.
    // `generator` names the generator (a literal): equal keys of different ones never meet.
    template <class Make>
    std::shared_ptr<T> get(std::string_view generator, const Key& key, Make make) {
        for (const Entry& entry : entries_) {
            if (entry.generator == generator &&
                std::memcmp(entry.key.data(), key.data(), sizeof(Key)) == 0) {
                return entry.value;
            }
        }
        if (entries_.size() >= kKeep) {
            std::erase_if(entries_, [](const Entry& e) { return e.value.use_count() == 1; });
        }
        entries_.push_back({generator, key, make()});
        return entries_.back().value;
    }

    size_t size() const { return entries_.size(); }

  private:
    struct Entry {
        std::string_view generator;
        Key key;
        std::shared_ptr<T> value;
    };
    std::vector<Entry> entries_;
};

}  // namespace engine
