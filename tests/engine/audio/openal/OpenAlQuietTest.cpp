// The OpenAL backend on this machine: without a sound device the run says so in one log line,
// and neither OpenAL nor ALSA prints its own messages to the terminal.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/audio/OpenAlAudioBackend.h"
#include "engine/core/Log.h"

namespace {

// What the process writes to its standard error (file descriptor 2, where C libraries print)
// while `work` runs.
template <typename Work>
std::string stderrOf(Work work) {
    const std::string path = testing::TempDir() + "openal_stderr.txt";
    std::fflush(stderr);
    const int kept = dup(2);
    FILE* file = std::fopen(path.c_str(), "w");
    dup2(fileno(file), 2);
    work();
    std::fflush(stderr);
    dup2(kept, 2);
    close(kept);
    std::fclose(file);
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(OpenAlAudioBackend, OpensQuietlyWithOneClearLineWhenThereIsNoDevice) {
    unsetenv("ALSOFT_LOGLEVEL");
    engine::LogCapture log;
    bool device = false;
    const std::string printed = stderrOf([&] {
        engine::OpenAlAudioBackend backend;
        device = backend.hasDevice();
    });
    EXPECT_EQ(printed.find("ALSA lib"), std::string::npos) << printed;
    EXPECT_EQ(printed.find("AL lib"), std::string::npos) << printed;
    if (!device) {
        EXPECT_EQ(log.count("no audio device"), 1u);
    }
}

}  // namespace
