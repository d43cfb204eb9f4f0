// The clipboard operations byte for byte: every result is compared with a model of the block
// arithmetic written here (offset of t = 24 + floor(floor(rate x t) / 160) x block bytes).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "app/editing/clipboard_editor.h"
#include "app/engine/block_io.h"
#include "recording_files.h"
#include "run_fixture.h"

namespace {

using Bytes = std::vector<uint8_t>;

// codec is the first header byte, rate is samples per second, and blockBytes is the size of one
// coded block of 160 samples.
struct Geometry {
    uint8_t codec;
    int rate;
    int blockBytes;
};
constexpr Geometry kGsm{0, 8000, 33};
constexpr Geometry kAdpcm8k{1, 8000, 83};
constexpr Geometry kAdpcm44k{5, 44100, 83};
constexpr Geometry kPcm8k{6, 8000, 320};
constexpr Geometry kPcm11k{7, 11025, 320};

// The product is taken in float and truncated to whole samples, then to whole blocks. For kAdpcm8k
// at t = 1.0: 8000 samples, block 50, offset 24 + 50 x 83 = 4174.
int64_t Offset(const Geometry& g, double t) {
    int32_t sample = static_cast<int32_t>(static_cast<float>(g.rate) * static_cast<float>(t));
    return 24 + int64_t(sample / 160) * g.blockBytes;
}

// bytes[from, to), with zeros for the part past the end.
Bytes Slice(const Bytes& bytes, int64_t from, int64_t to) {
    Bytes out;
    // Reading past the end yields zeros, matching what the editor puts in the clipboard for time
    // beyond the data.
    for (int64_t i = from; i < to; ++i) out.push_back(i < int64_t(bytes.size()) ? bytes[i] : 0);
    return out;
}

Bytes Join(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& part : parts) out.insert(out.end(), part.begin(), part.end());
    return out;
}

class ClipboardEdit : public ::testing::Test {
  protected:
    // A recording of `g`'s codec with `dataBytes` bytes of a pattern that differs from byte to
    // byte, so a block in the wrong place shows.
    Bytes Load(const Geometry& g, int64_t dataBytes) {
        // The 24 header bytes stay zero except the codec byte at index 0.
        Bytes bytes(24 + dataBytes);
        // The i / 251 term keeps the pattern from repeating with a short period, so a block
        // shifted by whole blocks does not compare equal by chance.
        for (size_t i = 24; i < bytes.size(); ++i) bytes[i] = uint8_t(i * 7 + i / 251);
        bytes[0] = g.codec;
        test::WriteFileBytes(recording, bytes);
        UseFile(g);
        return bytes;
    }
    void UseFile(const Geometry& g) {
        engine.path.Assign(test::ProgramPath(recording).c_str());
        // The engine must read the header of the newly written file before any edit; the codec it
        // reports must be the one the test wrote.
        ASSERT_EQ(engine.LoadHeader(), 1);
        ASSERT_EQ(engine.codec(), g.codec);
    }
    Bytes Recording() { return test::ReadFileBytes(recording); }
    Bytes Clipboard() { return test::ReadFileBytes(clipboard); }
    // The folder holds the recording and the clipboard and nothing else (no temporary file).
    void ExpectNoLeftovers() {
        // Any other name, such as a temporary file left behind by an edit, fails the test.
        for (const std::string& name : test::ListFolder(dir.path()))
            EXPECT_TRUE(name == "a.rec" || name == "clipboard.dat") << name;
    }

    // Members are initialised in declaration order: dir must exist before the file names are made,
    // and editor is last because it is built on engine and view.
    test::TempDir dir;
    std::string recording = dir.File("a.rec");
    std::string clipboard = dir.File("clipboard.dat");
    RecordingEngine engine;
    test::RecordingView view;
    ClipboardEditor editor{engine, view, test::ProgramPath(clipboard)};
};

TEST_F(ClipboardEdit, CopyingOneSecondOf8kAdpcmTakesBlocks50To99) {
    // 300 blocks of 160 samples at 8 kHz is 6 s of audio.
    Bytes original = Load(kAdpcm8k, 83 * 300);
    ASSERT_EQ(editor.CopyToClipboard(1.0, 2.0), 1);
    Bytes clip = Clipboard();
    // One codec byte plus blocks 50 to 99: 1 + 50 x 83 = 4151.
    ASSERT_EQ(clip.size(), 4151u);
    EXPECT_EQ(clip[0], 1);
    EXPECT_EQ(Bytes(clip.begin() + 1, clip.end()), Slice(original, 24 + 50 * 83, 24 + 100 * 83));
    EXPECT_EQ(Recording(), original);
    ExpectNoLeftovers();
}

TEST_F(ClipboardEdit, CopyingPastTheEndFillsWithZeros) {
    struct Case {
        double a, b;
    };
    // Wholly past the end, and straddling it (2.5 s of data).
    for (Case c : {Case{4.0, 5.5}, Case{2.0, 3.0}, Case{1.0, 2.0}}) {
        // 125 PCM blocks is 2.5 s. The case 4.0..5.5 covers blocks 200 to 275, all past the data,
        // so its clipboard holds only zeros after the codec byte.
        Bytes original = Load(kPcm8k, 320 * 125);
        ASSERT_EQ(editor.CopyToClipboard(c.a, c.b), 1);
        Bytes expected =
            Join({{kPcm8k.codec}, Slice(original, Offset(kPcm8k, c.a), Offset(kPcm8k, c.b))});
        EXPECT_EQ(Clipboard(), expected) << c.a << ".." << c.b;
    }
}

TEST_F(ClipboardEdit, CutRemovesTheStretchAndKeepsItInTheClipboard) {
    struct Case {
        Geometry g;
        double a, b;
        const char* where;
    };
    const Case cases[] = {
        {kPcm8k, 0.0, 1.0, "start"},      {kPcm8k, 1.3, 2.7, "middle"},
        {kPcm8k, 4.0, 5.0, "end"},        {kGsm, 0.5, 3.25, "middle"},
        {kAdpcm44k, 0.0, 0.01, "start"},  {kPcm11k, 2.2, 5.0, "end"},
        {kAdpcm8k, 2.0, 1.0, "reversed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        // 5 s of audio and a partial block at the end, which moves with the tail.
        int64_t dataBytes = int64_t(c.g.rate) * 5 / 160 * c.g.blockBytes + 7;
        Bytes original = Load(c.g, dataBytes);
        // A reversed range is cut the same as the ordered one.
        double lo = std::min(c.a, c.b), hi = std::max(c.a, c.b);
        // The data at "from" (the later offset) moves down to "to" (the earlier one).
        int64_t to = Offset(c.g, lo), from = Offset(c.g, hi);
        ASSERT_EQ(editor.CutToClipboard(c.a, c.b), 1);
        EXPECT_EQ(Recording(),
                  Join({Slice(original, 0, to), Slice(original, from, int64_t(original.size()))}));
        EXPECT_EQ(Clipboard(), Join({{c.g.codec}, Slice(original, to, from)}));
        // The length follows the file.
        int64_t blocks = (int64_t(original.size()) - (from - to) - 24) / c.g.blockBytes;
        EXPECT_EQ(engine.lengthSeconds, uint32_t(blocks * 160 / c.g.rate));
        ExpectNoLeftovers();
    }
}

TEST_F(ClipboardEdit, PasteInsertsTheClipboardAtTheBlockOfTheTime) {
    struct Case {
        double at;
        const char* where;
    };
    for (Case c :
         {Case{0.0, "start"}, Case{1.51, "middle"}, Case{3.0, "end"}, Case{4.5, "past the end"}}) {
        SCOPED_TRACE(c.where);
        // 150 ADPCM blocks of 160 samples at 8 kHz.
        Bytes original = Load(kAdpcm8k, 83 * 150);  // exactly 3 s
        Bytes clip = {kAdpcm8k.codec};
        // Twelve blocks that differ from the recording's pattern, after the codec byte.
        for (int i = 0; i < 83 * 12; ++i) clip.push_back(uint8_t(0xA0 ^ i));
        test::WriteFileBytes(clipboard, clip);
        ASSERT_EQ(editor.PasteFromClipboard(c.at), 1);
        // At 4.5 s the offset is block 225, past the 150 blocks, so Slice fills the gap with zeros
        // before the pasted data.
        int64_t off = Offset(kAdpcm8k, c.at);
        // Past the end the recording is padded with zeros up to the offset first.
        Bytes expected = Join(
            {Slice(original, 0, off), Bytes(clip.begin() + 1, clip.end()),
             Slice(original, std::min<int64_t>(off, original.size()), int64_t(original.size()))});
        EXPECT_EQ(Recording(), expected);
        EXPECT_EQ(Clipboard(), clip);
        // Pasting at the start gives 162 blocks, 162 x 160 / 8000 = 3 s after integer division.
        EXPECT_EQ(engine.lengthSeconds, uint32_t((expected.size() - 24) / 83 * 160 / 8000));
        ExpectNoLeftovers();
    }
}

TEST_F(ClipboardEdit, CutThenPasteAtTheSamePlaceRestoresTheRecording) {
    // 500 GSM blocks and a 5-byte partial block at the end.
    Bytes original = Load(kGsm, 33 * 500 + 5);
    // 3.0 s to 7.5 s at 8 kHz is blocks 150 to 374; the paste at 3.0 s goes back in at block 150.
    ASSERT_EQ(editor.CutToClipboard(3.0, 7.5), 1);
    ASSERT_EQ(editor.PasteFromClipboard(3.0), 1);
    EXPECT_EQ(Recording(), original);
}

TEST_F(ClipboardEdit, PasteRefusesAnotherCodecOrAMissingClipboard) {
    Bytes original = Load(kPcm8k, 320 * 50);
    const std::string mismatch =
        "Paste Error: The source and destination have different file compression formats.";
    // A GSM clipboard, then an empty one, then none at all.
    test::WriteFileBytes(clipboard, Join({{kGsm.codec}, Bytes(33 * 4, 9)}));
    EXPECT_EQ(editor.PasteFromClipboard(0.5), 0);
    // A clipboard holding only the codec byte, with no audio.
    test::WriteFileBytes(clipboard, {kPcm8k.codec});
    EXPECT_EQ(editor.PasteFromClipboard(0.5), 0);
    std::remove(clipboard.c_str());
    EXPECT_EQ(editor.PasteFromClipboard(0.5), 0);
    // All three cases show the same mismatch message, and the recording is never touched.
    EXPECT_EQ(view.messages, std::vector<std::string>(3, mismatch));
    EXPECT_EQ(Recording(), original);
}

TEST_F(ClipboardEdit, InsertSpaceMakesZeroedRoomAndRefusesAnEmptyFile) {
    Bytes original = Load(kPcm8k, 320 * 10);
    // Arguments are byte offsets, not times: 640 zero bytes (two PCM blocks) go in after the first
    // block, at 344.
    ASSERT_EQ(editor.InsertSpace(24 + 320, 640), 1);
    EXPECT_EQ(Recording(), Join({Slice(original, 0, 344), Bytes(640, 0),
                                 Slice(original, 344, int64_t(original.size()))}));
    test::WriteFileBytes(recording, {});
    // On an empty file InsertSpace returns 0 and the file stays empty.
    EXPECT_EQ(editor.InsertSpace(24, 320), 0);
    EXPECT_TRUE(Recording().empty());
}

// PCM blocks whose samples all hold `value`.
Bytes PcmBlocks(int blocks, int16_t value) {
    Bytes out;
    for (int i = 0; i < blocks * 160; ++i) {
        // Samples are 16-bit little-endian, low byte first.
        out.push_back(uint8_t(value & 0xFF));
        out.push_back(uint8_t((value >> 8) & 0xFF));
    }
    return out;
}

TEST_F(ClipboardEdit, FadesStepTheGainOncePerBlock) {
    struct Case {
        int out;
        double a, b;
        int firstBlock, blocks;  // the stretch in whole blocks
    };
    // 0.08 s .. 0.16 s at 8 kHz is blocks 4 to 7: four blocks.
    for (Case c : {Case{0, 0.08, 0.16, 4, 4}, Case{1, 0.08, 0.16, 4, 4}, Case{0, 0.0, 0.2, 0, 10},
                   Case{1, 0.1, 0.25, 5, 7}}) {
        SCOPED_TRACE(c.out ? "out" : "in");
        Bytes header(24, 0);
        header[0] = kPcm8k.codec;
        // Negative and positive samples: the division truncates toward zero.
        Bytes original = Join({header, PcmBlocks(10, -12345), PcmBlocks(10, 30001)});
        test::WriteFileBytes(recording, original);
        UseFile(kPcm8k);
        ASSERT_EQ(editor.FadeRange(c.a, c.b, c.out), 1);
        Bytes expected = original;
        for (int j = 0; j < c.blocks; ++j) {
            int block = c.firstBlock + j;
            int16_t s = block < 10 ? -12345 : 30001;
            // A fade-in starts at gain 0 and never reaches full; a fade-out starts at full and
            // ends at 1 / blocks.
            int32_t gain = c.out ? c.blocks - j : j;
            // With 4 blocks, fade-in block j = 1 on -12345 gives -12345 x 1 / 4 = -3086, truncated
            // toward zero (floor would give -3087).
            Bytes scaled = PcmBlocks(1, int16_t(s * gain / c.blocks));
            std::copy(scaled.begin(), scaled.end(), expected.begin() + 24 + block * 320);
        }
        EXPECT_EQ(Recording(), expected);
        ExpectNoLeftovers();
    }
}

TEST_F(ClipboardEdit, AFadeShorterThanABlockChangesNothing) {
    Bytes original = Load(kPcm8k, 320 * 20);
    // 0.1 s to 0.115 s is samples 800 to 920, both inside block 5, so no whole block is faded. The
    // call still returns 1.
    EXPECT_EQ(editor.FadeRange(0.1, 0.115, 0), 1);  // 120 samples
    EXPECT_EQ(editor.FadeRange(0.5, 0.5, 1), 1);
    EXPECT_EQ(Recording(), original);
}

TEST_F(ClipboardEdit, AdpcmFadeRecodesOnlyTheStretch) {
    // 100 blocks, 2 s at 8 kHz, written through the engine's own ADPCM coder.
    std::vector<int16_t> tone = test::Tone(160 * 100);
    test::WriteRecording(engine, recording, kAdpcm8k.codec, tone);
    Bytes original = Recording();
    // 0.5 s is sample 4000, block 25; 1.5 s is sample 12000, block 75, which is excluded.
    ASSERT_EQ(editor.FadeRange(0.5, 1.5, 1), 1);  // blocks 25 to 74
    Bytes faded = Recording();
    ASSERT_EQ(faded.size(), original.size());
    int64_t from = 24 + 25 * 83, to = 24 + 75 * 83;
    EXPECT_EQ(Slice(faded, 0, from), Slice(original, 0, from));
    EXPECT_EQ(Slice(faded, to, int64_t(faded.size())),
              Slice(original, to, int64_t(original.size())));
    // The model: the stretch of the original decoded with a fresh state, scaled block by
    // block and coded again with a fresh state.
    test::WriteFileBytes(dir.File("b.rec"), original);
    platform::FileStream in;
    ASSERT_TRUE(in.Open(test::ProgramPath(dir.File("b.rec")).c_str(), "rb"));
    std::vector<int16_t> samples;
    CodecState state;
    ResetCodecState(&state);
    int16_t group[kGroupSamples];
    // Each read starts at a group of ten blocks; the codec state carries from one group to the
    // next and is reset only before the first.
    for (int64_t at = from; at < to; at += 10 * 83) {
        in.Seek(at, platform::FileStream::kSet);
        int blocks = 0;
        ReadBlocks(in, kAdpcm8k.codec, group, &blocks, state);
        samples.insert(samples.end(), group, group + blocks * 160);
    }
    std::remove(dir.File("b.rec").c_str());
    for (int j = 0; j < 50; ++j)
        for (int t = 0; t < 160; ++t)
            samples[j * 160 + t] = int16_t(samples[j * 160 + t] * (50 - j) / 50);
    Bytes coded(to - from + 1);  // a memory stream keeps its last byte for a closing zero
    platform::FileStream memory;
    ASSERT_TRUE(memory.OpenMemory(coded.data(), coded.size(), "w+b"));
    // Coding starts from a fresh state too, as the model says; otherwise the bytes would differ
    // from the first block on.
    ResetCodecState(&state);
    ASSERT_EQ(WriteBlocks(memory, kAdpcm8k.codec, samples.data(), 50, state), 1);
    memory.Close();
    // Drops the spare byte, so the coded bytes are exactly to - from long, matching the stretch
    // for std::mismatch.
    coded.pop_back();
    Bytes stretch = Slice(faded, from, to);
    auto differ = std::mismatch(stretch.begin(), stretch.end(), coded.begin());
    EXPECT_EQ(differ.first, stretch.end())
        << "first difference at byte " << (differ.first - stretch.begin());
}

TEST_F(ClipboardEdit, ALongFadeKeepsItsGainsInRange) {
    // 70000 blocks: gain x sample no longer fits 32 bits (32767 x 70000).
    const int n = 70000;
    Bytes header(24, 0);
    header[0] = kPcm8k.codec;
    test::WriteFileBytes(recording, Join({header, PcmBlocks(n, 32767)}));
    UseFile(kPcm8k);
    // The range is 70000 x 160 / 8000 = 1400 s, every block of the file, faded in.
    ASSERT_EQ(editor.FadeRange(0.0, n * 160 / 8000.0, 0), 1);
    Bytes faded = Recording();
    for (int j : {0, 1, 40000, n - 1}) {
        // For block 40000: 32767 x 40000 / 70000 = 18724. For block 69999 the product exceeds 2^31
        // - 1, so it is taken in 64 bits.
        int16_t expected = int16_t(int64_t(32767) * j / n);
        EXPECT_EQ(Slice(faded, 24 + j * 320, 24 + j * 320 + 2),
                  (Bytes{uint8_t(expected & 0xFF), uint8_t(expected >> 8)}))
            << "block " << j;
    }
}

TEST_F(ClipboardEdit, RecordingsAbove10MiBAskFirst) {
    test::WriteFileBytes(recording, {});
    // Exactly 10 MiB (10 x 1024 x 1024 bytes) passes without a message.
    std::filesystem::resize_file(recording, 10485760);
    EXPECT_EQ(ConfirmLargeFile(test::ProgramPath(recording).c_str(), view), 1);
    EXPECT_TRUE(view.messages.empty());
    // One byte over the limit brings the warning; the call still returns 1.
    std::filesystem::resize_file(recording, 10485761);
    EXPECT_EQ(ConfirmLargeFile(test::ProgramPath(recording).c_str(), view), 1);  // Ok
    ASSERT_EQ(view.messages.size(), 1u);
    // rfind with position 0 matches only at the start, so this checks the message's prefix.
    EXPECT_EQ(view.messages[0].rfind("Warning: Operations such as Cut, Copy and Paste", 0), 0u);
}

}  // namespace
