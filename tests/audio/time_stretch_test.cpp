/*
 * Exercises TimeStretch through its settings and its sample pipe. Slider positions convert to
 * clamped tempo percent and pitch semitones, and enabling the stretch fixes the processor's timing
 * settings. Audio moves in passes: BeginPass, then Put of one group, then Receive until it returns
 * 0. With stretching off the pipe hands back the input unchanged; with it on, output length and
 * tone frequency are measured on synthetic sines. Other cases check when tempo moves take effect,
 * what Clear discards, and concurrent moves from a second thread.
 */
#include "audio/time_stretch.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "platform/thread/thread.h"

namespace {

// Samples per pass, and the chunk size every Receive here asks for.
constexpr uint32_t kGroup = 1600;

// At rate 22050 and 441 Hz one period is exactly 50 samples; the default amplitude 12000 leaves
// headroom below the int16 limit.
std::vector<int16_t> Tone(size_t count, double hz, uint32_t rate, double amplitude = 12000) {
    std::vector<int16_t> samples(count);
    for (size_t i = 0; i < count; ++i) {
        samples[i] = int16_t(amplitude * std::sin(2 * M_PI * hz * double(i) / rate));
    }
    return samples;
}

// One worker pass per group, as playback moves samples: the group goes in and everything ready
// comes out, 1600 samples at a time.
std::vector<int16_t> RunThrough(TimeStretch& stretch, const std::vector<int16_t>& input) {
    std::vector<int16_t> output;
    int16_t chunk[kGroup];
    for (size_t at = 0; at < input.size(); at += kGroup) {
        stretch.BeginPass();
        // The last group may be shorter than kGroup when the input length is not a multiple of it.
        uint32_t n = uint32_t(std::min<size_t>(kGroup, input.size() - at));
        stretch.Put(&input[at], n);
        // Drains everything ready in this pass; a zero count ends the loop.
        while (uint32_t got = stretch.Receive(chunk, kGroup)) {
            output.insert(output.end(), chunk, chunk + got);
        }
    }
    return output;
}

// The tone's frequency from its rising zero crossings, over the middle half of `samples`.
double Frequency(const std::vector<int16_t>& samples, uint32_t rate) {
    // Only the middle half is measured, so the processor's fill-up at the start and its tail at
    // the end do not skew the count.
    size_t begin = samples.size() / 4;
    size_t end = samples.size() * 3 / 4;
    size_t first = 0, last = 0;
    int crossings = 0;
    for (size_t i = begin + 1; i < end; ++i) {
        if (samples[i - 1] < 0 && samples[i] >= 0) {
            if (crossings == 0) first = i;
            last = i;
            ++crossings;
        }
    }
    // Fewer than two crossings means no full period to measure; 0 makes the frequency check fail
    // rather than divide by zero.
    if (crossings < 2) return 0;
    // Crossings minus one periods span last - first samples: crossings at 100, 150 and 200 at
    // 22050 Hz give 2 * 22050 / 100 = 441 Hz.
    return double(crossings - 1) * rate / double(last - first);
}

int PeakOf(const std::vector<int16_t>& samples) {
    int peak = 0;
    // Taking abs of an int keeps -32768 from overflowing.
    for (int16_t s : samples) peak = std::max(peak, std::abs(int(s)));
    return peak;
}

}  // namespace

TEST(TimeStretchSettings, SliderPositionsGiveTheTempoFactorAndPitch) {
    struct Case {
        int32_t slider;
        int32_t percent;
        float factor;
    };
    TimeStretch stretch;
    // Slider 0..150 maps to -50..100 percent by subtracting 50, the factor is 1 + percent / 100,
    // and positions outside the range clamp.
    for (Case c : {Case{0, -50, 0.5f}, Case{50, 0, 1.0f}, Case{150, 100, 2.0f}, Case{100, 50, 1.5f},
                   Case{-7, -50, 0.5f}, Case{400, 100, 2.0f}}) {
        stretch.SetTempoPercent(TempoPercentFromSlider(c.slider));
        EXPECT_EQ(stretch.TempoPercent(), c.percent) << c.slider;
        EXPECT_FLOAT_EQ(stretch.TempoFactor(), c.factor) << c.slider;
    }
    struct PitchCase {
        int32_t slider;
        int32_t semitones;
    };
    // Pitch slider 0..24 maps to -12..12 semitones by subtracting 12, clamped the same way.
    for (PitchCase c : {PitchCase{0, -12}, PitchCase{12, 0}, PitchCase{24, 12}, PitchCase{-3, -12},
                        PitchCase{99, 12}}) {
        stretch.SetPitchSemitones(PitchSemitonesFromSlider(c.slider));
        EXPECT_EQ(stretch.PitchSemitones(), c.semitones) << c.slider;
    }
    // The setters clamp too, not only the slider conversions.
    stretch.SetTempoPercent(-1000);
    EXPECT_EQ(stretch.TempoPercent(), -50);
    stretch.SetPitchSemitones(1000);
    EXPECT_EQ(stretch.PitchSemitones(), 12);
}

TEST(TimeStretchSettings, SwitchingOnSetsTheProcessorsTimingExplicitly) {
    TimeStretch stretch;
    stretch.Configure(44100);
    stretch.SetEnabled(true);
    EXPECT_EQ(stretch.ProcessorSetting(SETTING_SEQUENCE_MS), 82);
    EXPECT_EQ(stretch.ProcessorSetting(SETTING_SEEKWINDOW_MS), 14);
    EXPECT_EQ(stretch.ProcessorSetting(SETTING_OVERLAP_MS), 12);
    EXPECT_EQ(stretch.ProcessorSetting(SETTING_USE_QUICKSEEK), 1);
    EXPECT_EQ(stretch.ProcessorSetting(SETTING_USE_AA_FILTER), 0);
    // A new rate keeps them.
    stretch.Configure(8000);
    EXPECT_EQ(stretch.ProcessorSetting(SETTING_SEQUENCE_MS), 82);
    EXPECT_EQ(stretch.ProcessorSetting(SETTING_SEEKWINDOW_MS), 14);
}

TEST(TimeStretchPipe, WithStretchOffHandsBackExactlyWhatWentInInOrder) {
    TimeStretch stretch;
    std::vector<int16_t> input(kGroup * 5);
    // Wrapping through uint16_t spreads the values over the whole int16 range; the next two lines
    // plant both extremes.
    for (size_t i = 0; i < input.size(); ++i) input[i] = int16_t(uint16_t(i * 41 + 32767));
    input[3] = -32768;
    input[4] = 32767;

    // Before any Configure and after one, the plain pipe counts mono samples.
    for (int configured = 0; configured < 2; ++configured) {
        if (configured) stretch.Configure(11025);
        stretch.BeginPass();
        stretch.Put(input.data(), kGroup);
        // Without stretching NumSamples counts exactly what went in, whether or not Configure has
        // run.
        EXPECT_EQ(stretch.NumSamples(), kGroup);
        stretch.Clear();
    }
    std::vector<int16_t> output = RunThrough(stretch, input);
    EXPECT_EQ(output, input);
    int16_t chunk[kGroup];
    // After the full run nothing is left queued in the pipe.
    EXPECT_EQ(stretch.Receive(chunk, kGroup), 0u);
    EXPECT_EQ(stretch.NumSamples(), 0u);
}

// Tempo changes the length and keeps the frequency; pitch changes the frequency and keeps the
// length. The input is long enough that the processor's fill-up latency stays small.
TEST(TimeStretchPipe, TempoScalesTheLengthAndPitchTheFrequency) {
    struct Case {
        int32_t tempo;
        int32_t pitch;
        double length;  // output length over input length
        double frequency;
    };
    const uint32_t rate = 22050;
    const double hz = 441.0;
    const std::vector<int16_t> input = Tone(rate * 8, hz, rate);
    // Output length is 1 / factor: tempo 50 gives factor 1.5 and length 2/3; plus or minus 12
    // semitones doubles or halves the frequency.
    for (Case c : {Case{0, 0, 1.0, 1.0}, Case{50, 0, 2.0 / 3, 1.0}, Case{-50, 0, 2.0, 1.0},
                   Case{100, 0, 0.5, 1.0}, Case{0, 12, 1.0, 2.0}, Case{0, -12, 1.0, 0.5},
                   Case{50, 12, 2.0 / 3, 2.0}}) {
        TimeStretch stretch;
        stretch.SetTempoPercent(c.tempo);
        stretch.SetPitchSemitones(c.pitch);
        stretch.Configure(rate);
        stretch.SetEnabled(true);
        std::vector<int16_t> output = RunThrough(stretch, input);
        double length = double(output.size()) / input.size();
        EXPECT_NEAR(length, c.length, 0.03 * c.length) << c.tempo << " % " << c.pitch << " st";
        EXPECT_NEAR(Frequency(output, rate), hz * c.frequency, 0.02 * hz * c.frequency)
            << c.tempo << " % " << c.pitch << " st";
        // A peak above 8000 of the input's 12000 rules out output that merely came out near
        // silent.
        EXPECT_GT(PeakOf(output), 8000) << c.tempo << " % " << c.pitch << " st";
    }
}

// A move during a pass reaches the processor only when the next pass begins; the factor that
// position conversions read follows the move at once.
TEST(TimeStretchPipe, TempoMovesWaitForTheNextPass) {
    const uint32_t rate = 8000;
    const std::vector<int16_t> input = Tone(rate * 6, 300.0, rate);
    TimeStretch stretch;
    stretch.Configure(rate);
    stretch.SetEnabled(true);
    stretch.BeginPass();
    // Set after BeginPass, so this pass still runs at factor 1 while TempoFactor already reports
    // 2.
    stretch.SetTempoPercent(100);
    EXPECT_FLOAT_EQ(stretch.TempoFactor(), 2.0f);

    stretch.Put(input.data(), uint32_t(input.size()));
    std::vector<int16_t> out(input.size() * 2);
    // The whole input goes in within this one pass, so nearly all of it comes out at the old
    // tempo.
    uint32_t atOldTempo = stretch.Receive(out.data(), uint32_t(out.size()));
    EXPECT_NEAR(double(atOldTempo) / input.size(), 1.0, 0.05);

    // RunThrough begins new passes, which pick up the 100 percent move and halve the length.
    std::vector<int16_t> atNewTempo = RunThrough(stretch, input);
    EXPECT_NEAR(double(atNewTempo.size()) / input.size(), 0.5, 0.03);
}

// A new playback run clears the pipe: nothing the last run left, ready or still inside the
// processor, comes out again.
TEST(TimeStretchPipe, ClearLeavesNothingToReceiveFromEitherPipe) {
    const uint32_t rate = 11025;
    const std::vector<int16_t> tone = Tone(rate * 2, 500.0, rate, 20000);
    for (bool on : {false, true}) {
        TimeStretch stretch;
        // A pitch shift keeps audio inside the processor when stretching is on, so Clear has
        // something to discard.
        stretch.SetPitchSemitones(5);
        stretch.Configure(rate);
        stretch.SetEnabled(on);
        stretch.BeginPass();
        stretch.Put(tone.data(), uint32_t(tone.size()));
        EXPECT_GT(stretch.NumSamples(), 0u) << on;

        stretch.Clear();
        EXPECT_EQ(stretch.NumSamples(), 0u) << on;
        int16_t chunk[kGroup];
        EXPECT_EQ(stretch.Receive(chunk, kGroup), 0u) << on;
        // A second of silence after Clear: any leftover tone would show as a nonzero peak.
        std::vector<int16_t> after = RunThrough(stretch, std::vector<int16_t>(rate, 0));
        EXPECT_EQ(PeakOf(after), 0) << on;
    }
}

// The worker runs its passes while the user-interface thread moves tempo and pitch and flips
// the switch: the thread sanitizer build checks that the library is never touched by both.
TEST(TimeStretchPipe, MovesFromAnotherThreadDuringPassesAreSafeAndTheLastOneHolds) {
    const uint32_t rate = 8000;
    const std::vector<int16_t> tone = Tone(kGroup, 400.0, rate);
    TimeStretch stretch;
    stretch.Configure(rate);
    stretch.SetEnabled(true);
    std::atomic<bool> done{false};
    platform::Thread worker;
    ASSERT_TRUE(worker.Start([&] {
        int16_t chunk[kGroup];
        // Each pass puts two groups and receives until at most four groups stay queued, then takes
        // one more, so passes keep running throughout.
        for (int pass = 0; pass < 300; ++pass) {
            stretch.BeginPass();
            for (int round = 0; round < 2; ++round) stretch.Put(tone.data(), kGroup);
            while (stretch.NumSamples() > 4 * kGroup) stretch.Receive(chunk, kGroup);
            stretch.Receive(chunk, kGroup);
        }
        done.store(true);
        return 0u;
    }));
    float factorSum = 0;
    for (int move = 0; !done.load(); ++move) {
        // Tempo cycles -50..100 and pitch -12..12; every 64th move flips the switch, turning it
        // off only on every 128th.
        stretch.SetTempoPercent(move % 151 - 50);
        stretch.SetPitchSemitones(move % 25 - 12);
        factorSum += stretch.TempoFactor();
        if (move % 64 == 63) stretch.SetEnabled(move % 128 != 127);
        // Yields so the worker makes progress and the loop ends once it is done.
        platform::Sleep(0);
    }
    ASSERT_TRUE(worker.Wait(platform::kInfinite));
    // Every factor is at least 0.5, so the sum is positive whenever at least one move happened.
    EXPECT_GT(factorSum, 0);

    stretch.SetEnabled(true);
    stretch.SetTempoPercent(100);
    stretch.SetPitchSemitones(0);
    // Clear discards what the stressed passes left, so the check below sees only the final
    // settings.
    stretch.Clear();
    std::vector<int16_t> input = Tone(rate * 6, 400.0, rate);
    std::vector<int16_t> output = RunThrough(stretch, input);
    // Tempo 100 must hold after the thread ends: half the length, with the 400 Hz tone kept within
    // 8 Hz.
    EXPECT_NEAR(double(output.size()) / input.size(), 0.5, 0.03);
    EXPECT_NEAR(Frequency(output, rate), 400.0, 8.0);
}
