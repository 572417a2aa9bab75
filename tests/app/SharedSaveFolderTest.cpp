// Two autoplays at once on one data folder: one owns the save, the other says so in one log
// line and plays from memory. The file then opens clean, holding the owner's progress.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>

#include "engine/core/Log.h"
#include "engine/prefs/SqlitePrefsStore.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

std::string readText(const fs::path& file) {
    std::ifstream in(file);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Starts one autoplay and returns its process id at once, without waiting, so that two can run
// side by side; the caller must reap it with waitpid. The file actions run in the child in the
// order they were added: descriptor 1 is opened on the output file first, then copied to 2. Log
// lines and the summary therefore land in the one file whichever stream they use. Swapped, stderr
// would still go to the stream inherited from the test.
pid_t startAutoplay(const char* days, const std::string& dataDir, const fs::path& output) {
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_adddup2(&files, 1, 2);
    const char* argv[] = {SUNWIRE_AUTOPLAY, "--days",        days,        "--seed", "1",
                          "--data-dir",     dataDir.c_str(), "--verbose", nullptr};
    pid_t child = -1;
    posix_spawn(&child, SUNWIRE_AUTOPLAY, &files, nullptr, const_cast<char**>(argv), environ);
    posix_spawn_file_actions_destroy(&files);
    return child;
}

// Takes the level from the summary line, so "summary: days 3, x, level 7," gives 7. Without such a
// line the result is -1.
int levelInSummary(const std::string& output) {
    std::smatch match;
    static const std::regex summary("summary: days [0-9]+, .*, level ([0-9]+),");
    return std::regex_search(output, match, summary) ? std::stoi(match[1]) : -1;
}

TEST(SharedSaveFolderTest, TwoAutoplaysOnOneFolderLeaveOneGamesProgress) {
    // mkdtemp fills in the X characters in place, so the string must be writable and the path is
    // taken from it only afterwards.
    std::string pattern = (fs::temp_directory_path() / "sunwire-shared-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const fs::path dir = pattern;
    const std::string dataDir = (dir / "data").string();
    // Of different lengths, so their progress differs and either may end first.
    const pid_t longer = startAutoplay(SUNWIRE_LONGER_DAYS, dataDir, dir / "longer.txt");
    const pid_t shorter = startAutoplay(SUNWIRE_SHORTER_DAYS, dataDir, dir / "shorter.txt");
    ASSERT_GT(longer, 0);
    ASSERT_GT(shorter, 0);
    int status = 0;
    // Both games are waited for before anything is read: their output is then complete, and
    // neither process still holds the save when the test opens it below.
    waitpid(longer, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    waitpid(shorter, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;

    const std::string outputs[] = {readText(dir / "longer.txt"), readText(dir / "shorter.txt")};
    const std::string told = "Sunwire is already open with this progress";
    // Either process may get the save first, so the owner is found from the output: it is the one
    // without the notice. If both were told, the owner check below fails; if neither was, the
    // check on the second game fails.
    const bool longerOwns = outputs[0].find(told) == std::string::npos;
    const std::string& owner = outputs[longerOwns ? 0 : 1];
    const std::string& second = outputs[longerOwns ? 1 : 0];
    EXPECT_EQ(owner.find(told), std::string::npos);
    EXPECT_NE(second.find(told), std::string::npos) << "the second game says so";
    const std::string logLine = "prefs: " + told;
    EXPECT_EQ(second.find(logLine), second.rfind(logLine)) << "in one log line";
    EXPECT_EQ(second.find("cannot save"), std::string::npos) << second;
    EXPECT_NE(owner.find("summary: saving: saved throughout"), std::string::npos);
    // Told on screen: every frame but the one on which the notice comes up.
    EXPECT_TRUE(std::regex_search(
        second, std::regex("summary: saving: not saving on ([0-9]+) frames in 1 stretches, the "
                           "notice up on [0-9]+ of them \\(" +
                           told + "\\); not saving at the end")))
        << second;

    // The capture has to exist before the store, or whatever opening the file logs would be
    // missed.
    engine::LogCapture log;
    engine::SqlitePrefsStore store(engine::SqlitePrefsStore::pathIn(dataDir));
    // The message is built only when the expectation fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();
    EXPECT_TRUE(store.isSaving());
    EXPECT_EQ(store.get("LvlDisplay", -1), levelInSummary(owner));
    // Equal levels would let the comparison above pass whichever game had written the file.
    EXPECT_NE(levelInSummary(outputs[0]), levelInSummary(outputs[1]));
    EXPECT_FALSE(fs::exists(engine::SqlitePrefsStore::pathIn(dataDir) + ".damaged"));
    std::error_code ec;
    fs::remove_all(dir, ec);
}

}  // namespace
