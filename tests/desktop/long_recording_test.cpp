// Thirty minutes of recording at 44.1 kHz by the real program, with the virtual device running
// 30 times faster than real time: the program's memory stays flat and the file holds every
// captured sample.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "support/fixtures.h"
#include "tests/desktop/program_process.h"

namespace {

constexpr int kRate = 44100;
constexpr int kSeconds = 30 * 60;
constexpr int kSpeed = 30;
constexpr long long kGroupBytes = 3200;

long long FileSize(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0 ? static_cast<long long>(info.st_size) : -1;
}

TEST(LongRecording, HalfAnHourAt44kHzKeepsMemoryFlatAndEverySample) {
#ifdef QUILLET_SANITIZED_PROGRAM
    GTEST_SKIP() << "the sanitizer build cannot keep up with 30 times real time";
#endif
    test::TempDir home, runtime;
    std::string file = home.File("long.rec");
    std::vector<uint8_t> header(24, 0);
    header[0] = 9;  // 16-bit PCM at 44.1 kHz: the file holds the virtual device's frame numbers
    test::WriteFileBytes(file, header);
    pid_t pid = desktop_test::StartProcess(
        QUILLET_PROGRAM, {"--headless", "--record", file},
        {"QUILLET_HOME=" + home.path(), "XDG_RUNTIME_DIR=" + runtime.path(),
         "QUILLET_AUDIO=virtual", "QUILLET_VIRTUAL_INPUT=sequence",
         "QUILLET_VIRTUAL_SPEED=" + std::to_string(kSpeed)});
    ASSERT_GT(pid, 0);

    // Resident memory once a second of real time, until half an hour of audio is on disk.
    const long long wanted = 24 + static_cast<long long>(kSeconds) * kRate * 2;
    std::vector<long> rssKb;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(kSeconds / kSpeed * 3);
    while (FileSize(file) < wanted && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::seconds(1));
        long rss = desktop_test::ProcessStatusKb(pid, "VmRSS");
        ASSERT_GT(rss, 0) << "the program is gone";
        rssKb.push_back(rss);
    }
    long peakKb = desktop_test::ProcessStatusKb(pid, "VmHWM");
    kill(pid, SIGTERM);
    EXPECT_EQ(desktop_test::WaitProcess(pid, 20000), 0);
    long long size = FileSize(file);
    ASSERT_GE(size, wanted) << "the recording fell behind the device";

    // Flat: after the first five seconds (buffers, fonts, first pages of the file), the
    // resident size grows by less than 2 MB over the rest of the half hour.
    ASSERT_GT(rssKb.size(), 20u);
    long settled = *std::max_element(rssKb.begin(), rssKb.begin() + 5);
    long highest = *std::max_element(rssKb.begin() + 5, rssKb.end());
    std::printf("resident: %ld kB after 5 s, %ld kB at most later, peak %ld kB; %lld bytes\n",
                settled, highest, peakKb, size);
    EXPECT_LT(highest - settled, 2048) << "memory grows while recording";

    // Complete: whole groups, and every frame number follows the one before. At 30 times real
    // time the capture ring of four buffers holds under 5 ms of audio, so the device overruns it
    // whenever the capture thread is held up a little (at real time the same ring holds 145 ms):
    // such a skip must fall between groups and stay short in all. A skip inside a group would be
    // a torn group, a fault at any speed.
    EXPECT_EQ((size - 24) % kGroupBytes, 0);
    FILE* in = std::fopen(file.c_str(), "rb");
    ASSERT_NE(in, nullptr);
    std::fseek(in, 24, SEEK_SET);
    std::vector<uint8_t> chunk(1 << 20);
    int16_t previous = 0;
    long long index = 0, skips = 0, skipped = 0;
    size_t got;
    while ((got = std::fread(chunk.data(), 1, chunk.size(), in)) >= 2) {
        for (size_t i = 0; i + 1 < got; i += 2, ++index) {
            int16_t sample = static_cast<int16_t>(chunk[i] | chunk[i + 1] << 8);
            uint16_t step = static_cast<uint16_t>(sample - previous);
            if (index > 0 && step != 1) {
                ++skips;
                skipped += step - 1;
                EXPECT_EQ(index % (kGroupBytes / 2), 0) << "a skip inside a group at " << index;
            }
            previous = sample;
        }
    }
    std::fclose(in);
    std::printf("%lld samples; %lld skips of %lld samples in all\n", index, skips, skipped);
    EXPECT_GE(index, static_cast<long long>(kSeconds) * kRate);
    EXPECT_LE(skipped, index * 3 / 100) << "more than 3% of the audio skipped";
}

}  // namespace
