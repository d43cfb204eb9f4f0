// Playback runs on the virtual device: what the device receives, the end, loops, jumps,
// winding, pause, the time-stretch stage's tempo and pitch, and a fresh pipe at every start.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <thread>

#include "run_fixture.h"

namespace {

using test::RunTest;

// Samples whose value is their index (mod 65536): order, repeats and losses show.
std::vector<int16_t> Sequence(size_t count) {
    // Each index is cut to 16 bits, so index 40000 is stored as -25536, the same value int16_t(5 *
    // 8000) gives in the jump test.
    std::vector<int16_t> samples(count);
    for (size_t i = 0; i < count; ++i) samples[i] = int16_t(i);
    return samples;
}

// Reads the device's output as little-endian 16-bit samples and skips the first `from` samples
// (two bytes each); a trailing odd byte is dropped. For example, bytes 0x40 0x1F give 8000.
std::vector<int16_t> Played(platform::VirtualWaveBackend& backend, size_t from = 0) {
    std::vector<uint8_t> bytes = backend.PlayedBytes();
    std::vector<int16_t> out;
    for (size_t i = from * 2; i + 1 < bytes.size(); i += 2)
        out.push_back(int16_t(bytes[i] | bytes[i + 1] << 8));
    return out;
}

class PlaybackTest : public RunTest {
  protected:
    // A recording of `samples` in `codec`, opened as the current recording at second 0.
    void MakeRecording(CodecId codec, const std::vector<int16_t>& samples) {
        // Reloads the header and recomputes the length, then zeroes both position counters, so a
        // recording made again in a loop starts at second 0.
        test::WriteRecording(engine, dir.File("play.rec"), codec, samples);
        engine.LoadHeader();
        engine.lengthSeconds = engine.LengthSeconds();
        engine.positionBase.store(0);
        engine.playedSamples.store(0);
    }
    void UseOutput(uint32_t speed = 4) {
        // keepOutput makes the device keep what it played so that PlayedBytes can return it;
        // `speed` goes to UseDevice as it is.
        platform::VirtualWaveConfig config;
        config.keepOutput = true;
        UseDevice(config, speed);
    }
    bool PlayToTheEnd() {
        // A Play that does not return 1 fails at once instead of waiting for a stop that never
        // comes.
        if (run().Play() != 1) return false;
        return FrameUntil([&] { return run().State() == kRunStopped; });
    }
};

TEST_F(PlaybackTest, WithStretchOffTheDeviceGetsExactlyTheDecodedSamples) {
    // Each codec gets a fresh device, and the release count is reset, so the single release
    // expected at the end is counted per codec.
    for (CodecId codec : {6, 1, 0}) {
        SCOPED_TRACE(codec);
        UseOutput();
        view.releases = 0;
        // 3 * 8000 - 800 = 23200 samples, which is 2.9 s at 8000 samples a second.
        MakeRecording(codec, test::Tone(3 * 8000 - 800, 300));  // 2.9 s
        std::vector<int16_t> decoded = Decode();
        ASSERT_TRUE(PlayToTheEnd());
        std::vector<int16_t> played = Played(*backend_);
        // The device may play more than was decoded, because padding follows the recording.
        ASSERT_GE(played.size(), decoded.size());
        EXPECT_TRUE(std::equal(decoded.begin(), decoded.end(), played.begin()));
        // Past the recording only the padding's silence.
        for (size_t i = decoded.size(); i < played.size(); ++i) ASSERT_EQ(played[i], 0) << i;
        EXPECT_EQ(view.releases, 1);
        EXPECT_GE(engine.PositionSeconds(), 2.9);
    }
}

TEST_F(PlaybackTest, TheLoopReturnsToItsStart) {
    UseOutput(4);
    MakeRecording(6, Sequence(6 * 8000));
    engine.header.loopStart = 1;
    engine.header.loopEnd = 3;
    ASSERT_EQ(engine.WriteHeader(), 1);
    prefs.loopMode = 1;
    ASSERT_EQ(run().Play(), 1);
    // Two rounds of the loop.
    ASSERT_TRUE(FrameUntil([&] { return Played(*backend_).size() > 5 * 8000; }));
    run().Stop(true);
    std::vector<int16_t> played = Played(*backend_);
    // Position 0 lies before the loop's second 1, so play begins at sample 8000.
    EXPECT_EQ(played[0], 8000);  // outside the loop: play starts at its start
    size_t again = 0;
    for (size_t i = 1; i < played.size() && !again; ++i)
        if (played[i] == 8000) again = i;
    ASSERT_NE(again, 0u);
    // One round is seconds 1 to 3, which is 16000 samples, so sample 8000 should come back about
    // 16000 samples in; the upper bound allows up to one second of extra queued output.
    EXPECT_GE(again, size_t(2 * 8000));
    EXPECT_LT(again, size_t(3 * 8000));
}

TEST_F(PlaybackTest, JumpsWhilePlayingGoOnPlayingFromThere) {
    UseOutput(4);
    MakeRecording(6, Sequence(8 * 8000));
    ASSERT_EQ(run().Play(), 1);
    ASSERT_TRUE(FrameUntil([&] { return run().PositionWholeSeconds() >= 1; }));
    // Counts what was already played before the jump; the check below looks only at samples after
    // that point.
    size_t before = Played(*backend_).size();
    run().SeekTo(5);
    EXPECT_EQ(run().State(), kRunPlaying);
    ASSERT_TRUE(FrameUntil([&] { return Played(*backend_).size() > before + 2 * 8000; }));
    run().Stop(true);
    // After what the first run had queued, the second goes on from second 5.
    std::vector<int16_t> played = Played(*backend_, before);
    // 5 * 8000 = 40000 is cut to -25536, as Sequence cut it, so the search finds the sample at
    // second 5.
    auto jump = std::find(played.begin(), played.end(), int16_t(5 * 8000));
    ASSERT_NE(jump, played.end());
    ASSERT_GT(played.end() - jump, 1600);
    // Differences are taken in 16 bits, so the wrap from 32767 to -32768 still counts as a step of
    // 1; 1600 samples is 0.2 s of unbroken order after the jump.
    for (auto it = jump + 1; it != jump + 1600; ++it) ASSERT_EQ(int16_t(*it - *(it - 1)), 1);
}

TEST_F(PlaybackTest, WindingStopsAtTheEnds) {
    UseOutput();
    MakeRecording(6, Sequence(3 * 8000));
    // At second 0, Rewind has nowhere to go: it returns 0 and the state stays stopped.
    EXPECT_EQ(run().Rewind(), 0);
    EXPECT_EQ(run().State(), kRunStopped);
    EXPECT_EQ(run().FastForward(), 1);
    EXPECT_EQ(run().State(), kRunFastForwarding);
    run().Tick();
    run().Tick();
    // After two ticks the position has reached the recording's 3-second length.
    EXPECT_EQ(run().PositionWholeSeconds(), 3);
    run().Tick();  // at the end: stopped, buttons released
    EXPECT_EQ(run().State(), kRunStopped);
    EXPECT_GE(view.releases, 1);
    EXPECT_EQ(run().Rewind(), 1);
    // Rewind from the end steps back to second 2 and returns 1.
    EXPECT_EQ(run().PositionWholeSeconds(), 2);
    run().GoToEnd();
    EXPECT_EQ(view.sliderValue, 3);
    run().GoToStart();
    EXPECT_EQ(view.sliderValue, 0);
}

TEST_F(PlaybackTest, PauseKeepsThePositionAndResumeGoesOnWithoutAGap) {
    UseOutput(2);
    MakeRecording(6, Sequence(6 * 8000));
    ASSERT_EQ(run().Play(), 1);
    ASSERT_TRUE(FrameUntil([&] { return run().PositionWholeSeconds() >= 1; }));
    ASSERT_EQ(run().TogglePause(), 1);
    // With the device paused, the played-sample count must not move during the 200 ms sleep.
    int32_t paused = engine.playedSamples.load();
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_EQ(engine.playedSamples.load(), paused);
    ASSERT_EQ(run().TogglePause(), 1);
    ASSERT_TRUE(FrameUntil([&] { return run().PositionWholeSeconds() >= 3; }));
    run().Stop(true);
    std::vector<int16_t> played = Played(*backend_);
    // Every step across the whole output is +1, so the pause and resume neither repeat nor drop a
    // sample.
    for (size_t i = 1; i < played.size(); ++i)
        ASSERT_EQ(int16_t(played[i] - played[i - 1]), 1) << i;
}

TEST_F(PlaybackTest, ANewStartNeverPlaysWhatThePipeHeldBefore) {
    UseOutput(4);
    MakeRecording(6, Sequence(6 * 8000));
    ASSERT_EQ(run().Play(), 1);
    ASSERT_TRUE(FrameUntil([&] { return run().PositionWholeSeconds() >= 1; }));
    run().Stop(true);
    size_t before = Played(*backend_).size();
    run().GoToStart();
    ASSERT_EQ(run().Play(), 1);
    ASSERT_TRUE(FrameUntil([&] { return Played(*backend_).size() > before + 1600; }));
    run().Stop(true);
    // The first sample after the earlier output is 0, the start of the recording, and not audio
    // left over from the stopped run.
    EXPECT_EQ(Played(*backend_, before)[0], 0);
}

// Frequency of a tone from its rising zero crossings.
double ToneHz(const std::vector<int16_t>& samples, int rate) {
    int crossings = 0;
    size_t first = 0, last = 0;
    for (size_t i = 1; i < samples.size(); ++i)
        if (samples[i - 1] < 0 && samples[i] >= 0) {
            if (!crossings++) first = i;
            last = i;
        }
    // There are crossings - 1 whole cycles between the first and last crossing. At 300 Hz and
    // 8000/s, 11 crossings span about 266.7 samples, and 10 * 8000 / 266.7 gives 300. Fewer than
    // two crossings give 0.
    return crossings > 1 ? (crossings - 1) * double(rate) / double(last - first) : 0;
}

TEST_F(PlaybackTest, TempoPlusFiftyPlaysSixtySecondsInForty) {
    UseOutput(10);
    MakeRecording(6, test::Tone(12 * 8000, 300));
    stretch.SetTempoPercent(50);
    stretch.SetEnabled(true);
    engine.SelectCodec(6);
    engine.lengthSeconds = engine.LengthSeconds();
    // Tempo +50% plays 1.5 times as fast, so 12 s of recording lasts 12 / 1.5 = 8 s.
    EXPECT_EQ(engine.lengthSeconds, 8u);  // 12 s of recording in stretched time
    ASSERT_TRUE(PlayToTheEnd());
    double seconds = double(Played(*backend_).size()) / 8000;
    // The range 7.5 to 9 s leaves room for the padding after the end.
    EXPECT_GT(seconds, 7.5);
    EXPECT_LT(seconds, 9.0);
}

TEST_F(PlaybackTest, PitchPlusTwelveDoublesAToneWhileTheSlidersMove) {
    UseOutput(4);
    MakeRecording(6, test::Tone(6 * 8000, 300));
    stretch.SetTempoPercent(0);
    // Twelve semitones is one octave, a factor of 2, so the 300 Hz tone should come out at 600 Hz.
    stretch.SetPitchSemitones(12);
    stretch.SetEnabled(true);
    engine.SelectCodec(6);
    ASSERT_EQ(run().Play(), 1);
    // Tempo moves from another thread while the worker runs, as the slider's would.
    std::atomic<bool> done{false};
    std::thread slider([&] {
        for (int i = 0; !done; ++i) {
            // Switches the tempo between 0 and 1 every 3 ms while the worker is reading it.
            stretch.SetTempoPercent(i % 2);
            std::this_thread::sleep_for(std::chrono::milliseconds(3));
        }
    });
    ASSERT_TRUE(FrameUntil([&] { return Played(*backend_).size() > 3 * 8000; }));
    done = true;
    slider.join();
    run().Stop(true);
    std::vector<int16_t> played = Played(*backend_);
    // Samples 8000 to 24000 are seconds 1 to 3; the first second is skipped before measuring.
    std::vector<int16_t> middle(played.begin() + 8000, played.begin() + 3 * 8000);
    EXPECT_NEAR(ToneHz(middle, 8000), 600.0, 15.0);
}

}  // namespace
