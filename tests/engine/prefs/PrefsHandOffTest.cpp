/*
 * Tests the hand-off ring, a file of numbered records that lets a later start replay changes the
 * save does not yet hold. Records are appended after a starting generation, and reopening the file
 * yields those that follow the generation the save reports. The tests tamper with the file between
 * two openings, so the first ring must be closed by then: an open ring refuses a second one.
 */
#include "engine/prefs/PrefsHandOff.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

namespace engine {
namespace {

namespace fs = std::filesystem;

class PrefsHandOffTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "sunwire-handoff-XXXXXX").string();
        // mkdtemp replaces the X characters in place, so it needs a writable buffer; the finished
        // name is read back from the same string.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        file = (dir / "ring").string();
    }
    void TearDown() override {
        std::error_code ec;
        // The error_code overload keeps a failed cleanup from throwing.
        fs::remove_all(dir, ec);
    }
    fs::path dir;
    std::string file;
};

// The ring may sit in a folder others can write to: a link planted at its name must not send
// our writes to the file it points at.
TEST_F(PrefsHandOffTest, RefusesALinkPlantedAtItsName) {
    const fs::path target = dir / "victim";
    {
        std::FILE* f = std::fopen(target.c_str(), "w");
        ASSERT_NE(f, nullptr);
        std::fputs("keep me", f);
        std::fclose(f);
    }
    fs::create_symlink(target, file);
    PrefsHandOff ring;
    EXPECT_FALSE(ring.open(file));
    // "keep me" is 7 bytes. Opening through the link and preparing the file for records would
    // change its size.
    EXPECT_EQ(fs::file_size(target), 7u);
}

// What the next start may replay after a kill: only an unbroken run of intact records that
// follow the file's generation, so a half-written record, or one after it, is never applied.
TEST_F(PrefsHandOffTest, ReplaysOnlyTheIntactRunAfterTheGeneration) {
    struct Case {
        const char* name;
        int tornRecord;  // 0: none; else the nth record appended gets a flipped byte
        uint64_t fileGeneration;
        size_t expected;
    };
    // Every case appends records 41 to 45. With generation 42 the run is 43, 44, 45, so 3 remain;
    // with record 43 torn and generation 40 only 41 and 42 count. Generation 30 would need record
    // 31 next, which the ring does not hold, so nothing is replayed.
    const Case cases[] = {
        {"all intact", 0, 40, 5},
        {"the file already holds the first two", 0, 42, 3},
        {"the file holds them all", 0, 45, 0},
        {"the third torn", 3, 40, 2},
        {"the first torn", 1, 40, 0},
        {"the file is older than the ring", 0, 30, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        {
            PrefsHandOff ring;
            ASSERT_TRUE(ring.open(file));
            // Sets the generation the numbering continues from, so the first append becomes 41.
            ring.reset(40);
            for (int i = 1; i <= 5; ++i) {
                ASSERT_TRUE(ring.append(PrefsHandOff::Op::Set, "Coins", 100 * i, 7u * i));
            }
            EXPECT_EQ(ring.lastAppended(), 45u);
        }
        if (c.tornRecord > 0) {
            std::string bytes;
            {
                std::FILE* f = std::fopen(file.c_str(), "r+b");
                ASSERT_NE(f, nullptr);
                // A record's slot is its number modulo the capacity, so the third record, number
                // 43, sits at slot 43 % kCapacity.
                const long at = static_cast<long>(((40 + c.tornRecord) % PrefsHandOff::kCapacity) *
                                                  sizeof(PrefsHandOff::Record)) +
                                20;  // inside the value
                std::fseek(f, at, SEEK_SET);
                const int byte = std::fgetc(f);
                std::fseek(f, at, SEEK_SET);
                // Flipping one bit guarantees the byte differs from what was stored, whatever it
                // was.
                std::fputc(byte ^ 0x10, f);
                std::fclose(f);
            }
        }
        PrefsHandOff reopened;
        ASSERT_TRUE(reopened.open(file));
        const auto records = reopened.unapplied(c.fileGeneration);
        ASSERT_EQ(records.size(), c.expected);
        for (size_t i = 0; i < records.size(); ++i) {
            EXPECT_EQ(records[i].seq, c.fileGeneration + 1 + i);
            // Undoes the numbering: record 43 was the third append and carries 300.
            EXPECT_EQ(records[i].value, static_cast<int32_t>(100 * (records[i].seq - 40)));
            EXPECT_EQ(std::string(records[i].key, records[i].keyLength), "Coins");
        }
        // Removes the file, so the next case starts with an empty ring.
        reopened.discard();
        EXPECT_FALSE(fs::exists(file));
    }
}

TEST_F(PrefsHandOffTest, RefusesWhatDoesNotFitAndASecondGameOnTheSameSave) {
    PrefsHandOff ring;
    ASSERT_TRUE(ring.open(file));
    ring.reset(0);
    // One byte over the limit is refused and must not use up a slot, or the fill below would fail
    // one append early.
    EXPECT_FALSE(
        ring.append(PrefsHandOff::Op::Set, std::string(PrefsHandOff::kKeyCapacity + 1, 'k'), 1, 0));
    EXPECT_TRUE(
        ring.append(PrefsHandOff::Op::Set, std::string(PrefsHandOff::kKeyCapacity, 'k'), 1, 0));
    // Starts at 1 because the longest allowed key already took a slot; together they fill the ring
    // exactly.
    for (size_t i = 1; i < PrefsHandOff::kCapacity; ++i) {
        ASSERT_TRUE(ring.append(PrefsHandOff::Op::Remove, "Level", 0, 0));
    }
    EXPECT_FALSE(ring.append(PrefsHandOff::Op::Set, "Coins", 1, 0)) << "full until committed";
    // Reports record 1 as stored in the save, which frees its slot for one more append.
    ring.committed(1);
    EXPECT_TRUE(ring.append(PrefsHandOff::Op::Set, "Coins", 1, 0));

    PrefsHandOff second;
    // The ring is held exclusively even against another object in the same process.
    EXPECT_FALSE(second.open(file)) << "the first one holds the ring";
}

}  // namespace
}  // namespace engine
