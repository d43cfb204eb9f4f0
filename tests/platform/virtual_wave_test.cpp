/*
 * Tests the virtual wave backend, which simulates capture and playback devices on a clock that
 * either the test steps or that runs by itself at a multiple of real time. Devices are opened with
 * a format and the id of a WaveSink thread. Buffers go through Prepare and then AddBuffer or
 * Write; as the clock moves, each finished buffer reaches the sink as a notification carrying its
 * header. The backend also logs buffer events and records the bytes it plays, and it can write
 * them to a WAV file; its signal source and WAV parser are tested directly.
 */
#include "platform/wave/virtual_wave_backend.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <vector>

#include "support/fixtures.h"
#include "wave_sink.h"

using namespace platform;

namespace {

// 16-bit mono PCM at the given rate takes 2 bytes per frame, so 8000 Hz gives 16000 bytes per
// second.
WaveFormat Mono16(uint32_t rate) {
    WaveFormat f;
    f.formatTag = kWaveFormatPcm;
    f.channels = 1;
    f.samplesPerSec = rate;
    f.blockAlign = 2;
    f.avgBytesPerSec = 2 * rate;
    f.bitsPerSample = 16;
    return f;
}

// A stepped clock moves only when the test calls Advance or AdvanceTo. The sequence input makes
// each captured sample predictable from its frame number.
VirtualWaveConfig Stepped(VirtualSignal input = VirtualSignal::kSequence) {
    VirtualWaveConfig config;
    config.clock = VirtualClock::kStepped;
    config.input = input;
    return config;
}

// Reads the i-th little-endian 16-bit sample; the casts keep the sign, so the bytes 0xFF 0xFF give
// -1.
int16_t SampleAt(const uint8_t* data, size_t i) {
    return int16_t(uint16_t(data[2 * i] | data[2 * i + 1] << 8));
}

struct Buffers {
    // Allocates one block of count × bytes and cuts it into count headers of bytes each. Each
    // header's user field holds its index, so backend events can be matched back to it.
    explicit Buffers(size_t count, uint32_t bytes) : memory(count * bytes), headers(count) {
        for (size_t i = 0; i < count; ++i) {
            headers[i].data = memory.data() + i * bytes;
            headers[i].bufferLength = bytes;
            headers[i].user = i;
        }
    }
    std::vector<uint8_t> memory;
    std::vector<WaveHeader> headers;
};

}  // namespace

TEST(VirtualWave, RefusesBadFormatsUnknownDevicesAndRefusingDevices) {
    VirtualWaveConfig config = Stepped();
    // There are two input devices, one of which refuses to open. The test expects device 0 to
    // answer kWaveBadFormat even to a valid format, and device 2 lies past the end.
    config.inputDevices = 2;
    config.refusingDevices = 1;
    VirtualWaveBackend backend(config);
    WaveSink sink;
    std::unique_ptr<WaveInDevice> in;
    EXPECT_EQ(backend.OpenInput(0, Mono16(8000), sink.Id(), &in), kWaveBadFormat);
    EXPECT_EQ(backend.OpenInput(2, Mono16(8000), sink.Id(), &in), kWaveBadDeviceId);
    WaveFormat odd = Mono16(8000);
    // For one 16-bit channel a frame is 2 bytes, so a block alignment of 3 does not match the
    // format.
    odd.blockAlign = 3;
    EXPECT_EQ(backend.OpenInput(1, odd, sink.Id(), &in), kWaveBadFormat);
    EXPECT_EQ(in, nullptr);
    EXPECT_EQ(backend.OpenInput(1, Mono16(8000), sink.Id(), &in), kWaveOk);
    // OpenDevices counts the devices still alive, and destroying a device through its pointer
    // closes it.
    EXPECT_EQ(backend.OpenDevices(), 1u);
    in.reset();
    EXPECT_EQ(backend.OpenDevices(), 0u);
}

TEST(VirtualWave, CaptureReturnsBuffersInQueueOrderFilledWithTheSignal) {
    VirtualWaveBackend backend(Stepped());
    WaveSink sink;
    std::unique_ptr<WaveInDevice> in;
    ASSERT_EQ(backend.OpenInput(0, Mono16(8000), sink.Id(), &in), kWaveOk);
    Buffers buffers(3, 320);
    WaveHeader unprepared;
    unprepared.data = buffers.memory.data();
    unprepared.bufferLength = 320;
    // A buffer must be prepared before it can be queued.
    EXPECT_EQ(in->AddBuffer(&unprepared), kWaveUnprepared);
    for (WaveHeader& h : buffers.headers) {
        ASSERT_EQ(in->Prepare(&h), kWaveOk);
        ASSERT_EQ(in->AddBuffer(&h), kWaveOk);
    }
    // A queued buffer cannot be unprepared until it comes back.
    EXPECT_EQ(in->Unprepare(&buffers.headers[0]), kWaveStillPlaying);

    backend.Advance(1000000000);  // not started yet: the second passes unrecorded
    EXPECT_EQ(sink.Count(), 0u);
    in->Start();
    // After the unrecorded second the clock is at frame 8000. Advancing to frame 8400 records 400
    // frames, which fill the first two 160-frame buffers (320 frames) and put 80 frames into the
    // third.
    backend.AdvanceTo(VirtualWaveBackend::TimeOfFrame(8000, 8000 + 400));
    std::vector<WaveHeader*> done = sink.WaitFor(2);
    ASSERT_EQ(done.size(), 2u);
    EXPECT_EQ(done[0], &buffers.headers[0]);
    EXPECT_EQ(done[1], &buffers.headers[1]);
    for (size_t b = 0; b < 2; ++b) {
        EXPECT_EQ(done[b]->bytesRecorded, 320u);
        EXPECT_TRUE(done[b]->flags & kWaveHeaderDone);
        for (size_t i = 0; i < 160; ++i) {
            // The sequence signal gives each sample its frame number, so buffer b starts at 8000 +
            // 160 × b.
            ASSERT_EQ(SampleAt(done[b]->data, i), int16_t(8000 + 160 * b + i));
        }
    }
    // Stop hands back the buffer being filled with what it holds; Reset the rest.
    in->Stop();
    done = sink.WaitFor(3);
    ASSERT_EQ(done.size(), 3u);
    EXPECT_EQ(done[2], &buffers.headers[2]);
    // The third buffer held 80 frames of 2 bytes each when Stop returned it.
    EXPECT_EQ(done[2]->bytesRecorded, 160u);
    // A buffer returned by Stop is reported with the same message as one that was filled normally.
    EXPECT_EQ(sink.Message(2), kWaveInData);

    std::vector<VirtualBufferEvent> events = backend.Events();
    std::vector<VirtualBufferEvent> captured;
    for (const VirtualBufferEvent& e : events) {
        if (e.kind == VirtualBufferEvent::kCaptured) captured.push_back(e);
    }
    ASSERT_EQ(captured.size(), 3u);
    // Each capture event is timed at the frame that completed its buffer: 8000 + 160 and 8000 +
    // 320.
    EXPECT_EQ(captured[0].timeNs, VirtualWaveBackend::TimeOfFrame(8000, 8160));
    EXPECT_EQ(captured[1].timeNs, VirtualWaveBackend::TimeOfFrame(8000, 8320));
    EXPECT_EQ(captured[1].user, 1u);
}

TEST(VirtualWave, StopKeepsEmptyBuffersAndResetReturnsThemAll) {
    VirtualWaveBackend backend(Stepped());
    WaveSink sink;
    std::unique_ptr<WaveInDevice> in;
    ASSERT_EQ(backend.OpenInput(0, Mono16(8000), sink.Id(), &in), kWaveOk);
    Buffers buffers(2, 320);
    for (WaveHeader& h : buffers.headers) {
        in->Prepare(&h);
        in->AddBuffer(&h);
    }
    in->Start();
    // Stopping right after Start records nothing, and the queued buffers stay with the device
    // while the clock runs on, so the sink receives none of them.
    in->Stop();
    backend.Advance(100000000);
    EXPECT_EQ(sink.Count(), 0u);
    in->Reset();
    std::vector<WaveHeader*> done = sink.WaitFor(2);
    ASSERT_EQ(done.size(), 2u);
    // Reset returns every buffer in queue order, here all of them empty, and a returned buffer can
    // then be unprepared.
    EXPECT_EQ(done[0]->bytesRecorded, 0u);
    EXPECT_EQ(done[1], &buffers.headers[1]);
    EXPECT_EQ(in->Unprepare(done[0]), kWaveOk);
}

TEST(VirtualWave, PlaybackPlaysInOrderHoldsOnPauseAndResetsItsPosition) {
    VirtualWaveBackend backend(Stepped());
    WaveSink sink;
    std::unique_ptr<WaveOutDevice> out;
    ASSERT_EQ(backend.OpenOutput(0, Mono16(8000), sink.Id(), &out), kWaveOk);
    Buffers buffers(3, 400);
    // Each 16-bit frame holds its own index, so the played bytes can be compared with the source
    // memory byte for byte.
    for (size_t i = 0; i < buffers.memory.size() / 2; ++i) {
        buffers.memory[2 * i] = uint8_t(i & 0xFF);
        buffers.memory[2 * i + 1] = uint8_t(i >> 8);
    }
    // Pausing before the writes keeps all three buffers queued while a whole second passes, so
    // nothing plays and the position stays at 0.
    out->Pause();
    for (WaveHeader& h : buffers.headers) {
        out->Prepare(&h);
        ASSERT_EQ(out->Write(&h), kWaveOk);
    }
    backend.Advance(1000000000);
    WaveTime time;
    EXPECT_EQ(out->Position(&time), kWaveOk);
    EXPECT_EQ(time.samples, 0u);
    EXPECT_TRUE(backend.PlayedBytes().empty());

    out->Restart();
    uint64_t start = backend.NowNs();
    // 300 frames: the first buffer (200 frames) finishes, the second is half played.
    backend.AdvanceTo(start + VirtualWaveBackend::TimeOfFrame(8000, 300));
    std::vector<WaveHeader*> done = sink.WaitFor(1);
    ASSERT_EQ(done.size(), 1u);
    EXPECT_EQ(done[0], &buffers.headers[0]);
    out->Position(&time);
    EXPECT_EQ(time.format, kTimeSamples);
    EXPECT_EQ(time.samples, 300u);
    std::vector<uint8_t> played = backend.PlayedBytes();
    // The 300 played frames are 600 bytes: all 400 bytes of the first buffer and 200 bytes of the
    // second.
    ASSERT_EQ(played.size(), 600u);
    EXPECT_EQ(0, memcmp(played.data(), buffers.memory.data(), 600));

    // Reset returns the two unfinished buffers behind the first one and moves the position back to
    // 0.
    out->Reset();
    done = sink.WaitFor(3);
    ASSERT_EQ(done.size(), 3u);
    EXPECT_EQ(done[1], &buffers.headers[1]);
    EXPECT_EQ(done[2], &buffers.headers[2]);
    out->Position(&time);
    EXPECT_EQ(time.samples, 0u);
}

TEST(VirtualWave, WritesPlayedAudioToAWavFile) {
    test::TempDir dir;
    VirtualWaveConfig config = Stepped();
    config.outputWav = dir.File("out.wav");
    {
        // The backend lives in an inner block, so device, sink and backend are all destroyed
        // before the file is read.
        VirtualWaveBackend backend(config);
        WaveSink sink;
        std::unique_ptr<WaveOutDevice> out;
        ASSERT_EQ(backend.OpenOutput(0, Mono16(11025), sink.Id(), &out), kWaveOk);
        Buffers buffers(1, 800);
        // 400 frames of 2 bytes fill the 800-byte buffer; the high byte is 0, so sample i is i &
        // 0xFF.
        for (size_t i = 0; i < 400; ++i) {
            buffers.memory[2 * i] = uint8_t(i);
            buffers.memory[2 * i + 1] = 0;
        }
        out->Prepare(&buffers.headers[0]);
        out->Write(&buffers.headers[0]);
        // One virtual second is far longer than the 400 frames the buffer holds, which last about
        // 36 ms at 11025 Hz.
        backend.Advance(1000000000);
        sink.WaitFor(1);
    }
    std::vector<uint8_t> file = test::ReadFileBytes(dir.File("out.wav"));
    std::vector<int16_t> samples;
    uint32_t rate = 0;
    ASSERT_TRUE(ParseWavPcm16(file.data(), file.size(), &samples, &rate));
    EXPECT_EQ(rate, 11025u);
    ASSERT_EQ(samples.size(), 400u);
    EXPECT_EQ(samples[399], int16_t(399 & 0xFF));
}

TEST(VirtualSignal, TableOfSignals) {
    VirtualSignalSource silence(VirtualSignal::kSilence, 0, 0, "");
    VirtualSignalSource tone(VirtualSignal::kTone, 1000, 10000, "");
    VirtualSignalSource sequence(VirtualSignal::kSequence, 0, 0, "");
    VirtualSignalSource noise(VirtualSignal::kNoise, 0, 1000, "");
    EXPECT_EQ(silence.Sample(1234, 8000), 0);
    EXPECT_EQ(tone.Sample(0, 8000), 0);
    EXPECT_EQ(tone.Sample(2, 8000), 10000);  // a quarter period of 1 kHz at 8 kHz
    // An hour of frames later the tone must be at the same phase, so large frame numbers must not
    // lose precision.
    EXPECT_EQ(tone.Sample(8000 * 3600 + 2, 8000), 10000);
    // The sequence wraps modulo 65536 into a signed 16-bit value, so frame 65537 gives 1 and frame
    // 65535 gives -1.
    EXPECT_EQ(sequence.Sample(65537, 8000), 1);
    EXPECT_EQ(sequence.Sample(65535, 8000), -1);
    // Noise depends only on the frame number, so the same frame always gives the same value.
    // Across 99 neighbouring frames it must stay within the amplitude and change value more than
    // 90 times.
    EXPECT_EQ(noise.Sample(99, 8000), noise.Sample(99, 8000));
    int distinct = 0;
    for (uint64_t i = 1; i < 100; ++i) {
        EXPECT_LE(std::abs(noise.Sample(i, 8000)), 1000);
        distinct += noise.Sample(i, 8000) != noise.Sample(i - 1, 8000);
    }
    EXPECT_GT(distinct, 90);

    uint8_t out8[4];
    // For 8-bit output the high byte of the 16-bit value is offset by 128 to make it unsigned, so
    // frame 0x1234 gives 0x12 + 128 in both of the first two bytes.
    sequence.Render(0x1234, 2, 8000, 2, 8, out8);
    EXPECT_EQ(out8[0], 0x12 + 128);
    EXPECT_EQ(out8[1], 0x12 + 128);
}

TEST(VirtualSignal, WavParserReadsPcm16AndRejectsGarbageSafely) {
    // A WAV header followed by 8 data bytes making two stereo frames: 100 and 200 on the first
    // channel, -100 and -200 on the second.
    std::vector<uint8_t> wav = WavHeader(8000, 2, 16, 8);
    for (int16_t v : {100, -100, 200, -200}) {
        wav.push_back(uint8_t(v & 0xFF));
        wav.push_back(uint8_t(uint16_t(v) >> 8));
    }
    std::vector<int16_t> samples;
    uint32_t rate = 0;
    ASSERT_TRUE(ParseWavPcm16(wav.data(), wav.size(), &samples, &rate));
    EXPECT_EQ(rate, 8000u);
    EXPECT_EQ(samples, (std::vector<int16_t>{100, 200}));  // first channel

    // A data chunk that claims more than is present is cut to what is there.
    std::vector<uint8_t> cut(wav.begin(), wav.end() - 3);
    // Dropping 3 of the 8 data bytes leaves 5, which hold one whole 4-byte frame and therefore one
    // sample.
    ASSERT_TRUE(ParseWavPcm16(cut.data(), cut.size(), &samples, &rate));
    EXPECT_EQ(samples.size(), 1u);

    struct Bad {
        const char* what;
        size_t offset;
        uint8_t value;
    };
    // The offsets follow the standard RIFF WAV header: byte 0 starts the RIFF tag, bytes 16 to 19
    // hold the format chunk size (19 is its highest byte), 20 the format code, 22 and 23 the
    // channel count, and 34 the bits per sample.
    for (Bad bad : {Bad{"not RIFF", 0, 'X'}, Bad{"8-bit", 34, 8}, Bad{"not PCM", 20, 3},
                    Bad{"huge fmt chunk", 19, 0xFF}, Bad{"no channels", 22, 0}}) {
        std::vector<uint8_t> broken = wav;
        broken[bad.offset] = bad.value;
        // The channel count is two bytes wide, so both bytes are zeroed for that case.
        if (std::string(bad.what) == "no channels") broken[23] = 0;
        EXPECT_FALSE(ParseWavPcm16(broken.data(), broken.size(), &samples, &rate)) << bad.what;
    }
    // Every length shorter than a full header must be refused.
    for (size_t size = 0; size < 44; ++size) {
        EXPECT_FALSE(ParseWavPcm16(wav.data(), size, &samples, &rate)) << size;
    }
}

TEST(VirtualWave, FastClockFillsBuffersByItselfAtNTimesRealTime) {
    VirtualWaveConfig config = Stepped();
    config.clock = VirtualClock::kFast;
    // At speed 100 the clock runs by itself at 100 times real time.
    config.speed = 100;
    VirtualWaveBackend backend(config);
    WaveSink sink;
    std::unique_ptr<WaveInDevice> in;
    ASSERT_EQ(backend.OpenInput(0, Mono16(8000), sink.Id(), &in), kWaveOk);
    Buffers buffers(4, 3200);  // 0.8 s of audio: 8 ms of real time
    for (WaveHeader& h : buffers.headers) {
        in->Prepare(&h);
        in->AddBuffer(&h);
    }
    auto started = std::chrono::steady_clock::now();
    uint64_t virtualStart = backend.NowNs();
    in->Start();
    std::vector<WaveHeader*> done = sink.WaitFor(4);
    auto real = std::chrono::steady_clock::now() - started;
    ASSERT_EQ(done.size(), 4u);
    // Four buffers of 3200 bytes make 6400 frames, which is 0.8 s at 8000 Hz. At 100× that takes 8
    // ms of real time, and the test allows 7 ms.
    EXPECT_GE(backend.NowNs() - virtualStart, 800000000u);
    EXPECT_GE(real, std::chrono::milliseconds(7));
    // The buffers follow each other without a gap.
    int16_t first = SampleAt(done[0]->data, 0);
    for (size_t b = 0; b < 4; ++b) {
        EXPECT_EQ(done[b], &buffers.headers[b]);
        for (size_t i = 0; i < 1600; ++i) {
            ASSERT_EQ(SampleAt(done[b]->data, i), int16_t(first + 1600 * b + i));
        }
    }
}
