#include "engine/prefs/SqlitePrefsStore.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

std::string readBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Runs SQL on a file with a plain connection, the way another program would.
void runSql(const fs::path& file, const char* sql, bool keepJournal = false) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    if (keepJournal) {
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    }
    char* error = nullptr;
    int rc = sqlite3_exec(db, sql, nullptr, nullptr, &error);
    EXPECT_EQ(rc, SQLITE_OK) << (error != nullptr ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
}

class SqlitePrefsStoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "sunwire-prefs-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        path = (dir / "progress.db").string();
    }

    void TearDown() override {
        std::error_code ec;
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(dir, ec)) {
            fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, ec);
        }
        fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(dir, ec);
    }

    fs::path dir;
    std::string path;
};

TEST_F(SqlitePrefsStoreTest, ReopenKeepsEveryValue) {
    // A missing parent directory is created on open.
    path = (dir / "nested" / "data" / "progress.db").string();
    const std::vector<std::pair<std::string, int32_t>> values = {
        {"Coins", 10250},
        {"Level", -3},
        {"Min", std::numeric_limits<int32_t>::min()},
        {"Max", std::numeric_limits<int32_t>::max()},
        {"Zero", 0},
        {"it's'); DROP TABLE prefs; --", 5},
        {"Slot 3 isUnlock", 1},
    };
    LogCapture log;
    {
        SqlitePrefsStore store(path);
        ASSERT_TRUE(store.isSaving());
        for (const auto& [key, value] : values) {
            store.set(key, value);
        }
        store.set("Coins", 1);
        store.set("Coins", 10250);
        store.set("Removed", 9);
        store.remove("Removed");
    }
    SqlitePrefsStore reopened(path);
    EXPECT_TRUE(reopened.isSaving());
    for (const auto& [key, value] : values) {
        EXPECT_EQ(reopened.get(key, 77), value) << key;
    }
    EXPECT_FALSE(reopened.has("Removed"));
    EXPECT_TRUE(log.lines().empty());
}

bool readInt(int fd, int32_t& value) {
    char* bytes = reinterpret_cast<char*>(&value);
    size_t got = 0;
    while (got < sizeof value) {
        ssize_t n = read(fd, bytes + got, sizeof value - got);
        if (n <= 0) {
            return false;
        }
        got += static_cast<size_t>(n);
    }
    return true;
}

// The writer reports a value only after set() returned; whatever the kill interrupts, the file
// must then hold that value or the one being written, and the companion key must match.
[[noreturn]] void runWriter(const std::string& path, int ackFd) {
    SqlitePrefsStore store(path);
    if (!store.isSaving()) {
        _exit(2);
    }
    int32_t value = store.get("Counter", 0);
    for (;;) {
        ++value;
        store.set("Counter", value);
        store.set("Mirror", -value);
        if (write(ackFd, &value, sizeof value) != sizeof value) {
            _exit(1);
        }
    }
}

TEST_F(SqlitePrefsStoreTest, KilledWriterNeverLosesAnAcknowledgedValue) {
    const int killAfterAcks[] = {1, 23, 160, 700, 2500};
    int32_t lastAck = 0;
    for (int acksWanted : killAfterAcks) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            runWriter(path, fds[1]);
        }
        close(fds[1]);
        int acks = 0;
        int32_t value = 0;
        while (acks < acksWanted && readInt(fds[0], value)) {
            lastAck = value;
            ++acks;
        }
        kill(child, SIGKILL);
        // Acks already in the pipe when the kill landed still count.
        while (readInt(fds[0], value)) {
            lastAck = value;
        }
        close(fds[0]);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_GE(acks, 1) << "the writer never acknowledged a value; exit status " << status;

        LogCapture log;
        SqlitePrefsStore store(path);
        int32_t counter = store.get("Counter", -1);
        int32_t mirror = store.get("Mirror", 1);
        EXPECT_TRUE(store.isSaving());
        EXPECT_TRUE(log.lines().empty()) << log.lines().front();
        EXPECT_GE(counter, lastAck) << "after " << acksWanted << " acks";
        EXPECT_LE(counter, lastAck + 1) << "after " << acksWanted << " acks";
        EXPECT_TRUE(mirror == -counter || mirror == -(counter - 1))
            << "counter " << counter << " mirror " << mirror;
        lastAck = counter;
    }
}

struct DamageCase {
    const char* name;
    void (*make)(const fs::path& file);
    bool hasJournal;
};

void makeGarbage(const fs::path& file) {
    std::string bytes;
    for (int i = 0; i < 3000; ++i) {
        bytes.push_back(static_cast<char>((i * 37 + 11) % 251));
    }
    writeBytes(file, bytes);
}

void makeForeignDatabase(const fs::path& file) {
    runSql(file,
           "CREATE TABLE scores(name TEXT, points INTEGER); INSERT INTO scores VALUES('a', 1);");
}

void makeForeignWalDatabase(const fs::path& file) {
    runSql(file,
           "PRAGMA journal_mode=WAL; CREATE TABLE notes(body TEXT);"
           "INSERT INTO notes VALUES('kept in the journal');",
           true);
}

void makeOurIdWithOddTable(const fs::path& file) {
    runSql(file,
           "PRAGMA application_id = 1398099543; PRAGMA user_version = 1;"
           "CREATE TABLE prefs(key TEXT PRIMARY KEY, value TEXT);");
}

void makeOurIdWithoutTable(const fs::path& file) {
    runSql(file,
           "PRAGMA application_id = 1398099543; PRAGMA user_version = 1;"
           "CREATE TABLE other(x);");
}

void makeCorruptPage(const fs::path& file) {
    {
        SqlitePrefsStore store(file.string());
        for (int32_t i = 0; i < 600; ++i) {
            store.set("upgrade button number " + std::to_string(i) + " UpLevel", i);
        }
    }
    std::string bytes = readBytes(file);
    ASSERT_GT(bytes.size(), 4u * 4096u);
    for (size_t i = 2 * 4096; i < 3 * 4096; ++i) {
        bytes[i] = static_cast<char>(0x5A);
    }
    writeBytes(file, bytes);
}

// Rows still read fine; only the integrity check notices.
void makeCorruptFreeList(const fs::path& file) {
    {
        SqlitePrefsStore store(file.string());
        for (int32_t i = 0; i < 600; ++i) {
            store.set("upgrade button number " + std::to_string(i) + " UpLevel", i);
        }
        for (int32_t i = 0; i < 550; ++i) {
            store.remove("upgrade button number " + std::to_string(i) + " UpLevel");
        }
    }
    std::string bytes = readBytes(file);
    auto byteAt = [&](size_t i) { return static_cast<uint32_t>(static_cast<uint8_t>(bytes[i])); };
    uint32_t trunk = byteAt(32) << 24 | byteAt(33) << 16 | byteAt(34) << 8 | byteAt(35);
    ASSERT_GT(trunk, 1u) << "no free pages to damage";
    for (size_t i = (trunk - 1) * 4096; i < trunk * 4096; ++i) {
        bytes[i] = static_cast<char>(0x7F);
    }
    writeBytes(file, bytes);
}

TEST_F(SqlitePrefsStoreTest, DamagedOrForeignFileIsMovedAsideAndStoreStartsFresh) {
    const DamageCase cases[] = {
        {"garbage bytes", makeGarbage, false},
        {"foreign database", makeForeignDatabase, false},
        {"foreign database with journal", makeForeignWalDatabase, true},
        {"our id with odd table", makeOurIdWithOddTable, false},
        {"our id without table", makeOurIdWithoutTable, false},
        {"corrupt page", makeCorruptPage, false},
        {"corrupt free list", makeCorruptFreeList, false},
    };
    for (const DamageCase& damage : cases) {
        SCOPED_TRACE(damage.name);
        fs::remove_all(dir);
        fs::create_directories(dir);
        damage.make(path);
        std::string original = readBytes(path);
        std::string journal = damage.hasJournal ? readBytes(path + "-wal") : "";
        ASSERT_FALSE(original.empty());
        ASSERT_EQ(damage.hasJournal, !journal.empty());

        LogCapture log;
        {
            SqlitePrefsStore store(path);
            EXPECT_TRUE(store.isSaving());
            EXPECT_EQ(store.get("upgrade button number 5 UpLevel", -1), -1);
            store.set("Coins", 12);
        }
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_TRUE(log.contains(path + " is damaged"));
        EXPECT_TRUE(log.contains("moved it to " + path + ".damaged "));
        EXPECT_EQ(readBytes(path + ".damaged"), original);
        if (damage.hasJournal) {
            EXPECT_EQ(readBytes(path + ".damaged-wal"), journal);
        }

        SqlitePrefsStore reopened(path);
        EXPECT_EQ(reopened.get("Coins", 0), 12);
        EXPECT_EQ(log.lines().size(), 1u);
    }
}

TEST_F(SqlitePrefsStoreTest, MovingAsideNeverOverwritesAnEarlierDamagedFile) {
    writeBytes(path + ".damaged", "first");
    writeBytes(path + ".damaged.1", "second");
    makeGarbage(path);
    std::string third = readBytes(path);

    LogCapture log;
    { SqlitePrefsStore store(path); }
    writeBytes(path, "fourth, not a database either");
    { SqlitePrefsStore store(path); }

    EXPECT_EQ(readBytes(path + ".damaged"), "first");
    EXPECT_EQ(readBytes(path + ".damaged.1"), "second");
    EXPECT_EQ(readBytes(path + ".damaged.2"), third);
    EXPECT_EQ(readBytes(path + ".damaged.3"), "fourth, not a database either");
    EXPECT_EQ(log.count("is damaged"), 2u);
}

// Plays a run after the store has gone memory-only: values stay readable, one log line total.
void expectMemoryOnlyRun(SqlitePrefsStore& store, const LogCapture& log) {
    for (int32_t frame = 0; frame < 50; ++frame) {
        store.set("Coins", frame);
        store.tick(0.1f);
    }
    store.sync();
    EXPECT_FALSE(store.isSaving());
    EXPECT_EQ(store.get("Coins", 0), 49);
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.contains("cannot save progress to " + store.path()));
}

TEST_F(SqlitePrefsStoreTest, UncreatableLocationRunsFromMemory) {
    // A regular file where the data directory should be stops creation even for root.
    writeBytes(dir / "blocker", "x");
    LogCapture log;
    SqlitePrefsStore store((dir / "blocker" / "sunwire" / "progress.db").string());
    expectMemoryOnlyRun(store, log);
}

TEST_F(SqlitePrefsStoreTest, ReadOnlyDirectoryOrFileRunsFromMemory) {
    if (geteuid() == 0) {
        GTEST_SKIP() << "permission bits do not stop root; the other unwritable cases cover it";
    }
    {
        LogCapture log;
        fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
        SqlitePrefsStore store(path);
        expectMemoryOnlyRun(store, log);
    }
    fs::permissions(dir, fs::perms::owner_all);
    {
        SqlitePrefsStore store(path);
        store.set("Level", 4);
    }
    fs::permissions(path, fs::perms::owner_read);
    LogCapture log;
    SqlitePrefsStore store(path);
    EXPECT_EQ(store.get("Level", 0), 4) << "a read-only file still provides its values";
    expectMemoryOnlyRun(store, log);
}

TEST_F(SqlitePrefsStoreTest, FailingWritesSwitchToMemoryOnly) {
    LogCapture log;
    SqlitePrefsStore store(path);
    store.set("Coins", 5);
    ASSERT_TRUE(store.isSaving());

    // Another connection holding the write lock makes every write of ours fail, like a full
    // disk would, whoever runs the test.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    expectMemoryOnlyRun(store, log);
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    SqlitePrefsStore reopened(path);
    EXPECT_EQ(reopened.get("Coins", 0), 5);
}

struct FileState {
    uintmax_t size;
    fs::file_time_type modified;
    bool operator==(const FileState&) const = default;
};

FileState stateOf(const fs::path& file) {
    std::error_code ec;
    return {fs::file_size(file, ec), fs::last_write_time(file, ec)};
}

TEST_F(SqlitePrefsStoreTest, RewritingStoredValuesTouchesNothing) {
    SqlitePrefsStore store(path);
    store.set("Coins", 5);
    store.set("Level", 2);
    store.sync();
    uint64_t writes = store.writeCount();
    FileState file = stateOf(path);
    FileState journal = stateOf(path + "-wal");

    for (int frame = 0; frame < 1000; ++frame) {
        store.set("Coins", 5);
        store.set("Level", 2);
        store.tick(0.016f);
    }
    EXPECT_EQ(store.writeCount(), writes);
    EXPECT_EQ(store.syncCount(), 1u);
    EXPECT_TRUE(stateOf(path) == file);
    EXPECT_TRUE(stateOf(path + "-wal") == journal);

    store.set("Coins", 6);
    EXPECT_EQ(store.writeCount(), writes + 1);
    EXPECT_FALSE(stateOf(path + "-wal") == journal);
}

TEST_F(SqlitePrefsStoreTest, TickSyncsAfterTwoSecondsOfRealTimeWhileDirty) {
    enum Action { Set, Tick, Sync };
    struct Step {
        Action action;
        float seconds;
        uint64_t syncsAfter;
    };
    struct Script {
        const char* name;
        std::vector<Step> steps;
    };
    const Script scripts[] = {
        {"syncs at two seconds, not before",
         {{Set, 0, 0}, {Tick, 1.0f, 0}, {Tick, 0.99f, 0}, {Tick, 0.02f, 1}, {Tick, 5.0f, 1}}},
        {"time while clean does not count",
         {{Tick, 10.0f, 0}, {Set, 0, 0}, {Tick, 1.5f, 0}, {Tick, 0.5f, 1}}},
        {"an explicit sync restarts the interval",
         {{Set, 0, 0},
          {Tick, 1.5f, 0},
          {Sync, 0, 1},
          {Set, 0, 1},
          {Tick, 1.5f, 1},
          {Tick, 0.5f, 2}}},
        {"one long frame", {{Set, 0, 0}, {Tick, 3.0f, 1}, {Sync, 0, 1}}},
    };
    for (const Script& script : scripts) {
        SCOPED_TRACE(script.name);
        fs::remove(path);
        SqlitePrefsStore store(path);
        int32_t value = 0;
        for (const Step& step : script.steps) {
            if (step.action == Set) {
                store.set("Coins", ++value);
            } else if (step.action == Tick) {
                store.tick(step.seconds);
            } else {
                store.sync();
            }
            EXPECT_EQ(store.syncCount(), step.syncsAfter);
        }
        // A completed sync leaves nothing in the journal: it is all in the fsynced file.
        EXPECT_EQ(fs::file_size(path + "-wal"), 0u);
    }
}

TEST(SqlitePrefsStoreDataDirectory, FollowsXdgThenHome) {
    struct Case {
        const char* xdg;
        const char* home;
        const char* expected;
    };
    const Case cases[] = {
        {"/xdg/data", "/home/p", "/xdg/data/sunwire"},
        {"", "/home/p", "/home/p/.local/share/sunwire"},
        {"relative/data", "/home/p", "/home/p/.local/share/sunwire"},
        {nullptr, nullptr, "./sunwire-data"},
    };
    auto saved = [](const char* name) -> std::optional<std::string> {
        const char* value = std::getenv(name);
        return value == nullptr ? std::nullopt : std::optional<std::string>(value);
    };
    auto put = [](const char* name, const char* value) {
        value == nullptr ? unsetenv(name) : setenv(name, value, 1);
    };
    std::optional<std::string> xdg = saved("XDG_DATA_HOME");
    std::optional<std::string> home = saved("HOME");
    for (const Case& c : cases) {
        put("XDG_DATA_HOME", c.xdg);
        put("HOME", c.home);
        EXPECT_EQ(SqlitePrefsStore::defaultDataDirectory(), c.expected);
    }
    put("XDG_DATA_HOME", xdg ? xdg->c_str() : nullptr);
    put("HOME", home ? home->c_str() : nullptr);
    EXPECT_EQ(SqlitePrefsStore::pathIn("/d"), "/d/progress.db");
}

}  // namespace
}  // namespace engine
