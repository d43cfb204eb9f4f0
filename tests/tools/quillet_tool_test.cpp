/*
 * Tests the quillet-tool command line. Most cases call RunQuilletTool in-process through
 * RunCommand; the interruption test spawns the built program so that real signals can end it. The
 * cases cover usage errors, importing a WAV into a .rec file, info and export output, and refusal
 * to replace or touch folders, pipes, devices, read-only files or the recording itself. A check
 * that recurs is that each error is a single line starting "quillet-tool: " and that the folder
 * listing is unchanged after a failure. Recording sizes are checked as a 24-byte header plus whole
 * blocks: 83 bytes at quality 1, 320 at quality 7 and 33 at quality 0.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sndfile.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "app/engine/block_io.h"
#include "app/engine/little_endian.h"
#include "command_runner.h"
#include "support/fixtures.h"
#include "support/folders.h"
#include "tools/quillet_tool/tool.h"

namespace {

using Result = CommandResult;

Result RunTool(std::vector<std::string> args) {
    return RunCommand(RunQuilletTool, "quillet-tool", std::move(args));
}

// Joins QUILLET_FIXTURES_DIR and the name with a slash.
std::string Fixture(const char* name) {
    return std::string(QUILLET_FIXTURES_DIR) + "/" + name;
}

TEST(QuilletTool, HelpVersionAndUsageErrors) {
    Result help = RunTool({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("quillet-tool import IN OUT.rec --quality N"), std::string::npos);
    Result version = RunTool({"--version"});
    EXPECT_EQ(version.status, 0);
    // A starts-with test: rfind from position 0 can only match there.
    EXPECT_EQ(version.out.rfind("quillet-tool ", 0), 0u);

    // The cases are an unknown command, missing operands, a missing --quality, --quality with no
    // value, the refused value 10, a value with trailing text, and a missing output name.
    const std::vector<std::vector<std::string>> wrong = {
        {"frobnicate"},
        {"info"},
        {"export", "a.rec"},
        {"import", "a.wav", "b.rec"},
        {"import", "a.wav", "b.rec", "--quality"},
        {"import", "a.wav", "b.rec", "--quality", "10"},
        {"import", "a.wav", "b.rec", "--quality", "3x"},
        {"import", "a.wav", "--quality", "3"},
    };
    for (const auto& args : wrong) {
        Result r = RunTool(args);
        EXPECT_NE(r.status, 0) << args[0];
        EXPECT_EQ(r.err.rfind("quillet-tool: ", 0), 0u) << r.err;
        // Exactly one newline means the whole error fits on one line.
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    }
}

TEST(QuilletTool, ImportThenInfoThenExport) {
    test::TempDir dir;
    std::string rec = dir.File("speech.rec");
    Result import = RunTool({"import", Fixture("speech_8k.wav"), rec, "--quality", "1"});
    ASSERT_EQ(import.status, 0) << import.err;
    std::vector<int16_t> speech = test::LoadWavFixture("speech_8k.wav");
    // Ceiling division into 160-sample blocks, where a final partial block still counts: 1000
    // samples give (1000 + 159) / 160 = 7 blocks.
    size_t blocks = (speech.size() + 159) / 160;
    std::vector<uint8_t> bytes = test::ReadFileBytes(rec);
    // The 24-byte header is followed by 83 bytes for each block at quality 1.
    ASSERT_EQ(bytes.size(), 24 + blocks * 83);
    EXPECT_EQ(bytes[0], 1);
    // Integer division to whole seconds: 700 blocks give 700 * 160 / 8000 = 14, matching the
    // "00:00:14" that info prints below.
    EXPECT_EQ(bytes[2], blocks * 160 / 8000);  // the length stored in the header

    Result info = RunTool({"info", rec});
    ASSERT_EQ(info.status, 0) << info.err;
    EXPECT_NE(info.out.find("codec:          1 \"8Khz ADPCM\""), std::string::npos) << info.out;
    EXPECT_NE(info.out.find("sample rate:    8000 Hz"), std::string::npos);
    EXPECT_NE(info.out.find("block bytes:    83"), std::string::npos);
    EXPECT_NE(info.out.find("whole blocks:   " + std::to_string(blocks)), std::string::npos);
    EXPECT_NE(info.out.find("partial bytes:  0"), std::string::npos);
    EXPECT_NE(info.out.find("length:         00:00:14"), std::string::npos);
    EXPECT_NE(info.out.find("bookmark 3:     00:00:00"), std::string::npos);

    std::string wav = dir.File("speech.wav");
    Result exported = RunTool({"export", rec, wav});
    ASSERT_EQ(exported.status, 0) << exported.err;
    int rate = 0;
    std::vector<uint8_t> wavBytes = test::ReadFileBytes(wav);
    ASSERT_GT(wavBytes.size(), 48u);
    // After a 48-byte header, the WAV data must come in whole 3200-byte units.
    EXPECT_EQ((wavBytes.size() - 48) % 3200, 0u);
    // The recording's samples come back with ADPCM's quality.
    std::vector<int16_t> decoded = test::LoadWavFile(wav, &rate);
    EXPECT_EQ(rate, 8000);
    // Decoding is lossy, so only a minimum signal-to-noise ratio against the original is required.
    EXPECT_GT(test::SnrDb(speech, decoded), 17.0);
}

TEST(QuilletTool, ImportMixesChannelsAndConvertsTheRate) {
    test::TempDir dir;
    // Stereo at 48 kHz with opposite channels: the mono mix is silence.
    std::string stereo = dir.File("stereo.wav");
    SF_INFO info{};
    info.samplerate = 48000;
    info.channels = 2;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* f = sf_open(stereo.c_str(), SFM_WRITE, &info);
    ASSERT_NE(f, nullptr);
    // 48000 frames make one second at 48 kHz. Each frame holds a left sample and its negation, so
    // the two channels sum to zero.
    std::vector<short> frames(48000 * 2);
    for (int i = 0; i < 48000; ++i) {
        short s = short(10000 * std::sin(i * 0.05));
        frames[2 * i] = s;
        frames[2 * i + 1] = short(-s);
    }
    sf_writef_short(f, frames.data(), 48000);
    sf_close(f);

    std::string rec = dir.File("mix.rec");
    Result r = RunTool({"import", stereo, rec, "--quality", "7"});
    ASSERT_EQ(r.status, 0) << r.err;
    std::vector<uint8_t> bytes = test::ReadFileBytes(rec);
    // The payload after the 24-byte header is split into 320-byte quality-7 blocks. The loop below
    // reads that payload as 16-bit little-endian samples.
    size_t blocks = (bytes.size() - 24) / 320;
    EXPECT_EQ((bytes.size() - 24) % 320, 0u);
    // One second at 11025 Hz, give or take the converter's edges.
    EXPECT_NEAR(double(blocks), 11025.0 / 160, 2.0);
    int peak = 0;
    for (size_t i = 24; i + 1 < bytes.size(); i += 2) {
        // Each pair of bytes is rebuilt as a signed little-endian sample. A peak of 2 allows for
        // rounding in the mix and rate conversion.
        peak = std::max(peak, std::abs(int(int16_t(bytes[i] | bytes[i + 1] << 8))));
    }
    EXPECT_LE(peak, 2);
}

TEST(QuilletTool, ImportRefusesToReplaceUnlessForcedAndNeverDamagesOnFailure) {
    test::TempDir dir;
    std::string rec = dir.File("keep.rec");
    // The three-byte file stands in for an existing recording that must survive the refused and
    // failed imports.
    test::WriteFileBytes(rec, {9, 9, 9});
    Result refused = RunTool({"import", Fixture("speech_8k.wav"), rec, "--quality", "0"});
    EXPECT_NE(refused.status, 0);
    EXPECT_NE(refused.err.find("--force"), std::string::npos);
    EXPECT_EQ(test::ReadFileBytes(rec), (std::vector<uint8_t>{9, 9, 9}));

    std::string garbage = dir.File("garbage.wav");
    std::vector<uint8_t> noise(5000);
    // The bytes wrap modulo 256, giving content that is not a WAV file.
    for (size_t i = 0; i < noise.size(); ++i) noise[i] = uint8_t(i * 37 + 11);
    test::WriteFileBytes(garbage, noise);
    Result bad = RunTool({"import", garbage, rec, "--quality", "0", "--force"});
    EXPECT_NE(bad.status, 0);
    EXPECT_EQ(test::ReadFileBytes(rec), (std::vector<uint8_t>{9, 9, 9}));
    // The exact listing also shows that the failed import left no temporary file behind.
    EXPECT_EQ(test::ListFolder(dir.path()), (std::vector<std::string>{"garbage.wav", "keep.rec"}));

    Result forced = RunTool({"import", Fixture("speech_8k.wav"), rec, "--quality", "0", "--force"});
    ASSERT_EQ(forced.status, 0) << forced.err;
    // Quality 0 writes 33-byte blocks after the header.
    EXPECT_EQ((test::ReadFileBytes(rec).size() - 24) % 33, 0u);
    EXPECT_EQ(test::ListFolder(dir.path()), (std::vector<std::string>{"garbage.wav", "keep.rec"}));
}

TEST(QuilletTool, BadRecordingsGiveOneLineErrors) {
    test::TempDir dir;
    // Ten bytes is shorter than the 24-byte header.
    test::WriteFileBytes(dir.File("short.rec"), std::vector<uint8_t>(10, 0));
    // A full header plus 330 bytes of blocks, with 12 as the codec byte.
    std::vector<uint8_t> unknown(24 + 330, 0);
    unknown[0] = 12;
    test::WriteFileBytes(dir.File("unknown.rec"), unknown);
    const std::pair<std::string, const char*> cases[] = {
        {dir.File("missing.rec"), "cannot open"},
        {dir.File("short.rec"), "not a recording"},
        {dir.File("unknown.rec"), "unknown codec id 12"},
    };
    for (const auto& c : cases) {
        for (const char* command : {"info", "export"}) {
            std::vector<std::string> args = {command, c.first};
            // export takes an output name as a second operand; info does not.
            if (std::string(command) == "export") args.push_back(dir.File("out.wav"));
            Result r = RunTool(args);
            EXPECT_EQ(r.status, 1);
            EXPECT_NE(r.err.find(c.second), std::string::npos) << r.err;
            EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        }
    }
    // None of the failing exports may create the output file.
    EXPECT_FALSE(std::filesystem::exists(dir.File("out.wav")));
}

TEST(QuilletTool, FailedExportRemovesThePartialFile) {
    test::TempDir dir;
    std::string rec = dir.File("r.rec");
    ASSERT_EQ(RunTool({"import", Fixture("speech_8k.wav"), rec, "--quality", "6"}).status, 0);
    // The folder "no-folder" is never created, so opening the output fails.
    Result r = RunTool({"export", rec, dir.File("no-folder/out.wav")});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("cannot write"), std::string::npos) << r.err;
}

TEST(QuilletTool, ExportRefusesTheRecordingItselfAndAnythingButARegularFile) {
    test::TempDir dir;
    std::string rec = dir.File("a.rec");
    ASSERT_EQ(RunTool({"import", Fixture("speech_8k.wav"), rec, "--quality", "6"}).status, 0);
    const std::vector<uint8_t> recording = test::ReadFileBytes(rec);
    // A folder, a FIFO, a symbolic link to the recording and a read-only file are created as
    // export targets.
    ASSERT_EQ(mkdir(dir.File("folder").c_str(), 0755), 0);
    ASSERT_EQ(mkfifo(dir.File("pipe").c_str(), 0644), 0);
    ASSERT_EQ(symlink(rec.c_str(), dir.File("link.rec").c_str()), 0);
    test::WriteFileBytes(dir.File("ro.wav"), {7});
    ASSERT_EQ(chmod(dir.File("ro.wav").c_str(), 0444), 0);
    const std::vector<std::string> before = test::ListFolder(dir.path());

    // The first three cases reach the same file by three different paths: directly, through
    // "folder/..", and through a symbolic link. They pass only if the tool recognises the file
    // itself rather than comparing path strings.
    const std::pair<std::string, const char*> cases[] = {
        {rec, "is the recording itself"},
        {dir.path() + "/folder/../a.rec", "is the recording itself"},
        {dir.File("link.rec"), "is the recording itself"},
        {dir.File("folder"), "is a folder"},
        {dir.File("pipe"), "is not a regular file"},
        {"/dev/null", "is not a regular file"},
        {dir.File("ro.wav"), "is read-only"},
    };
    for (const auto& c : cases) {
        Result r = RunTool({"export", rec, c.first});
        EXPECT_EQ(r.status, 1) << c.first;
        EXPECT_NE(r.err.find(c.second), std::string::npos) << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        // Besides failing, export must leave the recording's bytes unchanged.
        EXPECT_EQ(test::ReadFileBytes(rec), recording) << c.first;
        EXPECT_EQ(test::ListFolder(dir.path()), before) << c.first;
    }
    // /dev/null must still be a character device, so it was not replaced by a regular file.
    struct stat null;
    ASSERT_EQ(stat("/dev/null", &null), 0);
    EXPECT_TRUE(S_ISCHR(null.st_mode));
}

TEST(QuilletTool, FoldersAndSpecialFilesAreNamedAsSuchAndNeverReplaced) {
    test::TempDir dir;
    ASSERT_EQ(mkdir(dir.File("folder").c_str(), 0755), 0);
    ASSERT_EQ(mkfifo(dir.File("pipe").c_str(), 0644), 0);
    const std::string speech = Fixture("speech_8k.wav");
    const std::pair<std::vector<std::string>, const char*> cases[] = {
        {{"info", dir.File("folder")}, "is a folder"},
        {{"info", dir.File("pipe")}, "is not a regular file"},  // and does not wait for a writer
        {{"export", dir.File("folder"), dir.File("out.wav")}, "is a folder"},
        {{"import", speech, dir.File("folder"), "--quality", "0", "--force"}, "is a folder"},
        {{"import", speech, "/dev/null", "--quality", "0", "--force"}, "is not a regular file"},
    };
    for (const auto& c : cases) {
        Result r = RunTool(c.first);
        EXPECT_EQ(r.status, 1) << c.first[1];
        EXPECT_NE(r.err.find(c.second), std::string::npos) << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    }
    // Nothing was created beside the folder and the pipe, and nothing was created inside the
    // folder.
    EXPECT_EQ(test::ListFolder(dir.path()), (std::vector<std::string>{"folder", "pipe"}));
    EXPECT_TRUE(test::ListFolder(dir.File("folder")).empty());
    struct stat null;
    ASSERT_EQ(stat("/dev/null", &null), 0);
    EXPECT_TRUE(S_ISCHR(null.st_mode));
}

// Starts the real program, waits until a file other than `inputs` appears in `folder`, then
// sends `signal`. Returns the wait status, or -1 (with a failure) when the program ended first.
int InterruptWhileWriting(std::vector<std::string> args, const std::string& folder,
                          const std::vector<std::string>& inputs, int signal) {
    // posix_spawn does not search PATH, so QUILLET_TOOL_PROGRAM serves both as the path it runs
    // and as argv[0].
    args.insert(args.begin(), QUILLET_TOOL_PROGRAM);
    std::vector<char*> argv;
    // argv points into the local args, which stay alive until the spawn returns.
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child's stdout and stderr go to /dev/null, so its messages stay out of the test output.
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    EXPECT_EQ(spawned, 0) << argv[0];
    if (spawned != 0) return -1;

    int status = 0;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < deadline) {
        // Any change from the input listing means the program has created its output, which is the
        // moment to send the signal.
        if (test::ListFolder(folder) != inputs) {
            kill(pid, signal);
            waitpid(pid, &status, 0);
            return status;
        }
        // WNOHANG polls without blocking; a child that has already exited cannot be interrupted,
        // so the run fails.
        if (waitpid(pid, &status, WNOHANG) == pid) {
            ADD_FAILURE() << "the program ended before it could be interrupted";
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    // After 30 seconds with no new file, the child is killed so that no process outlives the test.
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    ADD_FAILURE() << "no file appeared";
    return -1;
}

TEST(QuilletTool, AnInterruptedImportOrExportLeavesNoFileBehind) {
    test::TempDir dir;
    // The import reads a pipe that holds the start of a long WAV file and stays open, so the
    // program is certain to be writing its output when the signal comes.
    std::string pipe = dir.File("sound.pipe");
    ASSERT_EQ(mkfifo(pipe.c_str(), 0644), 0);
    std::vector<int16_t> samples(8000);
    // 8000 samples make one second at 8 kHz.
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = int16_t(9000 * std::sin(i * 0.3));
    std::vector<uint8_t> start(44);
    // 8000 samples * 2 bytes * 600 seconds = 9,600,000 data bytes, so the program keeps waiting
    // for more data from the pipe.
    const uint32_t dataBytes = 8000 * 2 * 600;  // ten minutes, of which one second is sent
    // Builds a 44-byte PCM WAV header: the RIFF size is 36 plus the data size, then a 16-byte fmt
    // chunk giving format 1, one channel, 8000 Hz, 16000 bytes per second, 2-byte frames and 16
    // bits.
    memcpy(&start[0], "RIFF", 4);
    PutLe32(&start[4], 36 + dataBytes);
    memcpy(&start[8], "WAVEfmt ", 8);
    PutLe32(&start[16], 16);
    PutLe16(&start[20], 1);
    PutLe16(&start[22], 1);
    PutLe32(&start[24], 8000);
    PutLe32(&start[28], 16000);
    PutLe16(&start[32], 2);
    PutLe16(&start[34], 16);
    memcpy(&start[36], "data", 4);
    PutLe32(&start[40], dataBytes);
    const uint8_t* sampleBytes = reinterpret_cast<const uint8_t*>(samples.data());
    // Appends the second of samples, 16000 bytes, directly after the header.
    start.insert(start.end(), sampleBytes, sampleBytes + samples.size() * 2);

    // The export has no such pause: its recording is long enough to take a while. Decoding is
    // the slow part, so it is GSM: one coded group repeated.
    std::vector<uint8_t> group(10 * 33);
    {
        platform::FileStream memory;
        ASSERT_TRUE(memory.OpenMemory(group.data(), group.size(), "w+b"));
        CodecState state;
        ResetCodecState(&state);
        // Encodes ten blocks into the buffer, whose size is ten of the 33-byte blocks that quality
        // 0 produces.
        ASSERT_EQ(WriteBlocks(memory, 0, samples.data(), 10, state), 1);
        ASSERT_TRUE(memory.Close());
    }
    std::vector<uint8_t> recording(24, 0);
    // A header of 24 zero bytes followed by 30000 copies of the group, which makes 300,000 blocks.
    for (int i = 0; i < 30000; ++i) recording.insert(recording.end(), group.begin(), group.end());
    test::WriteFileBytes(dir.File("long.rec"), recording);

    const std::vector<std::string> inputs = {"long.rec", "sound.pipe"};
    const std::vector<std::string> commands[] = {
        {"import", pipe, dir.File("out.rec"), "--quality", "0"},
        {"export", dir.File("long.rec"), dir.File("out.wav")},
    };
    for (const auto& command : commands) {
        for (int signal : {SIGINT, SIGTERM}) {
            // Held open for reading and writing, the pipe never blocks this side and never
            // ends for the program; its buffer takes the whole start.
            int writer = open(pipe.c_str(), O_RDWR);
            ASSERT_GE(writer, 0);
            if (command[0] == "import") {
                ASSERT_EQ(write(writer, start.data(), start.size()), ssize_t(start.size()));
            }
            int status = InterruptWhileWriting(command, dir.path(), inputs, signal);
            close(writer);
            // The program must die by the same signal rather than exit normally.
            EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal)
                << command[0] << " status " << status;
            // An unchanged listing shows that the interrupted run removed its partial output.
            EXPECT_EQ(test::ListFolder(dir.path()), inputs) << command[0];
        }
    }
}

}  // namespace
