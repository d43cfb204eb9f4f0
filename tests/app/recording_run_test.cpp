// Recording runs through Record, the capture thread and Stop, on the virtual device: what
// reaches the file in every quality, where a take goes, the voice gate, the limit, a full disk,
// pause, and files that must not be touched.
#include <gsm/gsm.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <cstdio>

#include "platform/wave/virtual_signal.h"
#include "run_fixture.h"

namespace {

using test::RunTest;

// A 16-bit mono WAV file for the virtual device's input.
std::string WriteInputWav(const test::TempDir& dir, const char* name,
                          const std::vector<int16_t>& samples, int rate) {
    std::vector<uint8_t> bytes =
        platform::WavHeader(uint32_t(rate), 1, 16, uint32_t(samples.size() * 2));
    const uint8_t* data = reinterpret_cast<const uint8_t*>(samples.data());
    bytes.insert(bytes.end(), data, data + samples.size() * 2);
    std::string path = dir.File(name);
    test::WriteFileBytes(path, bytes);
    return path;
}

// The standard coder's own round trip, the level GSM recordings are held to.
std::vector<int16_t> LibgsmRoundTrip(const std::vector<int16_t>& samples) {
    gsm coder = gsm_create();
    gsm decoder = gsm_create();
    std::vector<int16_t> out(samples.size());
    for (size_t at = 0; at + 160 <= samples.size(); at += 160) {
        gsm_frame frame;
        gsm_encode(coder, const_cast<gsm_signal*>(&samples[at]), frame);
        gsm_decode(decoder, frame, &out[at]);
    }
    gsm_destroy(coder);
    gsm_destroy(decoder);
    return out;
}

platform::VirtualWaveConfig Input(platform::VirtualSignal signal) {
    platform::VirtualWaveConfig config;
    config.input = signal;
    config.keepOutput = false;
    return config;
}

TEST_F(RunTest, EveryQualityRecordsWhatTheDeviceCaptured) {
    std::vector<int16_t> speech = test::LoadWavFixture("speech_8k.wav");
    ASSERT_FALSE(speech.empty());
    platform::VirtualWaveConfig config = Input(platform::VirtualSignal::kWavFile);
    config.inputWav = WriteInputWav(dir, "speech.wav", speech, 8000);
    for (CodecId codec = 0; codec < kCodecCount; ++codec) {
        SCOPED_TRACE(codec);
        UseSteppedDevice(config);
        engine.SelectCodec(codec);
        NewFile(dir.File(("take" + std::to_string(codec) + ".rec").c_str()));
        ASSERT_EQ(run().Record(), 1);
        const int groups = 60;  // 12 s at 8 kHz, 2.2 s at 44.1 kHz
        CaptureGroups(groups);
        run().Stop(true);
        std::vector<int16_t> decoded = Decode();
        ASSERT_EQ(decoded.size(), size_t(groups * kGroupSamples));
        EXPECT_EQ(engine.header.codec, codec);
        EXPECT_EQ(engine.lengthSeconds,
                  uint32_t(groups * kGroupSamples / engine.params().sampleRate));
        std::vector<int16_t> reference(speech.begin(), speech.begin() + decoded.size());
        switch (FindCodec(codec)->kind) {
            case CodecKind::Pcm:
                EXPECT_EQ(decoded, reference);
                break;
            case CodecKind::Adpcm:
                EXPECT_GE(test::SnrDb(reference, decoded), 17.0);
                break;
            default:
                EXPECT_NEAR(test::SnrDb(reference, decoded),
                            test::SnrDb(reference, LibgsmRoundTrip(reference)), 1.5);
                break;
        }
    }
}

TEST_F(RunTest, AppendContinuesAtTheLastWholeSecondAndOverwriteAtThePosition) {
    UseDevice(Input(platform::VirtualSignal::kSequence), 40);
    engine.SelectCodec(6);  // 8 kHz PCM: the samples are the device's frame numbers
    NewFile(dir.File("take.rec"));
    RecordFor(4);
    ASSERT_EQ(engine.lengthSeconds, 4u);
    std::vector<int16_t> first = Decode();

    // Overwrite from second 2: the take replaces what follows, the rest of the file stays.
    engine.SetPositionSeconds(2);
    RecordFor(3);
    std::vector<int16_t> second = Decode();
    ASSERT_GE(second.size(), first.size());
    EXPECT_TRUE(std::equal(first.begin(), first.begin() + 2 * 8000, second.begin()));
    EXPECT_NE(second[2 * 8000], first[2 * 8000]);

    // Append: recording goes on at the last whole second of the file.
    prefs.append = 1;
    uint32_t length = engine.lengthSeconds;
    engine.SetPositionSeconds(0);
    RecordFor(int32_t(length) + 1);
    std::vector<int16_t> third = Decode();
    EXPECT_TRUE(std::equal(second.begin(), second.begin() + length * 8000, third.begin()));
    EXPECT_GT(third.size(), second.size());
}

TEST_F(RunTest, TheVoiceGateKeepsSilenceOutAndHoldsOnForItsDelay) {
    // One loud buffer after two seconds of silence, then silence again.
    std::vector<int16_t> samples(8 * 8000, 0);
    for (int i = 0; i < kGroupSamples; ++i) samples[2 * 8000 + i] = 20000;
    platform::VirtualWaveConfig config = Input(platform::VirtualSignal::kWavFile);
    config.inputWav = WriteInputWav(dir, "burst.wav", samples, 8000);
    UseSteppedDevice(config);
    engine.SelectCodec(6);
    NewFile(dir.File("gated.rec"));
    run().SetVoiceActivation(2, 20, true, true);
    ASSERT_EQ(run().Record(), 1);
    CaptureGroups(35, false);
    run().Stop(true);
    // The loud buffer and exactly the 10 quiet ones of the 2 s hang-over.
    std::vector<int16_t> decoded = Decode();
    ASSERT_EQ(decoded.size(), size_t(11 * kGroupSamples));
    EXPECT_EQ(decoded[0], 20000);
    EXPECT_EQ(decoded[kGroupSamples], 0);
    EXPECT_EQ(run().voice.silent.load(), 1);
}

TEST_F(RunTest, OnlySilenceLeavesTheFileAsItWas) {
    UseDevice(Input(platform::VirtualSignal::kSilence), 20);
    engine.SelectCodec(0);
    NewFile(dir.File("quiet.rec"));
    run().SetVoiceActivation(2, 20, true, true);
    ASSERT_EQ(run().Record(), 1);
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    EXPECT_TRUE(FrameUntil([] { return false; }, 100) == false);
    EXPECT_EQ(run().PositionWholeSeconds(), 0);
    run().Stop(true);
    EXPECT_EQ(test::ReadFileBytes(dir.File("quiet.rec")).size(), size_t(kRecHeaderSize));
}

TEST_F(RunTest, TheRecordingLimitStopsTheRunWithItsMessage) {
    UseSteppedDevice(Input(platform::VirtualSignal::kTone));
    engine.SelectCodec(0);
    NewFile(dir.File("limited.rec"));
    prefs.limitOn = 1;
    prefs.limitMinutes = 1;
    ASSERT_EQ(run().Record(), 1);
    CaptureGroups(299);  // 59.8 s
    EXPECT_EQ(run().State(), kRunRecording);
    CaptureGroups(1);
    EXPECT_EQ(run().State(), kRunStopped);
    ASSERT_EQ(view.messages.size(), 1u);
    EXPECT_EQ(view.messages[0],
              "Auto Stop: Recording has stopped because it exceeded the maximum specified "
              "recording length.");
    EXPECT_EQ(engine.lengthSeconds, 60u);
}

TEST_F(RunTest, AFullDiskStopsTheRunAndKeepsEveryWholeGroup) {
    // The file may grow to 24 + 4.5 groups of 8 kHz PCM (3200 bytes a group).
    const rlim_t limit = 24 + 3200 * 4 + 1600;
    struct rlimit old;
    getrlimit(RLIMIT_FSIZE, &old);
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    UseSteppedDevice(Input(platform::VirtualSignal::kSequence));
    engine.SelectCodec(6);
    NewFile(dir.File("full.rec"));
    struct rlimit small = {limit, old.rlim_max};
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    ASSERT_EQ(run().Record(), 1);
    CaptureGroups(4);
    CaptureGroups(1, false);  // the fifth group meets the full disk; a frame after it stops
    bool stopped = FrameUntil([&] { return run().State() == kRunStopped; }, 5000);
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    ASSERT_TRUE(stopped);
    ASSERT_EQ(view.messages.size(), 1u);
    EXPECT_EQ(view.messages[0],
              "Recording Stopped: Recording has stopped due to lack of storage memory.");
    // Cut back to the last whole group: the file ends on a block.
    EXPECT_EQ(FileSize(), 24 + 4 * 3200);
    std::vector<int16_t> decoded = Decode();
    ASSERT_GE(decoded.size(), size_t(4 * kGroupSamples));
    for (size_t i = 1; i < 4 * kGroupSamples; ++i)
        ASSERT_EQ(int16_t(decoded[i] - decoded[i - 1]), 1) << i;
    EXPECT_EQ(engine.header.codec, 6);
}

TEST_F(RunTest, PauseAndResumeLeaveNoGapInTheFile) {
    UseSteppedDevice(Input(platform::VirtualSignal::kSequence));
    engine.SelectCodec(6);
    NewFile(dir.File("paused.rec"));
    ASSERT_EQ(run().Record(), 1);
    CaptureGroups(10);  // 2 s
    ASSERT_EQ(run().TogglePause(), 1);
    EXPECT_EQ(run().State(), kRunPaused);
    CaptureGroups(5, false);  // 1 s captured while paused: dropped
    ASSERT_EQ(run().TogglePause(), 1);
    EXPECT_EQ(run().State(), kRunRecording);
    CaptureGroups(10);
    run().Stop(true);
    std::vector<int16_t> decoded = Decode();
    ASSERT_EQ(decoded.size(), size_t(20 * kGroupSamples));
    // Consecutive frame numbers everywhere but at the one seam where the pause dropped audio.
    for (size_t i = 1; i < decoded.size(); ++i) {
        int16_t step = int16_t(decoded[i] - decoded[i - 1]);
        ASSERT_EQ(step, i == 10 * kGroupSamples ? 1 + 5 * kGroupSamples : 1) << i;
    }
}

TEST_F(RunTest, AnExistingFileThatCannotBeUpdatedIsLeftAlone) {
    UseDevice(Input(platform::VirtualSignal::kTone), 20);
    engine.SelectCodec(0);
    // A folder where the recording should be: it exists and cannot be opened for update.
    ASSERT_EQ(mkdir(dir.File("taken.rec").c_str(), 0755), 0);
    NewFile(dir.File("taken.rec"));
    EXPECT_EQ(run().Record(), 0);
    EXPECT_EQ(run().State(), kRunStopped);
    ASSERT_EQ(view.messages.size(), 1u);
    EXPECT_EQ(view.messages[0], "Record Error: File is write protected!");
    struct stat st;
    ASSERT_EQ(stat(dir.File("taken.rec").c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    if (geteuid() != 0) {
        // A read-only recording keeps every byte.
        test::WriteRawRecording(dir.File("readonly.rec"), 0, 330, 7);
        std::vector<uint8_t> before = test::ReadFileBytes(dir.File("readonly.rec"));
        chmod(dir.File("readonly.rec").c_str(), 0444);
        NewFile(dir.File("readonly.rec"));
        EXPECT_EQ(run().Record(), 0);
        EXPECT_EQ(test::ReadFileBytes(dir.File("readonly.rec")), before);
    }
}

TEST_F(RunTest, NoCaptureDeviceGivesTheDeviceMessage) {
    platform::VirtualWaveConfig config = Input(platform::VirtualSignal::kTone);
    config.inputDevices = 0;
    UseDevice(config);
    NewFile(dir.File("none.rec"));
    EXPECT_EQ(run().Record(), 0);
    EXPECT_EQ(run().State(), kRunStopped);
    ASSERT_FALSE(view.messages.empty());
    EXPECT_EQ(view.messages.back(), "QL: Unable to open wavein device");
}

}  // namespace
