#include "engine/prefs/SqlitePrefsStore.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "FullDiskVfs.h"
#include "engine/core/Log.h"
#include "engine/prefs/PrefsHandOff.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Returns an empty string when the file cannot be opened, which the damage test uses to check that
// a journal is really there.
std::string readBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeBytes(const fs::path& file, const std::string& bytes) {
    // Replaces the whole content. The stream closes on return, so the bytes are in the file before
    // a store opens it.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Runs SQL on a file with a plain connection, the way another program would.
void runSql(const fs::path& file, const char* sql, bool keepJournal = false) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    if (keepJournal) {
        // Closing the last connection normally checkpoints and deletes the journal; this setting
        // leaves it beside the file.
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    }
    char* error = nullptr;
    int rc = sqlite3_exec(db, sql, nullptr, nullptr, &error);
    EXPECT_EQ(rc, SQLITE_OK) << (error != nullptr ? error : "");
    // SQLite allocated the message, so SQLite must free it; a null pointer is accepted.
    sqlite3_free(error);
    sqlite3_close(db);
}

// Reads one value from the database file alone, ignoring any journal beside it: what a power
// cut would leave.
std::optional<int64_t> valueInFileAlone(const fs::path& file, const char* key) {
    sqlite3* db = nullptr;
    // immutable=1 makes SQLite skip locking and the journal, so this works even while a store has
    // the file open.
    const std::string uri = "file:" + file.string() + "?immutable=1";
    std::optional<int64_t> value;
    if (sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) ==
        SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        // If preparing fails the statement stays null; the calls below then return errors or do
        // nothing, and the result stays empty.
        sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1", -1, &statement, nullptr);
        sqlite3_bind_text(statement, 1, key, -1, SQLITE_STATIC);
        if (sqlite3_step(statement) == SQLITE_ROW) {
            value = sqlite3_column_int64(statement, 0);
        }
        sqlite3_finalize(statement);
    }
    // A handle has to be closed even when opening failed.
    sqlite3_close(db);
    return value;
}

// The keys a played game leaves behind, in the order the game first writes them.
const std::vector<std::pair<std::string, int32_t>>& playedGame() {
    // A vector rather than a map, because the writing order is part of the data. The same list is
    // used to write the save and to check it.
    static const std::vector<std::pair<std::string, int32_t>> values = {
        {"Times", 1},         {"gameCounter", 7},           {"Coins", 10250},
        {"Level", 11},        {"LvlDisplay", 12},           {"Tries", 2},
        {"IsSoundOn", 0},     {"StepNumber0", 1},           {"Slot0isUnlock", 1},
        {"Slot1isUnlock", 1}, {"Slot0LevelCount", 3},       {"Income", 40},
        {"Voltage", 215},     {"UpgradeButton0UpLevel", 4}, {"HighCoins", 99000},
    };
    return values;
}

// The store is destroyed on return, so callers find everything in the database file and can edit
// its bytes directly.
void writePlayedGame(const fs::path& file) {
    SqlitePrefsStore store(file.string());
    for (const auto& [key, value] : playedGame()) {
        store.set(key, value);
    }
}

class SqlitePrefsStoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "sunwire-prefs-XXXXXX").string();
        // The directory name is completed in place, so the string is copied into `dir` only
        // afterwards.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        path = (dir / "progress.db").string();
    }

    void TearDown() override {
        std::error_code ec;
        // A run that never saved (read-only cases) leaves its hand-off on the memory file system.
        fs::remove(PrefsHandOff::pathFor(path), ec);
        // Some tests take write permission away. Deleting an entry needs write permission on its
        // folder, so permissions are given back before removal.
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
        // Changes the value and puts it back, so the last write must win over the one between.
        store.set("Coins", 1);
        store.set("Coins", 10250);
        store.set("Removed", 9);
        // A key set and removed in the same run must not come back on reopening.
        store.remove("Removed");
    }
    SqlitePrefsStore reopened(path);
    EXPECT_TRUE(reopened.isSaving());
    for (const auto& [key, value] : values) {
        EXPECT_EQ(reopened.get(key, 77), value) << key;
    }
    EXPECT_FALSE(reopened.has("Removed"));
    // The capture spans both openings: neither a first start nor a normal reopen may log anything.
    EXPECT_TRUE(log.lines().empty());
}

bool readInt(int fd, int32_t& value) {
    char* bytes = reinterpret_cast<char*>(&value);
    size_t got = 0;
    // A pipe may deliver fewer bytes than asked for, so reading goes on until the integer is
    // whole. End of file or an error in between counts as no value.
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
        // _exit skips destructors and exit handlers, which in a forked child belong to the test
        // process. The code 2 shows up in the parent's failure message.
        _exit(2);
    }
    // Continues from the saved counter, so values keep rising over all rounds and an old value
    // cannot pass for a new one.
    int32_t value = store.get("Counter", 0);
    for (;;) {
        ++value;
        store.set("Counter", value);
        // Written second, so a kill between the two sets leaves Mirror exactly one step behind
        // Counter.
        store.set("Mirror", -value);
        // Real-time ticks keep the store thread checkpointing while the kill lands.
        store.tick(0.25f);
        if (write(ackFd, &value, sizeof value) != sizeof value) {
            _exit(1);
        }
    }
}

TEST_F(SqlitePrefsStoreTest, KilledWriterNeverLosesAnAcknowledgedValue) {
    // From one acknowledgement to thousands, so the kill lands both right after opening and deep
    // into a run.
    const int killAfterAcks[] = {1, 23, 160, 700, 2500};
    int32_t lastAck = 0;
    for (int acksWanted : killAfterAcks) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            // Does not return, so the child never runs the parent's code below.
            runWriter(path, fds[1]);
        }
        // The parent must drop its write end, or the draining loop after the kill would never see
        // end of file.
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
        // Waits until the writer is really gone before a store opens the same files.
        waitpid(child, &status, 0);
        ASSERT_GE(acks, 1) << "the writer never acknowledged a value; exit status " << status;

        LogCapture log;
        SqlitePrefsStore store(path);
        int32_t counter = store.get("Counter", -1);
        int32_t mirror = store.get("Mirror", 1);
        EXPECT_TRUE(store.isSaving());
        EXPECT_TRUE(log.lines().empty()) << log.lines().front();
        // Suppose 23 was the last acknowledged value. The kill may land before or after Counter
        // became 24, so 23 and 24 are both right; 22 would be a lost value and 25 was never
        // written.
        EXPECT_GE(counter, lastAck) << "after " << acksWanted << " acks";
        EXPECT_LE(counter, lastAck + 1) << "after " << acksWanted << " acks";
        // With Counter at 24, Mirror is -24 if the second set also landed and -23 if the kill came
        // between the two.
        EXPECT_TRUE(mirror == -counter || mirror == -(counter - 1))
            << "counter " << counter << " mirror " << mirror;
        lastAck = counter;
    }
}

// One way to spoil a save. `make` creates the file from nothing in an empty directory;
// `hasJournal` says that a journal must be moved along with it.
struct DamageCase {
    const char* name;
    void (*make)(const fs::path& file);
    bool hasJournal;
};

void makeGarbage(const fs::path& file) {
    std::string bytes;
    for (int i = 0; i < 3000; ++i) {
        // A fixed pattern, so runs are repeatable. It starts with byte 11, not with the text every
        // SQLite file begins with.
        bytes.push_back(static_cast<char>((i * 37 + 11) % 251));
    }
    writeBytes(file, bytes);
}

// A sound database that carries none of the store's marks, so it must be recognised as someone
// else's.
void makeForeignDatabase(const fs::path& file) {
    runSql(file,
           "CREATE TABLE scores(name TEXT, points INTEGER); INSERT INTO scores VALUES('a', 1);");
}

// The row may exist only in the journal, so moving the database without it would lose data.
void makeForeignWalDatabase(const fs::path& file) {
    runSql(file,
           "PRAGMA journal_mode=WAL; CREATE TABLE notes(body TEXT);"
           "INSERT INTO notes VALUES('kept in the journal');",
           true);
}

// Id and version match, but the value column is TEXT, so the table's definition itself has to be
// checked.
void makeOurIdWithOddTable(const fs::path& file) {
    runSql(file,
           "PRAGMA application_id = 1398099543; PRAGMA user_version = 1;"
           "CREATE TABLE prefs(key TEXT PRIMARY KEY, value TEXT);");
}

// Here the id and version match although there is no prefs table at all.
void makeOurIdWithoutTable(const fs::path& file) {
    runSql(file,
           "PRAGMA application_id = 1398099543; PRAGMA user_version = 1;"
           "CREATE TABLE other(x);");
}

// The page size in the file's header (bytes 16 and 17, big-endian).
size_t pageSizeOf(const std::string& bytes) {
    return static_cast<size_t>(static_cast<uint8_t>(bytes[16])) << 8 |
           static_cast<uint8_t>(bytes[17]);
}

void makeCorruptPage(const fs::path& file) {
    {
        SqlitePrefsStore store(file.string());
        for (int32_t i = 0; i < 600; ++i) {
            store.set("upgrade button number " + std::to_string(i) + " UpLevel", i);
        }
    }
    std::string bytes = readBytes(file);
    const size_t page = pageSizeOf(bytes);
    ASSERT_GT(bytes.size(), 4u * page);
    for (size_t i = 2 * page; i < 3 * page; ++i) {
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
    const size_t page = pageSizeOf(bytes);
    for (size_t i = (trunk - 1) * page; i < trunk * page; ++i) {
        bytes[i] = static_cast<char>(0x7F);
    }
    writeBytes(file, bytes);
}

void flipHeaderBit(const fs::path& file, size_t byte, int bit) {
    writePlayedGame(file);
    std::string bytes = readBytes(file);
    // XOR changes exactly one bit, so the file differs from a good save in that bit alone.
    bytes[byte] = static_cast<char>(bytes[byte] ^ (1 << bit));
    writeBytes(file, bytes);
}

// The schema format number: SQLite answers "unsupported file format".
void makeSchemaFormatFlip(const fs::path& file) {
    // The number is a big-endian field ending at byte 47. A current format of 4 becomes 5, above
    // the highest SQLite knows.
    flipHeaderBit(file, 47, 0);
}

// The page size: SQLite answers "file is not a database".
void makePageSizeFlip(const fs::path& file) {
    // Byte 16 is the high byte of the size: 4096 is 0x1000, and flipping bit 3 gives 0x1800 =
    // 6144, not a power of two.
    flipHeaderBit(file, 16, 3);
}

// The text encoding (UTF-8 becomes UTF-16be).
void makeEncodingFlip(const fs::path& file) {
    // The field ends at byte 59; 1 becomes 3.
    flipHeaderBit(file, 59, 1);
}

void makeTruncatedBelowLastPage(const fs::path& file) {
    writePlayedGame(file);
    std::string bytes = readBytes(file);
    ASSERT_GT(bytes.size(), 2048u);
    writeBytes(file, bytes.substr(0, bytes.size() / 2 - 1));
}

void makeHeaderOnly(const fs::path& file) {
    writePlayedGame(file);
    // A SQLite header is 100 bytes long, so the file still looks like a database but has no
    // content.
    writeBytes(file, readBytes(file).substr(0, 100));
}

// Another program changes a value: every page is sound, only the content check can tell.
void makeEditedValue(const fs::path& file) {
    writePlayedGame(file);
    runSql(file, "UPDATE prefs SET value = 999999 WHERE key = 'Coins';");
}

void makeSealWithoutRow(const fs::path& file) {
    writePlayedGame(file);
    // The table stays and only its row goes. That must count as damage, unlike an older save that
    // has no such table.
    runSql(file, "DELETE FROM seal;");
}

TEST_F(SqlitePrefsStoreTest, DamagedOrForeignFileIsMovedAsideAndStoreStartsFresh) {
    const DamageCase cases[] = {
        {"schema format bit flipped", makeSchemaFormatFlip, false},
        {"page size bit flipped", makePageSizeFlip, false},
        {"text encoding bit flipped", makeEncodingFlip, false},
        {"cut to half, one byte short of a page", makeTruncatedBelowLastPage, false},
        {"cut to its header", makeHeaderOnly, false},
        {"value edited by another program", makeEditedValue, false},
        {"content check row deleted", makeSealWithoutRow, false},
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
            EXPECT_FALSE(store.has("Level"));
            EXPECT_TRUE(store.takeSetAsideNotice());
            EXPECT_FALSE(store.takeSetAsideNotice()) << "the player is told once";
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
        EXPECT_FALSE(reopened.takeSetAsideNotice());
        EXPECT_EQ(log.lines().size(), 1u);
    }
}

// Sweeps damage over the bytes that hold the keys and values, and cuts the file at many
// lengths: every variant either loads exactly what was saved or is set aside as damaged. A
// value that changes silently (level 11 read as 75, a renamed key resetting the coins) fails.
TEST_F(SqlitePrefsStoreTest, ByteDamageNeverChangesAValueSilently) {
    writePlayedGame(path);
    const std::string original = readBytes(path);
    size_t keys = original.size();
    size_t areaEnd = 0;
    for (const auto& [key, value] : playedGame()) {
        const size_t at = original.find(key);
        ASSERT_NE(at, std::string::npos) << key;
        keys = std::min(keys, at);
        areaEnd = std::max(areaEnd, at + key.size() + 4);
    }

    std::vector<std::pair<std::string, std::string>> variants;
    for (int i = 0; i < 40; ++i) {
        std::string bytes = original;
        // Spread over the cell area a little before the first key to past the last one, so
        // cell headers, keys and value bytes are all hit.
        const size_t at = keys - 40 + (areaEnd - keys + 80) * static_cast<size_t>(i) / 40;
        bytes[at] = static_cast<char>(bytes[at] ^ (1 << (i % 8)));
        variants.emplace_back("bit " + std::to_string(i % 8) + " of byte " + std::to_string(at),
                              bytes);
    }
    // Inside the last page, on and around page boundaries, and into the header's page.
    const size_t page = pageSizeOf(original);
    const size_t n = original.size();
    for (const size_t length :
         {n - 1, n - page / 4, n - page + 1, n - page, n - page - 96, 1000ul}) {
        if (length < original.size()) {
            variants.emplace_back("cut to " + std::to_string(length), original.substr(0, length));
        }
    }
    int setAside = 0;
    for (const auto& [name, bytes] : variants) {
        SCOPED_TRACE(name);
        fs::remove_all(dir);
        fs::create_directories(dir);
        writeBytes(path, bytes);
        LogCapture log;
        SqlitePrefsStore store(path);
        EXPECT_TRUE(store.isSaving());
        if (log.contains("is damaged")) {
            ++setAside;
            EXPECT_FALSE(store.has("Coins"));
            continue;
        }
        for (const auto& [key, value] : playedGame()) {
            EXPECT_EQ(store.get(key, -1), value) << key;
        }
    }
    EXPECT_GT(setAside, 20) << "most of these bytes matter";
}

TEST_F(SqlitePrefsStoreTest, SaveFromBeforeTheContentCheckLoadsAndGainsIt) {
    // Builds the save by hand with the store's id and version but without a seal table.
    runSql(path,
           "PRAGMA journal_mode = WAL;"
           "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL)"
           " STRICT, WITHOUT ROWID;"
           "PRAGMA application_id = 1398099543; PRAGMA user_version = 1;"
           "INSERT INTO prefs VALUES('Coins', 4321), ('Level', 3);");
    LogCapture log;
    {
        SqlitePrefsStore store(path);
        EXPECT_TRUE(store.isSaving());
        EXPECT_EQ(store.get("Coins", 0), 4321);
        EXPECT_EQ(store.get("Level", 0), 3);
        EXPECT_FALSE(store.takeSetAsideNotice());
    }
    // Adding the content check to such a save happens silently.
    EXPECT_TRUE(log.lines().empty());
    // Sealed now: an edit behind the store's back is caught.
    runSql(path, "UPDATE prefs SET value = 75 WHERE key = 'Level';");
    SqlitePrefsStore store(path);
    EXPECT_TRUE(log.contains("is damaged (the content check does not match)"));
    EXPECT_FALSE(store.has("Level"));
}

// A backup or sync tool puts back one half of a file and journal pair.
TEST_F(SqlitePrefsStoreTest, JournalFromAnotherStateOfTheSaveIsSetAside) {
    struct Case {
        const char* name;
        // Coins and Level always change together, so differing values after loading would reveal a
        // mix of two states.
        bool restoreOldJournal;  // else: the old file under the current journal
        int32_t expectedCoins;
    };
    const Case cases[] = {
        {"old journal beside a newer file", true, 3},
        {"old file under a newer journal", false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir);
        fs::create_directories(dir);
        std::string fileAtCoins1;
        std::string journalAtCoins2;
        std::string journalAtCoins3;
        {
            SqlitePrefsStore store(path);
            store.set("Coins", 1);
            store.set("Level", 1);
            store.sync();
            // sync() has moved the values into the database file, so this copy holds Coins 1
            // without help from a journal.
            fileAtCoins1 = readBytes(path);
            store.set("Coins", 2);
            store.set("Level", 2);
            store.commitPending();
            // commitPending() writes to the journal only, so this copy carries Coins 2 on top of a
            // file that holds 1.
            journalAtCoins2 = readBytes(path + "-wal");
            store.sync();
            store.set("Coins", 3);
            store.set("Level", 3);
            store.set("Tries", 3);
            store.commitPending();
            // This journal builds on a file that already holds Coins 2, so it fits neither the old
            // copy nor a later file.
            journalAtCoins3 = readBytes(path + "-wal");
        }
        // Closing checkpointed everything: the file alone holds Coins 3 now.
        if (c.restoreOldJournal) {
            writeBytes(path + "-wal", journalAtCoins2);
        } else {
            writeBytes(path, fileAtCoins1);
            writeBytes(path + "-wal", journalAtCoins3);
        }
        const std::string restoredJournal = readBytes(path + "-wal");
        LogCapture log;
        SqlitePrefsStore store(path);
        // The database file decides: 3 when the old journal lies beside the newer file, 1 when the
        // old file was put back.
        EXPECT_EQ(store.get("Coins", 0), c.expectedCoins);
        EXPECT_EQ(store.get("Level", 0), c.expectedCoins) << "never a mix of two saves";
        EXPECT_TRUE(store.isSaving());
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_TRUE(log.contains(path + "-wal does not belong to " + path));
        // The rejected journal is kept under another name with its bytes unchanged.
        EXPECT_EQ(readBytes(path + ".stale-wal"), restoredJournal);
        // The save itself was sound, so the notice about a damaged file is not raised.
        EXPECT_FALSE(store.takeSetAsideNotice());
    }
}

TEST_F(SqlitePrefsStoreTest, JournalOfAKilledRunIsKept) {
    // The kill test covers it under load; this pins the generation bookkeeping across a journal
    // that restarts after a checkpoint and then outlives its writer.
    std::string journal;
    std::string file;
    {
        SqlitePrefsStore store(path);
        for (int32_t round = 1; round <= 3; ++round) {
            store.set("Coins", round);
            store.set("Level", round);
            // Each sync checkpoints, so the journal starts over several times before the last,
            // unsynced values.
            store.sync();
        }
        store.set("Coins", 4);
        store.set("Level", 4);
        store.commitPending();
        // Both copies are taken while the store is open, which is the state a killed process
        // leaves: the file with 3, the journal with 4.
        journal = readBytes(path + "-wal");
        file = readBytes(path);
    }
    // Closing the store has changed both files, so the earlier pair is put back together.
    writeBytes(path, file);
    writeBytes(path + "-wal", journal);
    LogCapture log;
    SqlitePrefsStore store(path);
    EXPECT_EQ(store.get("Coins", 0), 4);
    EXPECT_EQ(store.get("Level", 0), 4);
    // The text after << is only evaluated when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();
}

TEST_F(SqlitePrefsStoreTest, MovingAsideNeverOverwritesAnEarlierDamagedFile) {
    writeBytes(path + ".damaged", "first");
    writeBytes(path + ".damaged.1", "second");
    makeGarbage(path);
    std::string third = readBytes(path);

    LogCapture log;
    { SqlitePrefsStore store(path); }
    // The first store left a new database at this path; overwriting it provides a second damaged
    // file.
    writeBytes(path, "fourth, not a database either");
    { SqlitePrefsStore store(path); }

    EXPECT_EQ(readBytes(path + ".damaged"), "first");
    EXPECT_EQ(readBytes(path + ".damaged.1"), "second");
    // The names .damaged and .damaged.1 are taken, so the next free numbers are 2 and then 3.
    EXPECT_EQ(readBytes(path + ".damaged.2"), third);
    EXPECT_EQ(readBytes(path + ".damaged.3"), "fourth, not a database either");
    EXPECT_EQ(log.count("is damaged"), 2u);
}

// Plays a run after the store has gone memory-only: values stay readable, one log line total.
void expectMemoryOnlyRun(SqlitePrefsStore& store, const LogCapture& log) {
    for (int32_t frame = 0; frame < 50; ++frame) {
        store.set("Coins", frame);
        // 50 ticks of 0.1 are five seconds, enough to pass the two-second sync interval twice and
        // show that repeated failures add no log lines.
        store.tick(0.1f);
    }
    store.sync();
    EXPECT_FALSE(store.isSaving());
    // Reads must see the last value set, although nothing reached the disk.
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
    const auto readOnly = fs::perms::owner_read | fs::perms::owner_exec;
    {
        LogCapture log;
        // The folder can be listed and entered, but no file can be created in it.
        fs::permissions(dir, readOnly);
        SqlitePrefsStore store(path);
        expectMemoryOnlyRun(store, log);
    }
    fs::permissions(dir, fs::perms::owner_all);
    {
        SqlitePrefsStore store(path);
        store.set("Level", 4);
    }
    struct Case {
        const char* name;
        bool folder;       // else the file alone is read-only
        bool withJournal;  // a killed run left its journal: the newest values are in it
    };
    const Case cases[] = {
        {"read-only file", false, false},
        {"read-only folder", true, false},
        {"read-only folder, journal of a killed run", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // SQLite gives the journal files the database file's permissions.
        fs::permissions(dir, fs::perms::owner_all);
        // The case before may have left files read-only, and the store has to write here again.
        for (const fs::directory_entry& entry : fs::directory_iterator(dir)) {
            fs::permissions(entry.path(), fs::perms::owner_read | fs::perms::owner_write);
        }
        {
            SqlitePrefsStore store(path);
            store.set("Level", 4);
            store.set("Coins", 0);
            if (c.withJournal) {
                store.set("Coins", 77);
                for (const char* suffix : {"-wal", "-shm"}) {
                    // Copied while the store is open, because closing it checkpoints the journal.
                    // The copies go back below as if the run had been killed.
                    fs::copy_file(path + suffix, dir / (std::string("kept") + suffix),
                                  fs::copy_options::overwrite_existing);
                }
            }
        }
        if (c.withJournal) {
            for (const char* suffix : {"-wal", "-shm"}) {
                fs::copy_file(dir / (std::string("kept") + suffix), path + suffix,
                              fs::copy_options::overwrite_existing);
            }
        }
        // Files of a killed run that are still writable would be written to: make them read-only
        // too, as a read-only medium would.
        if (c.withJournal) {
            for (const fs::directory_entry& entry : fs::directory_iterator(dir)) {
                fs::permissions(entry.path(), fs::perms::owner_read);
            }
        }
        // Comes last, since copying the journal back needs a writable folder.
        fs::permissions(c.folder ? dir.string() : path, readOnly);
        LogCapture log;
        SqlitePrefsStore store(path);
        EXPECT_EQ(store.get("Level", 0), 4) << "a read-only save still provides its values";
        // The default of -1 separates a saved 0 from a value that could not be read.
        EXPECT_EQ(store.get("Coins", -1), c.withJournal ? 77 : 0);
        EXPECT_FALSE(store.takeSetAsideNotice());
        // Has to follow the reads above, because it overwrites Coins.
        expectMemoryOnlyRun(store, log);
    }
}

// Writes fail for a while (a full disk; another program holding the write lock, which fails
// our writes whoever runs the test), then work again: the store says it is not saving, keeps
// every value in memory, retries at each sync interval and, once a write succeeds, saves the
// whole run.
TEST_F(SqlitePrefsStoreTest, FailedWritesAreRetriedAndSavingResumes) {
    enum class Cause { FullDisk, LockHeld };
    for (const Cause cause : {Cause::FullDisk, Cause::LockHeld}) {
        SCOPED_TRACE(cause == Cause::FullDisk ? "full disk" : "lock held");
        fs::remove_all(dir);
        fs::create_directories(dir);
        // Installed before the store opens and declared outside its scope, so every file of the
        // store goes through it until closed.
        FullDiskVfs disk(dir.string());
        LogCapture log;
        {
            SqlitePrefsStore store(path);
            store.set("Coins", 5);
            ASSERT_TRUE(store.isSaving());

            sqlite3* other = nullptr;
            if (cause == Cause::FullDisk) {
                disk.setFull(true);
            } else {
                ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
                // BEGIN IMMEDIATE takes the write lock without changing anything, so the store can
                // still read but not write.
                ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr),
                          SQLITE_OK);
            }
            expectMemoryOnlyRun(store, log);  // five seconds: two failed retries, one line
            store.remove("Level");

            disk.setFull(false);
            // In the full-disk case `other` is null; SQLite returns an error for the first call
            // and ignores the second.
            sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
            sqlite3_close(other);
            // Two seconds complete a retry interval whatever time had built up before.
            store.tick(2.0f);
            EXPECT_TRUE(store.isSaving());
            EXPECT_TRUE(log.contains("saving progress to " + path + " again"));
            store.set("Tries", 2);
        }
        if (cause == Cause::FullDisk) {
            // Proves that writes were really refused; otherwise the case could pass without the
            // disk ever seeming full.
            EXPECT_GT(disk.failedWrites(), 0);
        }
        SqlitePrefsStore reopened(path);
        // 49 was set while nothing could be saved, so it can only come from memory written out
        // after the recovery.
        EXPECT_EQ(reopened.get("Coins", 0), 49);
        EXPECT_EQ(reopened.get("Tries", 0), 2);
        // One line when saving stopped and one when it resumed; reopening adds none.
        EXPECT_EQ(log.lines().size(), 2u);
    }
}

// On a small disk (a 64 KB memory file system), the save's own files must leave room for its
// next commits: the file in small pages, and the journal's space given back once it is copied
// into the file, so a disk that was full saves again as soon as room comes back.
TEST_F(SqlitePrefsStoreTest, SaveLeavesRoomOnASmallDisk) {
    SqlitePrefsStore store(path);
    for (int32_t round = 0; round < 200; ++round) {
        for (const auto& [key, value] : playedGame()) {
            store.set(key, value + round);
        }
        store.tick(0.1f);
    }
    store.sync();
    EXPECT_EQ(fs::file_size(path + "-wal"), 0u) << "the journal's space is given back";
    EXPECT_LE(fs::file_size(path), 8u * 1024u);
    EXPECT_EQ(valueInFileAlone(path, "Coins"), 10250 + 199);
}

// Size and modification time together; a change in either means the file was written.
struct FileState {
    uintmax_t size;
    fs::file_time_type modified;
    bool operator==(const FileState&) const = default;
};

FileState stateOf(const fs::path& file) {
    std::error_code ec;
    // With an error_code an absent file gives fixed error values instead of throwing, so two
    // absent files compare equal.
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

    // 1000 ticks of 0.016 are 16 seconds, many times the sync interval, so a store that wrongly
    // counted as changed would have synced.
    for (int frame = 0; frame < 1000; ++frame) {
        store.set("Coins", 5);
        store.set("Level", 2);
        store.tick(0.016f);
    }
    EXPECT_EQ(store.writeCount(), writes);
    // The one request is the explicit sync above; equal values must not lead to another.
    EXPECT_EQ(store.syncRequests(), 1u);
    EXPECT_TRUE(stateOf(path) == file);
    EXPECT_TRUE(stateOf(path + "-wal") == journal);

    store.set("Coins", 6);
    EXPECT_EQ(store.writeCount(), writes + 1);
    store.commitPending();
    // A real change has to show in the journal, which proves that the comparison can notice writes
    // at all.
    EXPECT_FALSE(stateOf(path + "-wal") == journal);
}

TEST_F(SqlitePrefsStoreTest, TickSyncsAfterTwoSecondsOfRealTimeWhileDirty) {
    enum Action { Set, Tick, Sync };
    struct Step {
        Action action;
        float seconds;
        // A running total for the store, not the number of syncs caused by this step.
        uint64_t syncsAfter;
    };
    struct Script {
        const char* name;
        std::vector<Step> steps;
    };
    // In the first script 1.0 + 0.99 stays under two seconds and the next 0.02 passes it. The five
    // seconds after that add nothing, because the store is clean again. In the second, 1.5 + 0.5
    // reaches the limit exactly, and that is enough.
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
        // The sync waits for the checkpoint the tick asked for, with one of its own.
        {"one long frame", {{Set, 0, 0}, {Tick, 3.0f, 1}, {Sync, 0, 2}}},
    };
    for (const Script& script : scripts) {
        SCOPED_TRACE(script.name);
        // Needed because values restart at 1: with the old file in place, setting Coins to 1 could
        // match what is stored and leave the store clean.
        fs::remove(path);
        SqlitePrefsStore store(path);
        int32_t value = 0;
        for (const Step& step : script.steps) {
            if (step.action == Set) {
                // Every set uses a new number, so it always makes the store dirty.
                store.set("Coins", ++value);
            } else if (step.action == Tick) {
                store.tick(step.seconds);
            } else {
                store.sync();
            }
            EXPECT_EQ(store.syncRequests(), step.syncsAfter);
        }
        // Once sync returns the file alone, without its journal, holds every value: what a
        // power cut leaves.
        store.sync();
        // Read while the store is still open, so closing it cannot be what brought the value into
        // the file.
        EXPECT_EQ(valueInFileAlone(path, "Coins"), value);
        EXPECT_GE(store.syncCount(), 1u);
    }
}

// Two games on one folder: the first owns the save; the second reads what the first committed,
// plays on from memory and never writes, whichever of them ends first. The file then opens clean
// with the first game's values.
TEST_F(SqlitePrefsStoreTest, SecondGameOnTheSaveWritesNothing) {
    for (const bool ownerEndsFirst : {false, true}) {
        SCOPED_TRACE(ownerEndsFirst ? "the owner ends first" : "the second game ends first");
        fs::remove_all(dir);
        fs::create_directories(dir);
        LogCapture log;
        auto owner = std::make_unique<SqlitePrefsStore>(path);
        owner->set("Coins", 100);
        owner->set("Level", 3);
        owner->sync();
        auto second = std::make_unique<SqlitePrefsStore>(path);
        EXPECT_FALSE(second->isSaving());
        EXPECT_EQ(second->heldElsewhereText(), SqlitePrefsStore::kHeldElsewhereText);
        EXPECT_EQ(second->get("Coins", 0), 100) << "it plays on from the owner's progress";
        for (int32_t frame = 0; frame < 300; ++frame) {
            second->set("Coins", 5000 + frame);
            second->set("Level", 1);
            owner->set("Coins", 200 + frame);
            second->tick(0.1f);
            owner->tick(0.1f);
        }
        second->sync();
        (ownerEndsFirst ? owner : second).reset();
        (ownerEndsFirst ? second : owner).reset();
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_TRUE(log.contains("Sunwire is already open with this progress (" + path + ")"));

        SqlitePrefsStore reopened(path);
        EXPECT_TRUE(reopened.isSaving());
        EXPECT_TRUE(reopened.heldElsewhereText().empty());
        EXPECT_EQ(reopened.get("Coins", 0), 499);
        EXPECT_EQ(reopened.get("Level", 0), 3);
        EXPECT_FALSE(reopened.takeSetAsideNotice());
        EXPECT_EQ(log.lines().size(), 1u) << log.lines().back();
        EXPECT_FALSE(fs::exists(path + ".damaged"));
    }
}

// A ring left by a killed run names the save it continues. Beside a fresh or another save it is
// kept aside with one log line and none of it is applied.
TEST_F(SqlitePrefsStoreTest, RingOfAnotherOrADeletedSaveIsSetAsideUnapplied) {
    struct Case {
        const char* name;
        bool ringFromOtherFolder;  // else the ring of this folder's save, which is then deleted
        bool saveHere;             // this folder holds a save of its own (Coins 1)
    };
    const Case cases[] = {
        {"the save deleted after a kill", false, false},
        {"another folder's ring beside a fresh folder", true, false},
        {"another folder's ring beside a save", true, true},
    };
    const std::string otherPath = (dir / "other" / "progress.db").string();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir);
        fs::create_directories(dir);
        const std::string& source = c.ringFromOtherFolder ? otherPath : path;
        std::string ring;
        {
            // What the killed run's ring held: read while it runs, before a clean end removes it.
            SqlitePrefsStore killed(source);
            killed.set("Coins", 500);
            killed.set("Level", 7);
            killed.commitPending();
            ring = readBytes(PrefsHandOff::pathFor(source));
        }
        fs::remove(path);
        if (c.saveHere) {
            SqlitePrefsStore own(path);
            own.set("Coins", 1);
        }
        const std::string ringHere = PrefsHandOff::pathFor(path);
        writeBytes(ringHere, ring);
        LogCapture log;
        {
            SqlitePrefsStore store(path);
            EXPECT_EQ(store.get("Coins", 0), c.saveHere ? 1 : 0);
            EXPECT_FALSE(store.has("Level"));
            EXPECT_TRUE(store.isSaving());
            store.set("Tries", 2);
        }
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_TRUE(log.contains("hand-off " + ringHere + " does not belong to " + path));
        EXPECT_EQ(readBytes(ringHere + ".foreign"), ring);
        fs::remove(ringHere + ".foreign");
        SqlitePrefsStore reopened(path);
        EXPECT_EQ(reopened.get("Tries", 0), 2);
        EXPECT_FALSE(reopened.has("Level"));
    }
}

TEST(SqlitePrefsStoreDataDirectory, FollowsXdgThenHome) {
    struct Case {
        const char* xdg;
        const char* home;
        const char* expected;
    };
    // XDG_DATA_HOME wins when it is an absolute path; a relative one is passed over for HOME. With
    // neither variable set, a folder under the working directory is used.
    const Case cases[] = {
        {"/xdg/data", "/home/p", "/xdg/data/sunwire"},
        {"", "/home/p", "/home/p/.local/share/sunwire"},
        {"relative/data", "/home/p", "/home/p/.local/share/sunwire"},
        {nullptr, nullptr, "./sunwire-data"},
    };
    auto saved = [](const char* name) -> std::optional<std::string> {
        const char* value = std::getenv(name);
        // Copies the text, because the pointer from getenv may become invalid once the variable is
        // changed.
        return value == nullptr ? std::nullopt : std::optional<std::string>(value);
    };
    auto put = [](const char* name, const char* value) {
        // Null stands for an unset variable, both in the cases and when restoring.
        value == nullptr ? unsetenv(name) : setenv(name, value, 1);
    };
    std::optional<std::string> xdg = saved("XDG_DATA_HOME");
    std::optional<std::string> home = saved("HOME");
    for (const Case& c : cases) {
        put("XDG_DATA_HOME", c.xdg);
        put("HOME", c.home);
        EXPECT_EQ(SqlitePrefsStore::defaultDataDirectory(), c.expected);
    }
    // The environment belongs to the whole process, so the old values go back for the tests that
    // follow. The checks in the loop are non-fatal, so a mismatch there still reaches this point.
    put("XDG_DATA_HOME", xdg ? xdg->c_str() : nullptr);
    put("HOME", home ? home->c_str() : nullptr);
    EXPECT_EQ(SqlitePrefsStore::pathIn("/d"), "/d/progress.db");
}

}  // namespace
}  // namespace engine
