#include "engine/prefs/PrefsHandOff.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fcntl.h>

#include <cstddef>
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
            ring.reset(40, 1);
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
                const long at = static_cast<long>(((40 + c.tornRecord) % PrefsHandOff::kCapacity) *
                                                  sizeof(PrefsHandOff::Record)) +
                                static_cast<long>(offsetof(PrefsHandOff::Record, value));
                std::fseek(f, at, SEEK_SET);
                const int byte = std::fgetc(f);
                std::fseek(f, at, SEEK_SET);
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
            EXPECT_EQ(records[i].value, static_cast<int32_t>(100 * (records[i].seq - 40)));
            EXPECT_EQ(std::string(records[i].key, records[i].keyLength), "Coins");
        }
        reopened.discard();
        EXPECT_FALSE(fs::exists(file));
    }
}

TEST_F(PrefsHandOffTest, RefusesWhatDoesNotFitAndASecondGameOnTheSameSave) {
    PrefsHandOff ring;
    ASSERT_TRUE(ring.open(file));
    ring.reset(0, 1);
    EXPECT_FALSE(
        ring.append(PrefsHandOff::Op::Set, std::string(PrefsHandOff::kKeyCapacity + 1, 'k'), 1, 0));
    EXPECT_TRUE(
        ring.append(PrefsHandOff::Op::Set, std::string(PrefsHandOff::kKeyCapacity, 'k'), 1, 0));
    for (size_t i = 1; i < PrefsHandOff::kCapacity; ++i) {
        ASSERT_TRUE(ring.append(PrefsHandOff::Op::Remove, "Level", 0, 0));
    }
    EXPECT_FALSE(ring.append(PrefsHandOff::Op::Set, "Coins", 1, 0)) << "full until committed";
    ring.committed(1);
    EXPECT_TRUE(ring.append(PrefsHandOff::Op::Set, "Coins", 1, 0));

    PrefsHandOff second;
    EXPECT_FALSE(second.open(file)) << "the first one holds the ring";
}

// The ring's descriptor holds its lock: it stays open while the ring lives and is closed exactly
// once, however the ring ends, so a descriptor opened since under the same number survives.
TEST_F(PrefsHandOffTest, KeepsItsDescriptorAndClosesItOnce) {
    enum class End { Destroyed, Discarded, SetAside };
    for (const End end : {End::Destroyed, End::Discarded, End::SetAside}) {
        SCOPED_TRACE(static_cast<int>(end));
        auto openDescriptors = [] {
            return std::distance(fs::directory_iterator("/proc/self/fd"), fs::directory_iterator{});
        };
        const auto before = openDescriptors();
        int bystander = -1;
        {
            PrefsHandOff ring;
            ASSERT_TRUE(ring.open(file));
            EXPECT_EQ(openDescriptors(), before + 1) << "the ring keeps its descriptor";
            std::string keptAs;
            if (end == End::Discarded) {
                ring.discard();
            } else if (end == End::SetAside) {
                ASSERT_TRUE(ring.setAside(keptAs));
                EXPECT_TRUE(fs::exists(keptAs));
            }
            if (end != End::Destroyed) {
                bystander = ::open(dir.c_str(), O_RDONLY | O_CLOEXEC);
            }
        }
        if (bystander >= 0) {
            EXPECT_NE(fcntl(bystander, F_GETFD), -1) << "closed by the ring's destructor";
            close(bystander);
        }
        EXPECT_EQ(openDescriptors(), before);
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
}

// A runtime folder the ring cannot be made in passes to /dev/shm, as an unset one does.
TEST_F(PrefsHandOffTest, UnusableRuntimeFolderFallsBackToSharedMemory) {
    if (!fs::is_directory("/dev/shm")) {
        GTEST_SKIP() << "no /dev/shm here";
    }
    const fs::path notAFolder = dir / "plain-file";
    std::FILE* f = std::fopen(notAFolder.c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fclose(f);
    struct Case {
        const char* name;
        const char* runtime;
    };
    // /proc refuses new files even to root, as a read-only or full folder would.
    const Case cases[] = {
        {"unset", nullptr},
        {"relative", "run/user"},
        {"not a folder", notAFolder.c_str()},
        {"cannot be written", "/proc"},
    };
    const char* saved = std::getenv("XDG_RUNTIME_DIR");
    const std::string savedValue = saved != nullptr ? saved : "";
    const std::string database = (dir / "progress.db").string();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.runtime == nullptr ? unsetenv("XDG_RUNTIME_DIR")
                             : setenv("XDG_RUNTIME_DIR", c.runtime, 1);
        PrefsHandOff ring;
        ASSERT_TRUE(ring.openFor(database));
        EXPECT_EQ(fs::path(ring.path()).parent_path(), "/dev/shm");
        ring.discard();
    }
    saved != nullptr ? setenv("XDG_RUNTIME_DIR", savedValue.c_str(), 1)
                     : unsetenv("XDG_RUNTIME_DIR");
}

}  // namespace
}  // namespace engine
