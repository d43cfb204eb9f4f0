// The real program, headless, recording from the virtual device and killed at random moments:
// each recording still opens, plays and holds what the device delivered up to the last group.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "app/engine/block_io.h"
#include "app/engine/recording_engine.h"
#include "app/recording_files.h"
#include "tests/desktop/program_process.h"

namespace {

using Clock = std::chrono::steady_clock;

TEST(ProgramProcess, KilledWhileRecordingEveryFilePlaysAndLacksAtMostHalfASecond) {
    std::mt19937 random(20261212);
    for (int trial = 0; trial < 4; ++trial) {
        SCOPED_TRACE(trial);
        test::TempDir home, runtime;
        std::string file = home.File("take.rec");
        test::WriteRawRecording(file, 6, 0);  // 8 kHz PCM: the samples are frame numbers
        pid_t pid = desktop_test::StartProcess(
            QUILLET_PROGRAM, {"--headless", "--record", file},
            {"QUILLET_HOME=" + home.path(), "XDG_RUNTIME_DIR=" + runtime.path(),
             "QUILLET_AUDIO=virtual", "QUILLET_VIRTUAL_INPUT=sequence", "QUILLET_VIRTUAL_SPEED=1"});
        ASSERT_GT(pid, 0);
        // The first group on disk marks the start; the kill comes a random while later.
        Clock::time_point first;
        bool started = false;
        for (int i = 0; i < 1000 && !started; ++i) {
            if (test::ReadFileBytes(file).size() > 24) {
                first = Clock::now();
                started = true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        ASSERT_TRUE(started);
        std::this_thread::sleep_for(std::chrono::milliseconds(200 + random() % 1500));
        double delivered = std::chrono::duration<double>(Clock::now() - first).count() + 0.2;
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);

        RecordingEngine engine;
        engine.path.Assign(test::ProgramPath(file).c_str());
        ASSERT_EQ(engine.LoadHeader(), 1);
        EXPECT_EQ(engine.codec(), 6);
        std::vector<uint8_t> bytes = test::ReadFileBytes(file);
        ASSERT_EQ((bytes.size() - 24) % 3200, 0u) << "only whole groups reach the file";
        size_t samples = (bytes.size() - 24) / 2;
        for (size_t i = 1; i < samples; ++i) {
            int16_t a = int16_t(bytes[24 + 2 * i - 2] | bytes[24 + 2 * i - 1] << 8);
            int16_t b = int16_t(bytes[24 + 2 * i] | bytes[24 + 2 * i + 1] << 8);
            ASSERT_EQ(int16_t(b - a), 1) << "sample " << i;
        }
        EXPECT_GE(double(samples) / 8000, delivered - 0.5);
    }
}

}  // namespace
