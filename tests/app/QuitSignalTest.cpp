// Logging out, Ctrl+C and `kill` end the desktop game as closing its window does: the progress
// is flushed into the file and the hand-off ring is gone, so the file alone holds the last value.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <thread>

#include "engine/prefs/PrefsHandOff.h"
#include "engine/prefs/SqlitePrefsStore.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Reads a value the way SQLite reads the file: alone (what a power cut leaves) or with the
// journal beside it (what the running game has committed so far).
std::optional<int64_t> valueOf(const std::string& file, const char* key, bool fileAlone) {
    const std::string uri = "file:" + file + (fileAlone ? "?immutable=1" : "?mode=ro");
    sqlite3* db = nullptr;
    std::optional<int64_t> value;
    if (sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) ==
        SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1", -1, &statement,
                               nullptr) == SQLITE_OK) {
            sqlite3_bind_text(statement, 1, key, -1, SQLITE_STATIC);
            if (sqlite3_step(statement) == SQLITE_ROW) {
                value = sqlite3_column_int64(statement, 0);
            }
        }
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return value;
}

// Waits for the child to end; -1 when it has not within the time.
int waitForExit(pid_t child, std::chrono::seconds limit) {
    const Clock::time_point end = Clock::now() + limit;
    while (Clock::now() < end) {
        int status = 0;
        if (waitpid(child, &status, WNOHANG) == child) {
            return status;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    return -1;
}

TEST(QuitSignalTest, EachSignalEndsTheGameWithTheProgressInTheFile) {
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(strsignal(signal));
        std::string pattern = (fs::temp_directory_path() / "sunwire-signal-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        const fs::path dir = pattern;
        const std::string file = engine::SqlitePrefsStore::pathIn(dir.string());
        const std::string ring = engine::PrefsHandOff::pathFor(file);

        const std::string dataDir = dir.string();
        const char* argv[] = {SUNWIRE_GAME, "--data-dir", dataDir.c_str(), "--offline", "--width",
                              "180",        "--height",   "320",           nullptr};
        pid_t child = 0;
        ASSERT_EQ(
            posix_spawn(&child, SUNWIRE_GAME, nullptr, nullptr, const_cast<char**>(argv), environ),
            0);
        // The game marks its first launch as soon as the scene is built; the store commits it
        // within milliseconds, long before the two-second checkpoint copies it into the file.
        const Clock::time_point giveUp = Clock::now() + std::chrono::seconds(60);
        while (valueOf(file, "Times", false) != 1 && Clock::now() < giveUp) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        ASSERT_EQ(valueOf(file, "Times", false), 1) << "the game never started";
        kill(child, signal);
        const int status = waitForExit(child, std::chrono::seconds(20));
        ASSERT_TRUE(status != -1 && WIFEXITED(status)) << "status " << status;
        EXPECT_EQ(WEXITSTATUS(status), 0);
        EXPECT_FALSE(fs::exists(ring)) << "the hand-off is removed once everything is in the file";
        EXPECT_EQ(valueOf(file, "Times", true), 1) << "the file alone holds the last value";
        std::error_code ec;
        fs::remove(ring, ec);
        fs::remove_all(dir, ec);
    }
}

}  // namespace
