#include "audio/wave_out.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <vector>

#include "audio/output_volume.h"
#include "platform/thread/thread.h"
#include "wave_test_client.h"

namespace {

constexpr uint32_t kRate = 8000;
constexpr uint32_t kSlot = 3200;
constexpr uint32_t kSlotFrames = kSlot / 2;

// A running WaveOut at 8 kHz with a four-slot ring; the test writes numbered samples and
// steps the clock.
struct Playback {
    explicit Playback(platform::VirtualWaveConfig config = SteppedBackend::Config())
        : backend(config) {}

    bool Start() { return out.Init(&client, 1, 4, kSlot, 1, kRate, 16) && out.Start(); }
    // Offers the next `bytes` bytes of the stream (sample k has the value k).
    bool WriteNext(uint32_t bytes) {
        std::vector<uint8_t> data(bytes);
        for (uint32_t i = 0; i < bytes; ++i) {
            uint64_t byte = written + i;
            uint16_t sample = uint16_t(byte / 2);
            data[i] = byte % 2 ? uint8_t(sample >> 8) : uint8_t(sample & 0xFF);
        }
        if (!out.Write(data.data(), bytes)) return false;
        written += bytes;
        return true;
    }
    // Lets `slots` slots' worth of time pass, one at a time, waiting for one notice each.
    void PlaySlots(int slots) {
        for (int i = 0; i < slots; ++i) {
            size_t before = client.Count();
            now += kSlotFrames;
            backend.ToFrame(kRate, now);
            ASSERT_TRUE(client.WaitCount(before + 1)) << "no notice after " << now << " frames";
        }
    }
    // Lets time pass without expecting any buffer back.
    void Idle(uint64_t frames) { backend.ToFrame(kRate, now += frames); }
    std::vector<int16_t> Played() {
        std::vector<uint8_t> bytes = backend->PlayedBytes();
        return Samples(bytes.data(), bytes.size());
    }
    uint32_t Position() {
        platform::WaveTime time;
        EXPECT_EQ(out.Position(&time), platform::kWaveOk);
        return time.samples;
    }

    SteppedBackend backend;
    NoticeLog client;
    WaveOut out;
    uint64_t written = 0;
    uint64_t now = 0;
};

}  // namespace

TEST(PickFreeBuffer, TakesTheLowestBitOfTheHighestRunOfFreeBuffers) {
    struct Case {
        uint32_t mask;
        int chosen;
    };
    for (Case c : {Case{0xF, 0}, Case{0xE, 1}, Case{0xB, 3}, Case{0x7, 0}, Case{0xC, 2},
                   Case{0x8, 3}, Case{0x5, 2}, Case{0x1, 0}, Case{0x0, -1}}) {
        EXPECT_EQ(PickFreeBuffer(c.mask), c.chosen) << c.mask;
    }
}

TEST(WaveOutStart, RefusesLikeWaveInAndFailsCleanlyWithoutADevice) {
    SteppedBackend backend;
    WaveOut out;
    EXPECT_FALSE(out.Start());
    EXPECT_FALSE(out.Init(nullptr, 1, 3, 3200, 1, 8000, 16));
    EXPECT_FALSE(out.Init(nullptr, 1, 4, 3200, 1, 48000, 16));
    EXPECT_FALSE(out.Init(nullptr, 1, 65535, 65537, 1, 8000, 16));  // ring beyond 32 bits
    EXPECT_FALSE(out.Start());

    platform::VirtualWaveConfig config = SteppedBackend::Config();
    config.outputDevices = 0;
    Playback none(config);
    EXPECT_FALSE(none.Start());
    EXPECT_FALSE(none.out.IsRunning());
    EXPECT_FALSE(none.WriteNext(kSlot));
    EXPECT_EQ(none.backend->OpenDevices(), 0u);
}

TEST(WaveOutPreRoll, StaysPausedUntilFourBuffersAreQueuedThenPlaysInOrder) {
    Playback playback;
    ASSERT_TRUE(playback.Start());
    EXPECT_FALSE(playback.out.Start());
    EXPECT_TRUE(playback.out.IsWaiting());
    EXPECT_EQ(playback.out.FreeMask(), 0xFu);
    EXPECT_EQ(playback.out.ThreadPriority(), platform::kThreadPriorityNormal);

    const uint32_t masks[] = {0xE, 0xC, 0x8};
    for (uint32_t mask : masks) {
        ASSERT_TRUE(playback.WriteNext(kSlot));
        EXPECT_EQ(playback.out.FreeMask(), mask);
        EXPECT_TRUE(playback.out.IsWaiting());
        playback.Idle(kSlotFrames);
        EXPECT_TRUE(playback.Played().empty());
        EXPECT_EQ(playback.Position(), 0u);
    }
    ASSERT_TRUE(playback.WriteNext(kSlot));
    EXPECT_EQ(playback.out.FreeMask(), 0u);
    EXPECT_FALSE(playback.out.IsWaiting());
    EXPECT_EQ(playback.out.ThreadPriority(), 1);

    playback.PlaySlots(2);
    EXPECT_EQ(playback.Position(), 2 * kSlotFrames);
    std::vector<int16_t> played = playback.Played();
    ASSERT_EQ(played.size(), 2 * kSlotFrames);
    EXPECT_TRUE(IsSequenceFrom(played, 0));
}

TEST(WaveOutRing, RefusesAWriteIntoAFullRingAndTheThreadRefillsFromIt) {
    Playback playback;
    ASSERT_TRUE(playback.Start());
    for (int i = 0; i < 8; ++i) ASSERT_TRUE(playback.WriteNext(kSlot)) << i;
    EXPECT_EQ(playback.out.PendingBytes(), 4 * kSlot);
    EXPECT_FALSE(playback.WriteNext(2));
    EXPECT_EQ(playback.out.PendingBytes(), 4 * kSlot);

    // Each returning buffer is refilled at once from the full ring, so the device never
    // stops while the writer is locked out.
    playback.PlaySlots(1);
    EXPECT_EQ(playback.out.PendingBytes(), 3 * kSlot);
    EXPECT_EQ(playback.out.FreeMask(), 0u);
    EXPECT_TRUE(playback.WriteNext(kSlot));
    playback.PlaySlots(5);
    EXPECT_EQ(playback.client.Last(), kWaveOutBufferDone);
    std::vector<int16_t> played = playback.Played();
    EXPECT_EQ(played.size(), 6 * kSlotFrames);
    EXPECT_TRUE(IsSequenceFrom(played, 0));
}

TEST(WaveOutRing, WritesOfAnySizeWrapTheRingAndReachTheDeviceInStreamOrder) {
    Playback playback;
    ASSERT_TRUE(playback.Start());
    // 3000-byte writes cross slot boundaries and the ring's end; the worker retries a refused
    // write after letting time pass, as the playback worker does every 20 ms.
    while (playback.written < 30 * kSlot) {
        if (!playback.WriteNext(3000)) playback.PlaySlots(1);
    }
    std::vector<int16_t> played = playback.Played();
    EXPECT_GE(played.size(), 20 * kSlotFrames);
    EXPECT_TRUE(IsSequenceFrom(played, 0));
}

TEST(WaveOutUnderrun, AllBuffersBackEmptyPausesUntilAFullPreRollAgain) {
    Playback playback;
    ASSERT_TRUE(playback.Start());
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(playback.WriteNext(kSlot));
    playback.PlaySlots(4);
    EXPECT_EQ(playback.client.Last(), kWaveOutUnderrun);
    EXPECT_TRUE(playback.out.IsWaiting());
    EXPECT_EQ(playback.out.FreeMask(), 0xFu);
    EXPECT_EQ(playback.out.ThreadPriority(), platform::kThreadPriorityNormal);
    EXPECT_EQ(playback.Position(), 4 * kSlotFrames);

    for (int i = 0; i < 3; ++i) ASSERT_TRUE(playback.WriteNext(kSlot));
    playback.Idle(2 * kSlotFrames);
    EXPECT_EQ(playback.Played().size(), 4 * kSlotFrames);  // three queued: still paused
    ASSERT_TRUE(playback.WriteNext(kSlot));
    EXPECT_FALSE(playback.out.IsWaiting());
    EXPECT_EQ(playback.out.ThreadPriority(), 1);
    playback.PlaySlots(1);
    std::vector<int16_t> played = playback.Played();
    EXPECT_EQ(played.size(), 5 * kSlotFrames);
    EXPECT_TRUE(IsSequenceFrom(played, 0));
}

// Reset returns every queued buffer and starts the position again from 0. With less than a
// slot waiting in the ring the device pauses for a new pre-roll; a whole waiting slot is sent
// at once and playback goes on.
TEST(WaveOutReset, ReturnsEveryBufferAndStartsThePositionAgainFromZero) {
    struct Case {
        uint32_t extra;  // bytes written beyond the four queued slots
        bool underrun;
    };
    for (Case c : {Case{1000, true}, Case{kSlot, false}}) {
        Playback playback;
        ASSERT_TRUE(playback.Start());
        for (int i = 0; i < 4; ++i) ASSERT_TRUE(playback.WriteNext(kSlot));
        ASSERT_TRUE(playback.WriteNext(c.extra));
        playback.Idle(kSlotFrames / 2);
        EXPECT_EQ(playback.Position(), kSlotFrames / 2);

        size_t before = playback.client.Count();
        ASSERT_TRUE(playback.out.Reset());
        ASSERT_TRUE(playback.client.WaitCount(before + 4));
        EXPECT_EQ(playback.Position(), 0u);
        EXPECT_EQ(playback.client.Last() == kWaveOutUnderrun, c.underrun) << c.extra;
        EXPECT_EQ(playback.out.IsWaiting(), c.underrun) << c.extra;

        if (c.underrun) {
            for (int i = 0; i < 3; ++i) ASSERT_TRUE(playback.WriteNext(kSlot));
            EXPECT_TRUE(playback.out.IsWaiting());
            ASSERT_TRUE(playback.WriteNext(kSlot));
            EXPECT_FALSE(playback.out.IsWaiting());
        }
        playback.PlaySlots(1);
        EXPECT_EQ(playback.Position(), kSlotFrames);
        std::vector<int16_t> played = playback.Played();
        ASSERT_EQ(played.size(), kSlotFrames / 2 + kSlotFrames);
        std::vector<int16_t> after(played.begin() + kSlotFrames / 2, played.end());
        EXPECT_TRUE(IsSequenceFrom(after, 4 * kSlotFrames)) << c.extra;
    }
}

// The playback worker's chunks vary in size when time stretch is on. A ring holding three
// slots and a part must not hang when the next chunk does not fit.
TEST(WaveOutRing, PartialChunksNeverLockTheWriterOut) {
    Playback playback;
    ASSERT_TRUE(playback.Start());
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(playback.WriteNext(kSlot));
    ASSERT_TRUE(playback.WriteNext(3 * kSlot + 1000));
    EXPECT_FALSE(playback.WriteNext(kSlot));
    for (int i = 0; i < 4; ++i) {
        playback.PlaySlots(1);
        EXPECT_EQ(playback.client.Last(), kWaveOutBufferDone);
    }
    EXPECT_TRUE(playback.WriteNext(kSlot));
    std::vector<int16_t> played = playback.Played();
    EXPECT_EQ(played.size(), 4 * kSlotFrames);
    EXPECT_TRUE(IsSequenceFrom(played, 0));
}

TEST(WaveOutPause, HoldsThePositionAndResumeGoesOn) {
    Playback playback;
    ASSERT_TRUE(playback.Start());
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(playback.WriteNext(kSlot));
    playback.Idle(100);
    ASSERT_TRUE(playback.out.Pause());
    playback.Idle(8000);
    EXPECT_EQ(playback.Position(), 100u);
    EXPECT_FALSE(playback.out.IsWaiting());
    ASSERT_TRUE(playback.out.Resume());
    playback.PlaySlots(1);
    EXPECT_EQ(playback.Position(), 100 + kSlotFrames);
    EXPECT_TRUE(IsSequenceFrom(playback.Played(), 0));
}

TEST(WaveOutClose, WithoutAThreadReturnsZeroAndAfterCloseWriteIsRefused) {
    Playback playback;
    EXPECT_FALSE(playback.out.Close());
    ASSERT_TRUE(playback.Start());
    ASSERT_TRUE(playback.WriteNext(kSlot));
    EXPECT_TRUE(playback.out.Close());
    EXPECT_FALSE(playback.out.IsRunning());
    EXPECT_EQ(playback.backend->OpenDevices(), 0u);
    EXPECT_FALSE(playback.WriteNext(kSlot));
    EXPECT_FALSE(playback.out.Close());
    platform::WaveTime time;
    EXPECT_NE(playback.out.Position(&time), platform::kWaveOk);
    EXPECT_FALSE(playback.out.Pause());
}

// The playback worker may still be writing when the run is stopped: Close must not free the
// ring under a Write (the thread sanitizer build checks the ordering).
TEST(WaveOutClose, IsSafeAgainstAWriterOnAnotherThread) {
    Playback playback;
    ASSERT_TRUE(playback.Start());
    std::atomic<bool> closed{false};
    std::atomic<int> refusedAfterClose{0};
    platform::Thread writer;
    ASSERT_TRUE(writer.Start([&] {
        std::vector<uint8_t> chunk(kSlot, 0);
        for (int i = 0; i < 2000; ++i) {
            bool wasClosed = closed.load();
            if (!playback.out.Write(chunk.data(), kSlot) && wasClosed) ++refusedAfterClose;
        }
        return 0u;
    }));
    platform::Sleep(1);
    playback.out.Close();
    closed.store(true);
    writer.Wait(platform::kInfinite);
    EXPECT_FALSE(playback.out.IsRunning());
}

// A run that stopped with its ring slots part-way round must not hand its read slot to the
// next run: both sides of the new ring start at slot 0.
TEST(WaveOutStart, ASecondRunSendsItsSlotsFromTheStartOfTheRing) {
    Playback playback;
    ASSERT_TRUE(playback.Start());
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(playback.WriteNext(kSlot));
    ASSERT_TRUE(playback.out.Close());

    ASSERT_TRUE(playback.Start());
    const uint64_t secondRun = playback.written / 2;
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(playback.WriteNext(kSlot));
    playback.PlaySlots(4);
    std::vector<int16_t> played = playback.Played();
    ASSERT_EQ(played.size(), 4 * kSlotFrames);
    EXPECT_TRUE(IsSequenceFrom(played, secondRun));
}

TEST(OutputVolume, IsTheUpperWordDividedBy1023) {
    SteppedBackend backend;
    struct Case {
        uint32_t volume;
        int shown;
    };
    for (Case c : {Case{0xFFFFFFFFu, 64}, Case{0x0000FFFFu, 0}, Case{0x7FFF7FFFu, 32},
                   Case{0x03FF0000u, 1}, Case{0x03FE0000u, 0}}) {
        backend->SetOutputVolume(c.volume);
        EXPECT_EQ(OutputVolume(), c.shown) << std::hex << c.volume;
    }
}

// A client stuck inside its notice keeps the playback thread from ending. Close gives up after
// its time-out with the device paused and nothing freed; the writer and Resume are refused
// meanwhile, and a later Close finishes once the client has returned. The thread, told to stop,
// has ended by itself by then: that Close must leave no stop signal behind for the next run.
TEST(WaveOutClose, GivesUpWhileTheClientIsStuckFinishesOnceItReturnsAndPlaysAgain) {
    platform::Event entered;
    platform::Event release(true);
    std::atomic<bool> holdFirst{true};
    std::atomic<platform::ThreadId> playbackThread{0};
    Playback playback;
    SetOnExit letGo(release);
    playback.client.react = [&](int32_t) {
        if (!holdFirst.exchange(false)) return;
        playbackThread.store(platform::CurrentThreadId());
        entered.Set();
        release.Wait(platform::kInfinite);
    };
    ASSERT_TRUE(playback.Start());
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(playback.WriteNext(kSlot));
    playback.Idle(kSlotFrames);
    ASSERT_EQ(entered.Wait(5000), platform::kWaitSignalled);

    EXPECT_FALSE(playback.out.Close(20));
    EXPECT_TRUE(playback.out.IsRunning());
    EXPECT_EQ(playback.backend->OpenDevices(), 1u);
    EXPECT_FALSE(playback.WriteNext(kSlot));
    EXPECT_FALSE(playback.out.Resume());
    EXPECT_FALSE(playback.out.Start());
    EXPECT_FALSE(playback.out.Init(&playback.client, 1, 4, kSlot, 1, kRate, 16));
    playback.Idle(kSlotFrames);
    EXPECT_EQ(playback.Position(), kSlotFrames);  // held paused

    release.Set();
    ASSERT_TRUE(WaitUntilThreadEnded(playbackThread.load()));
    EXPECT_TRUE(playback.out.Close());
    EXPECT_FALSE(playback.out.IsRunning());
    EXPECT_EQ(playback.backend->OpenDevices(), 0u);
    EXPECT_FALSE(playback.WriteNext(kSlot));

    ASSERT_TRUE(playback.Start());
    const uint64_t secondRun = playback.written / 2;
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(playback.WriteNext(kSlot));
    playback.PlaySlots(2);
    std::vector<int16_t> played = playback.Played();
    ASSERT_EQ(played.size(), 3 * kSlotFrames);
    std::vector<int16_t> second(played.begin() + kSlotFrames, played.end());
    EXPECT_TRUE(IsSequenceFrom(second, secondRun));
}
