#include "audio/wave_in.h"

#include <gtest/gtest.h>

#include <atomic>
#include <vector>

#include "wave_test_client.h"

namespace {

constexpr uint32_t kRate = 8000;
constexpr uint32_t kBufferBytes = 3200;
constexpr uint32_t kBufferFrames = kBufferBytes / 2;

// A running WaveIn at 8 kHz with four 3200-byte buffers; the test steps the clock one buffer
// at a time and waits for each notice.
struct Capture {
    explicit Capture(platform::VirtualWaveConfig config = SteppedBackend::Config())
        : backend(config) {}

    bool Start() { return in.Init(&client, 1, 4, kBufferBytes, 1, kRate, 16) && in.Start(); }
    // Lets `count` more buffers' worth of time pass, waiting for one notice per buffer.
    void StepBuffers(int count) {
        for (int i = 0; i < count; ++i) {
            ++buffers;
            size_t before = client.Count();
            backend.ToFrame(kRate, buffers * kBufferFrames);
            ASSERT_TRUE(client.WaitCount(before + 1)) << "no notice for buffer " << buffers;
        }
    }
    std::vector<int16_t> ReadSamples(uint32_t bytes) {
        std::vector<uint8_t> raw(bytes);
        EXPECT_TRUE(in.Read(raw.data(), bytes));
        return Samples(raw.data(), raw.size());
    }

    SteppedBackend backend;
    NoticeLog client;
    WaveIn in;
    uint64_t buffers = 0;
};

}  // namespace

TEST(WaveInInit, RefusesSettingsOutOfRangeAndKeepsThePreviousOnes) {
    struct Case {
        const char* what;
        int32_t priority;
        uint16_t count;
        uint32_t size;
        uint16_t channels;
        uint32_t rate;
        uint16_t bits;
    };
    const Case cases[] = {
        {"rate 12000", 1, 4, 3200, 1, 12000, 16},
        {"count 3", 1, 3, 3200, 1, 8000, 16},
        {"size 79", 1, 4, 79, 1, 8000, 16},
        {"priority 8", 8, 4, 3200, 1, 8000, 16},
        {"priority -1", -1, 4, 3200, 1, 8000, 16},
        {"0 channels", 1, 4, 3200, 0, 8000, 16},
        {"3 channels", 1, 4, 3200, 3, 8000, 16},
        {"12 bits", 1, 4, 3200, 1, 8000, 12},
        // Rings whose byte count (with the spare buffer) would wrap around 32 bits.
        {"65535 x 65537", 1, 65535, 65537, 1, 8000, 16},
        {"4 x 0xFFFFFFFF", 1, 4, 0xFFFFFFFFu, 1, 8000, 16},
        {"65535 x 65536 + 65536", 1, 65535, 65536, 1, 8000, 16},
    };
    SteppedBackend backend;
    NoticeLog client;
    WaveIn in;
    EXPECT_FALSE(in.Start());  // never initialised
    EXPECT_FALSE(in.IsRunning());
    EXPECT_EQ(backend->OpenDevices(), 0u);
    for (const Case& c : cases) {
        EXPECT_FALSE(in.Init(&client, c.priority, c.count, c.size, c.channels, c.rate, c.bits))
            << c.what;
    }
    EXPECT_FALSE(in.Start());  // a refused Init does not count as one

    ASSERT_TRUE(in.Init(&client, 1, 4, 400, 1, 22050, 16));
    for (const Case& c : cases) {
        in.Init(&client, c.priority, c.count, c.size, c.channels, c.rate, c.bits);
    }
    ASSERT_TRUE(in.Start());
    EXPECT_FALSE(in.Init(&client, 1, 8, 800, 1, 8000, 16));  // not while running
    int queued = 0;
    for (const platform::VirtualBufferEvent& e : backend->Events()) {
        if (e.kind == platform::VirtualBufferEvent::kQueued) {
            EXPECT_EQ(e.bytes, 400u);
            ++queued;
        }
    }
    EXPECT_EQ(queued, 4);
    backend.ToFrame(22050, 200);
    EXPECT_TRUE(client.WaitCount(1));
}

TEST(WaveInInit, AcceptsEveryRecordingRateAndBothSampleSizes) {
    WaveIn in;
    for (uint32_t rate : {8000u, 11025u, 22050u, 32000u, 44100u}) {
        EXPECT_TRUE(in.Init(nullptr, 0, 4, 80, 2, rate, 8)) << rate;
        EXPECT_TRUE(in.Init(nullptr, 7, 16, 3200, 1, rate, 16)) << rate;
    }
}

TEST(WaveInStart, FailsCleanlyWithoutADeviceThatAcceptsTheFormat) {
    struct Case {
        const char* what;
        uint32_t devices;
        uint32_t refusing;
        bool starts;
    };
    for (Case c : {Case{"no device", 0, 0, false}, Case{"all refuse", 2, 2, false},
                   Case{"second accepts", 2, 1, true}}) {
        platform::VirtualWaveConfig config = SteppedBackend::Config();
        config.inputDevices = c.devices;
        config.refusingDevices = c.refusing;
        Capture capture(config);
        EXPECT_EQ(capture.Start(), c.starts) << c.what;
        EXPECT_EQ(capture.in.IsRunning(), c.starts) << c.what;
        EXPECT_EQ(capture.backend->OpenDevices(), c.starts ? 1u : 0u) << c.what;
        EXPECT_EQ(capture.in.Close(), c.starts) << c.what;
    }
}

TEST(WaveInStart, SecondStartFailsAndCloseLeavesNothingBehind) {
    Capture capture;
    ASSERT_TRUE(capture.Start());
    EXPECT_FALSE(capture.in.Start());
    EXPECT_EQ(capture.backend->OpenDevices(), 1u);
    EXPECT_EQ(capture.in.ThreadPriority(), 1);
    capture.StepBuffers(2);

    EXPECT_TRUE(capture.in.Close());
    EXPECT_FALSE(capture.in.IsRunning());
    EXPECT_EQ(capture.in.ThreadPriority(), -1);
    EXPECT_EQ(capture.backend->OpenDevices(), 0u);
    EXPECT_EQ(capture.in.AvailableBytes(), 0u);
    uint8_t buffer[16];
    EXPECT_FALSE(capture.in.Read(buffer, 16));  // nothing points into the freed ring
    EXPECT_FALSE(capture.in.Close());

    // Still initialised: it starts again directly, synchronising on the first new buffer.
    size_t before = capture.client.Count();
    ASSERT_TRUE(capture.in.Start());
    capture.StepBuffers(1);
    EXPECT_EQ(capture.client.Count(), before + 1);
    EXPECT_EQ(capture.in.AvailableBytes(), kBufferBytes);
    EXPECT_TRUE(IsSequenceFrom(capture.ReadSamples(kBufferBytes), 2 * kBufferFrames));
}

TEST(WaveInRead, RefusesMoreThanIsAvailableAndMovesNothing) {
    Capture capture;
    uint8_t buffer[kBufferBytes + 1];
    ASSERT_TRUE(capture.Start());
    EXPECT_FALSE(capture.in.Read(buffer, 2));  // not synchronised yet
    capture.StepBuffers(1);
    EXPECT_FALSE(capture.in.Read(buffer, kBufferBytes + 1));
    EXPECT_FALSE(capture.in.Read(nullptr, 2));
    EXPECT_EQ(capture.in.AvailableBytes(), kBufferBytes);
    EXPECT_TRUE(IsSequenceFrom(capture.ReadSamples(kBufferBytes), 0));
}

// Reads of every size come out in capture order, whether they end exactly at the ring's end
// (3200) or straddle it (3000, 1000 at the second pass).
class WaveInReadSizes : public ::testing::TestWithParam<uint32_t> {};

TEST_P(WaveInReadSizes, ComeOutInCaptureOrderAcrossTheRingsEnd) {
    const uint32_t size = GetParam();
    Capture capture;
    ASSERT_TRUE(capture.Start());
    uint64_t nextFrame = 0;
    for (int step = 0; step < 12; ++step) {
        capture.StepBuffers(1);
        while (capture.in.AvailableBytes() >= size) {
            ASSERT_TRUE(IsSequenceFrom(capture.ReadSamples(size), nextFrame));
            nextFrame += size / 2;
        }
    }
    EXPECT_GE(nextFrame, 11 * kBufferFrames);
}

INSTANTIATE_TEST_SUITE_P(Sizes, WaveInReadSizes, ::testing::Values(3200u, 3000u, 1000u, 2u));

TEST(WaveInStall, FullRingDropsTheBufferAndAReadThatMakesRoomRestartsInOrder) {
    Capture capture;
    ASSERT_TRUE(capture.Start());
    capture.StepBuffers(4);  // nobody reads: the ring is full
    EXPECT_EQ(capture.in.AvailableBytes(), 4 * kBufferBytes);
    EXPECT_FALSE(capture.in.IsStalled());

    capture.StepBuffers(1);  // frames 6400..8000 have nowhere to go
    EXPECT_EQ(capture.client.Last(), kWaveInStalled);
    EXPECT_TRUE(capture.in.IsStalled());
    EXPECT_EQ(capture.in.ThreadPriority(), platform::kThreadPriorityNormal);
    EXPECT_EQ(capture.in.AvailableBytes(), 4 * kBufferBytes);

    // Stopped: time passes and no buffer comes back (the clock posts synchronously).
    size_t events = capture.backend->Events().size();
    capture.backend.ToFrame(kRate, 6 * kBufferFrames);
    ++capture.buffers;
    EXPECT_EQ(capture.backend->Events().size(), events);

    EXPECT_TRUE(IsSequenceFrom(capture.ReadSamples(kBufferBytes), 0));
    EXPECT_FALSE(capture.in.IsStalled());
    EXPECT_EQ(capture.in.ThreadPriority(), 1);

    capture.StepBuffers(1);  // frames 9600..11200 go behind the unread ones
    EXPECT_EQ(capture.client.Last(), kWaveInBufferReady);
    EXPECT_TRUE(IsSequenceFrom(capture.ReadSamples(3 * kBufferBytes), kBufferFrames));
    EXPECT_TRUE(IsSequenceFrom(capture.ReadSamples(kBufferBytes), 6 * kBufferFrames));
    EXPECT_EQ(capture.in.AvailableBytes(), 0u);
}

TEST(WaveInStall, ResyncDropsTheRingAndTheNextPartialBufferArrivesPaddedWithSilence) {
    Capture capture;
    capture.client.react = [&](int32_t notice) {
        if (notice == kWaveInStalled) capture.in.Resync();
    };
    ASSERT_TRUE(capture.Start());
    capture.StepBuffers(4);
    // Half a buffer past the overflowing one: the device is stopped with 800 frames recorded
    // in its next buffer, which comes back short.
    size_t before = capture.client.Count();
    capture.backend.ToFrame(kRate, 5 * kBufferFrames + kBufferFrames / 2);
    ASSERT_TRUE(capture.client.WaitCount(before + 2));
    EXPECT_FALSE(capture.in.IsStalled());
    EXPECT_EQ(capture.in.AvailableBytes(), kBufferBytes);
    std::vector<int16_t> padded = capture.ReadSamples(kBufferBytes);
    std::vector<int16_t> recorded(padded.begin(), padded.begin() + kBufferFrames / 2);
    EXPECT_TRUE(IsSequenceFrom(recorded, 5 * kBufferFrames));
    for (size_t i = kBufferFrames / 2; i < padded.size(); ++i) ASSERT_EQ(padded[i], 0) << i;

    // Capture goes on from the moment of the restart.
    before = capture.client.Count();
    capture.backend.ToFrame(kRate, 7 * kBufferFrames + kBufferFrames / 2);
    ASSERT_TRUE(capture.client.WaitCount(before + 1));
    EXPECT_TRUE(
        IsSequenceFrom(capture.ReadSamples(kBufferBytes), 5 * kBufferFrames + kBufferFrames / 2));
}

// Every arriving buffer goes back to the device, whichever notice it brought. A client that
// lets the ring fill again and again, resynchronising at each stall, keeps capturing: a dropped
// buffer that stayed off the device would leave none after four stalls.
TEST(WaveInStall, EveryDroppedBufferIsQueuedAgainSoCaptureSurvivesRepeatedStalls) {
    Capture capture;
    capture.client.react = [&](int32_t notice) {
        if (notice == kWaveInStalled) capture.in.Resync();
    };
    ASSERT_TRUE(capture.Start());
    capture.StepBuffers(4);
    const int stalls = 6;
    for (int stall = 0; stall < stalls; ++stall) {
        capture.StepBuffers(1);  // the ring is full: dropped, stopped, resynchronised
        ASSERT_EQ(capture.client.Last(), kWaveInStalled) << "stall " << stall;
        capture.StepBuffers(4);  // fills the ring again from the restart
        ASSERT_EQ(capture.client.Last(), kWaveInBufferReady) << "stall " << stall;
    }
    EXPECT_EQ(capture.in.AvailableBytes(), 4 * kBufferBytes);
    // Each cycle is four kept buffers and one dropped one; capture restarts right after it.
    EXPECT_TRUE(IsSequenceFrom(capture.ReadSamples(4 * kBufferBytes), 5 * stalls * kBufferFrames));
}

// A client stuck inside its notice keeps the capture thread from ending. Close gives up after
// its time-out without freeing anything under the thread, the device cannot be started again
// meanwhile, and a later Close finishes once the client has returned. The thread, told to stop,
// has ended by itself by then: that Close must leave no stop signal behind for the next run.
TEST(WaveInClose, GivesUpWhileTheClientIsStuckFinishesOnceItReturnsAndCapturesAgain) {
    platform::Event entered;
    platform::Event release(true);
    std::atomic<bool> holdFirst{true};
    std::atomic<platform::ThreadId> captureThread{0};
    std::atomic<bool> readAfterFailedClose{false};
    Capture capture;
    SetOnExit letGo(release);
    capture.client.react = [&](int32_t) {
        if (!holdFirst.exchange(false)) return;
        captureThread.store(platform::CurrentThreadId());
        entered.Set();
        release.Wait(platform::kInfinite);
        uint8_t raw[kBufferBytes];
        readAfterFailedClose.store(capture.in.Read(raw, kBufferBytes));
    };
    ASSERT_TRUE(capture.Start());
    capture.backend.ToFrame(kRate, kBufferFrames);
    ASSERT_EQ(entered.Wait(5000), platform::kWaitSignalled);

    EXPECT_FALSE(capture.in.Close(20));
    EXPECT_TRUE(capture.in.IsRunning());
    EXPECT_EQ(capture.backend->OpenDevices(), 1u);
    EXPECT_FALSE(capture.in.Start());
    EXPECT_FALSE(capture.in.Init(&capture.client, 1, 4, kBufferBytes, 1, kRate, 16));

    release.Set();
    ASSERT_TRUE(WaitUntilThreadEnded(captureThread.load()));
    EXPECT_TRUE(capture.in.Close());
    EXPECT_TRUE(readAfterFailedClose.load());  // the ring was still there for the client
    EXPECT_FALSE(capture.in.IsRunning());
    EXPECT_EQ(capture.backend->OpenDevices(), 0u);
    EXPECT_FALSE(capture.in.Close());

    capture.buffers = 1;
    ASSERT_TRUE(capture.Start());
    capture.StepBuffers(2);
    EXPECT_TRUE(IsSequenceFrom(capture.ReadSamples(2 * kBufferBytes), kBufferFrames));
}
