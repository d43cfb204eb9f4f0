// WaveIn and WaveOut through the sdl backend with SDL's disk audio driver, which captures from
// the raw file named by SDL_DISKAUDIOFILEIN and plays into SDL_DISKAUDIOFILE in real time.
// CTest runs these with that environment (tests/audio/tests.cmake); elsewhere they skip.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "audio/wave_in.h"
#include "audio/wave_out.h"
#include "support/fixtures.h"
#include "wave_test_client.h"

namespace {

constexpr uint32_t kBufferBytes = 3200;
constexpr uint32_t kBufferFrames = kBufferBytes / 2;
// Sample k of the known signal; never 0, so it stands out from the driver's silence.
int16_t Known(size_t k) { return int16_t(1000 + k); }

std::vector<uint8_t> KnownBytes(size_t frames) {
    std::vector<uint8_t> bytes(frames * 2);
    for (size_t k = 0; k < frames; ++k) {
        bytes[2 * k] = uint8_t(uint16_t(Known(k)) & 0xFF);
        bytes[2 * k + 1] = uint8_t(uint16_t(Known(k)) >> 8);
    }
    return bytes;
}

class WaveSdlDisk : public ::testing::Test {
protected:
    void SetUp() override {
        const char* driver = std::getenv("SDL_AUDIODRIVER");
        const char* in = std::getenv("SDL_DISKAUDIOFILEIN");
        const char* out = std::getenv("SDL_DISKAUDIOFILE");
        if (!driver || strcmp(driver, "disk") != 0 || !in || !out) {
            GTEST_SKIP() << "runs under CTest's disk-driver environment";
        }
        inPath = in;
        outPath = out;
        backend = platform::CreateWaveBackend("sdl");
        platform::SetWaveBackend(backend.get());
    }
    void TearDown() override { platform::SetWaveBackend(nullptr); }

    std::string inPath, outPath;
    std::unique_ptr<platform::WaveBackend> backend;
};

}  // namespace

TEST_F(WaveSdlDisk, CaptureDeliversTheRawFileInOrderAtItsRate) {
    constexpr uint32_t kRate = 8000;
    constexpr size_t kFrames = 6 * kBufferFrames;
    test::WriteFileBytes(inPath, KnownBytes(kFrames));
    ASSERT_GE(backend->InputDeviceCount(), 1u);

    NoticeLog client;
    WaveIn in;
    std::vector<int16_t> captured;  // touched by the capture thread until Close
    client.react = [&](int32_t notice) {
        if (notice == kWaveInStalled) {
            in.Resync();
            return;
        }
        uint8_t raw[kBufferBytes];
        if (in.Read(raw, kBufferBytes)) {
            std::vector<int16_t> s = Samples(raw, kBufferBytes);
            captured.insert(captured.end(), s.begin(), s.end());
        }
    };
    ASSERT_TRUE(in.Init(&client, 1, 4, kBufferBytes, 1, kRate, 16));
    auto started = std::chrono::steady_clock::now();
    ASSERT_TRUE(in.Start());
    ASSERT_TRUE(client.WaitCount(4));
    std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - started;
    ASSERT_TRUE(in.Close());

    // The device runs from open; what it read before Start is not recorded, so the known
    // signal begins a little way in, and then goes on without a gap.
    ASSERT_GE(captured.size(), 4 * kBufferFrames);
    int16_t first = captured[0];
    ASSERT_GE(first, Known(0));
    ASSERT_LT(first, Known(kBufferFrames));
    size_t offset = size_t(first - Known(0));
    for (size_t i = 0; i < captured.size() && offset + i < kFrames; ++i) {
        ASSERT_EQ(captured[i], Known(offset + i)) << "frame " << i;
    }
    // Four buffers of 8 kHz audio take 0.8 s to arrive; the driver paces in real time.
    EXPECT_GT(seconds.count(), 0.6);
}

TEST_F(WaveSdlDisk, PlaybackWritesTheKnownSignalInOrder) {
    constexpr uint32_t kRate = 22050;
    constexpr size_t kSlots = 10;
    std::vector<uint8_t> known = KnownBytes(kSlots * kBufferFrames);
    ASSERT_GE(backend->OutputDeviceCount(), 1u);

    NoticeLog client;
    {
        WaveOut out;
        ASSERT_TRUE(out.Init(&client, 1, 4, kBufferBytes, 1, kRate, 16));
        ASSERT_TRUE(out.Start());
        size_t slot = 0;
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (slot < kSlots && std::chrono::steady_clock::now() < deadline) {
            if (out.Write(known.data() + slot * kBufferBytes, kBufferBytes)) {
                ++slot;
            } else {
                platform::Sleep(20);  // the ring is full: try again, as the playback worker does
            }
        }
        ASSERT_EQ(slot, kSlots);
        // Every buffer comes back once played; the last ones find nothing to refill them.
        ASSERT_TRUE(client.WaitCount(kSlots));
        platform::WaveTime time;
        EXPECT_EQ(out.Position(&time), platform::kWaveOk);
        EXPECT_EQ(time.samples, kSlots * kBufferFrames);
        EXPECT_TRUE(out.Close());
    }

    std::vector<uint8_t> file = test::ReadFileBytes(outPath);
    std::vector<int16_t> played = Samples(file.data(), file.size());
    size_t start = 0;
    while (start < played.size() && played[start] == 0) ++start;  // silence before the pre-roll
    ASSERT_GE(played.size() - start, kSlots * kBufferFrames);
    for (size_t k = 0; k < kSlots * kBufferFrames; ++k) {
        ASSERT_EQ(played[start + k], Known(k)) << "frame " << k;
    }
    for (size_t k = start + kSlots * kBufferFrames; k < played.size(); ++k) {
        ASSERT_EQ(played[k], 0) << "after the end, frame " << k;
    }
}
