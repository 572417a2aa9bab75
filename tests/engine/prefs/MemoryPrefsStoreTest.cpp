/*
 * Checks the in-memory preference store: defaults for absent keys, which calls count as writes,
 * and that working with existing keys does not touch the heap. Each test uses its own store, so
 * counts start at zero.
 */
#include "engine/prefs/MemoryPrefsStore.h"

#include <gtest/gtest.h>

#include <limits>

#include "CountingAllocator.h"

namespace engine {
namespace {

TEST(MemoryPrefsStore, StoresReadsAndRemovesValues) {
    MemoryPrefsStore store;
    EXPECT_EQ(store.get("Coins", 10000), 10000);
    EXPECT_FALSE(store.has("Coins"));

    // None of these equals the default of 10000, so a lookup that wrongly fell back would show.
    // Zero and the limits rule out a special value standing for "not set".
    const int32_t values[] = {0, -1, std::numeric_limits<int32_t>::min(),
                              std::numeric_limits<int32_t>::max(), 7};
    for (int32_t value : values) {
        store.set("Coins", value);
        EXPECT_EQ(store.get("Coins", 10000), value);
    }
    EXPECT_TRUE(store.has("Coins"));
    EXPECT_EQ(store.get("Level", 3), 3) << "another key keeps its default";

    store.remove("Coins");
    EXPECT_FALSE(store.has("Coins"));
    EXPECT_EQ(store.get("Coins", 10000), 10000);
}

TEST(MemoryPrefsStore, CountsOnlyWritesThatChangeSomething) {
    MemoryPrefsStore store;
    // Storing the default of a missing key is still a write: the key exists afterwards.
    store.set("Times", 0);
    EXPECT_TRUE(store.has("Times"));
    EXPECT_EQ(store.writeCount(), 1u);

    for (int frame = 0; frame < 100; ++frame) {
        store.set("Times", 0);
    }
    // Neither the hundred equal sets nor removing an absent key may raise the count.
    store.remove("Missing");
    EXPECT_EQ(store.writeCount(), 1u);

    store.set("Times", 1);
    store.remove("Times");
    // One for creating the key, one for the change to 1 and one for the removal.
    EXPECT_EQ(store.writeCount(), 3u);
}

TEST(MemoryPrefsStore, ExistingKeysAllocateNothing) {
    MemoryPrefsStore store;
    // Longer than any small-string buffer, so a temporary std::string would have to allocate.
    const char name[] = "slot_with_a_rather_long_identifier_LevelCount";
    std::string_view key(name);
    // Creates the key before counting starts, since a new entry may allocate.
    store.set(key, 1);

    const uint64_t before = testsupport::heapAllocations();
    int32_t sum = 0;
    for (int32_t frame = 0; frame < 100; ++frame) {
        store.set(key, frame);
        // The first set changes the value and the second repeats it, so both paths are measured.
        store.set(key, frame);
        sum += store.get(key, 0);
        sum += store.has(key) ? 1 : 0;
    }
    EXPECT_EQ(testsupport::heapAllocations() - before, 0u);
    // 0 + 1 + ... + 99 = 4950 from the reads, plus 100 successful has() calls.
    EXPECT_EQ(sum, 4950 + 100);
}

}  // namespace
}  // namespace engine
