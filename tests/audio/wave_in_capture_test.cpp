// End to end: a minute of the sequence signal captured through WaveIn at every recording rate,
// by a client that reads each buffer inside its notice the way the recording engine does.
#include <gtest/gtest.h>

#include <atomic>
#include <vector>

#include "audio/wave_in.h"
#include "wave_test_client.h"

namespace {

constexpr uint32_t kBufferBytes = 3200;
constexpr uint32_t kBufferFrames = kBufferBytes / 2;

// Reads one buffer on notice 1 (unless told to stop reading) and resynchronises on notice 2.
struct Recorder {
    explicit Recorder(uint32_t rate) : rate(rate) {
        client.react = [this](int32_t notice) {
            if (notice == kWaveInStalled) {
                in.Resync();
            } else if (reading.load()) {
                uint8_t raw[kBufferBytes];
                if (in.Read(raw, kBufferBytes)) {
                    std::vector<int16_t> s = Samples(raw, kBufferBytes);
                    samples.insert(samples.end(), s.begin(), s.end());
                }
            }
        };
    }
    bool Start() { return in.Init(&client, 1, 4, kBufferBytes, 1, rate, 16) && in.Start(); }
    void StepBuffers(int count) {
        for (int i = 0; i < count; ++i) {
            ++buffers;
            size_t before = client.Count();
            backend.ToFrame(rate, buffers * kBufferFrames);
            ASSERT_TRUE(client.WaitCount(before + 1)) << "no notice for buffer " << buffers;
        }
    }

    const uint32_t rate;
    SteppedBackend backend;
    NoticeLog client;
    WaveIn in;
    std::atomic<bool> reading{true};
    std::vector<int16_t> samples;  // touched by the capture thread until Close
    uint64_t buffers = 0;
};

class WaveInCapture : public ::testing::TestWithParam<uint32_t> {};

}  // namespace

TEST_P(WaveInCapture, AMinuteArrivesCompleteAndInOrderWhileTheClientKeepsUp) {
    Recorder recorder(GetParam());
    ASSERT_TRUE(recorder.Start());
    const int buffers = int((60ull * GetParam() + kBufferFrames - 1) / kBufferFrames);
    recorder.StepBuffers(buffers);
    ASSERT_TRUE(recorder.in.Close());
    ASSERT_EQ(recorder.samples.size(), size_t(buffers) * kBufferFrames);
    EXPECT_TRUE(IsSequenceFrom(recorder.samples, 0));
}

TEST_P(WaveInCapture, AClientThatStopsReadingLosesTheUnreadRingAndTheDroppedBuffer) {
    Recorder recorder(GetParam());
    ASSERT_TRUE(recorder.Start());
    recorder.StepBuffers(10);
    recorder.reading.store(false);
    recorder.StepBuffers(4);  // buffers 11..14 fill the ring unread
    recorder.reading.store(true);
    recorder.StepBuffers(1);  // buffer 15 is dropped, the device stops, the client resyncs
    recorder.StepBuffers(10);
    ASSERT_TRUE(recorder.in.Close());

    ASSERT_EQ(recorder.samples.size(), 20u * kBufferFrames);
    auto split = recorder.samples.begin() + 10 * kBufferFrames;
    std::vector<int16_t> before(recorder.samples.begin(), split);
    std::vector<int16_t> after(split, recorder.samples.end());
    EXPECT_TRUE(IsSequenceFrom(before, 0));
    EXPECT_TRUE(IsSequenceFrom(after, 15 * kBufferFrames));
}

INSTANTIATE_TEST_SUITE_P(Rates, WaveInCapture,
                         ::testing::Values(8000u, 11025u, 22050u, 32000u, 44100u));
