/*
 * Checks that the static vibration and services calls reach whichever backend is installed, and
 * that they fall back to log lines when none is. The backend is shared by the whole process and
 * held by pointer, so each test that installs a local one also takes it out again.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Log.h"
#include "engine/device/CountingServices.h"
#include "engine/device/RecordingVibration.h"
#include "engine/device/ServicesBridge.h"
#include "engine/device/Vibration.h"

namespace engine {
namespace {

using Kind = RecordingVibration::Kind;

class VibrationTest : public ::testing::Test {
  protected:
    void SetUp() override { Vibration::setBackend(&recorder); }
    // Runs before the recorder is destroyed, so the static pointer does not outlive it, and later
    // tests start on the logging default.
    void TearDown() override { Vibration::setBackend(nullptr); }
    RecordingVibration recorder;
};

TEST_F(VibrationTest, EachPulseReachesTheBackendWithItsDuration) {
    Vibration::pop();
    Vibration::peek();
    Vibration::vibrate(40);
    Vibration::vibrateDefault();
    Vibration::cancel();
    const std::vector<RecordingVibration::Call> expected = {{Kind::Duration, 15},
                                                            {Kind::Duration, 25},
                                                            {Kind::Duration, 40},
                                                            {Kind::Default, 0},
                                                            {Kind::Cancel, 0}};
    EXPECT_EQ(recorder.calls, expected);
    // The default pulse and the cancel are recorded as calls but carry no duration, so they are
    // left out here.
    EXPECT_EQ(recorder.durations(), (std::vector<int64_t>{15, 25, 40}));
}

TEST(VibrationDefault, WithoutABackendEachCallIsOneLogLine) {
    LogCapture log;
    Vibration::pop();
    Vibration::vibrate(40);
    Vibration::cancel();
    ASSERT_EQ(log.lines().size(), 3u);
    EXPECT_TRUE(log.contains("15 ms"));
    EXPECT_TRUE(log.contains("40 ms"));
}

TEST(ServicesBridge, SetUpReachesTheBackendEachTimeAndTheDefaultLogsOnce) {
    CountingServices counting;
    ServicesBridge::setBackend(&counting);
    ServicesBridge::setUp();
    ServicesBridge::setUp();
    EXPECT_EQ(counting.setUpCalls, 2);
    // Detaches the local counter and brings back the default, which the second half tests.
    ServicesBridge::setBackend(nullptr);

    LogCapture log;
    ServicesBridge::setUp();
    ServicesBridge::setUp();
    EXPECT_EQ(log.lines().size(), 1u);
}

}  // namespace
}  // namespace engine
