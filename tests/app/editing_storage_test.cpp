// Edits on a volume that fills up, and edits interrupted by a kill: the recording is always
// either the old one or the edited one, and the space it needs is claimed before any byte of it
// is written.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "app/editing/clipboard_editor.h"
#include "platform/files/file_length.h"
#include "recording_files.h"
#include "run_fixture.h"

namespace {

using Bytes = std::vector<uint8_t>;

Bytes Pattern(size_t dataBytes, uint8_t codec) {
    Bytes bytes(24 + dataBytes);
    for (size_t i = 24; i < bytes.size(); ++i) bytes[i] = uint8_t(i * 13 + i / 509);
    bytes[0] = codec;
    return bytes;
}

int64_t AllocatedBytes(const std::string& host) {
    struct stat info {};
    return stat(host.c_str(), &info) == 0 ? int64_t(info.st_blocks) * 512 : -1;
}

TEST(FileLength, GrowingClaimsRealStorageAndShrinkingCuts) {
    test::TempDir dir;
    std::string file = dir.File("f");
    test::WriteFileBytes(file, Bytes(100, 7));
    ASSERT_TRUE(platform::SetFileLength(test::ProgramPath(file).c_str(), 1 << 20));
    Bytes grown = test::ReadFileBytes(file);
    ASSERT_EQ(grown.size(), size_t(1) << 20);
    EXPECT_EQ(Bytes(grown.begin(), grown.begin() + 100), Bytes(100, 7));
    EXPECT_EQ(std::count(grown.begin() + 100, grown.end(), 0), (1 << 20) - 100);
    EXPECT_GE(AllocatedBytes(file), 1 << 20) << "a sparse file reserves nothing";
    ASSERT_TRUE(platform::SetFileLength(test::ProgramPath(file).c_str(), 10));
    EXPECT_EQ(test::ReadFileBytes(file), Bytes(10, 7));
    EXPECT_FALSE(platform::SetFileLength(test::ProgramPath(dir.File("missing")).c_str(), 10));
}

// A tmpfs of 256 KiB: a volume that fills up. Unmounted and removed on every path.
class SmallVolume : public ::testing::Test {
  protected:
    void SetUp() override {
        root_ = dir_.File("volume");
        ASSERT_EQ(mkdir(root_.c_str(), 0755), 0);
        if (mount("quillet-test", root_.c_str(), "tmpfs", 0, "size=256k") != 0)
            GTEST_SKIP() << "cannot mount a tmpfs here (needs root)";
        mounted_ = true;
    }
    void TearDown() override {
        if (mounted_) umount2(root_.c_str(), MNT_DETACH);
        std::string command = "rm -rf --one-file-system '" + root_ + "'";
        if (std::system(command.c_str()) != 0) ADD_FAILURE() << command;
    }
    std::string File(const char* name) const { return root_ + "/" + name; }

    test::TempDir dir_;
    std::string root_;
    bool mounted_ = false;
};

TEST_F(SmallVolume, AFileCannotGrowPastTheFreeSpace) {
    test::WriteFileBytes(File("f"), Bytes(1000, 1));
    EXPECT_FALSE(platform::SetFileLength(test::ProgramPath(File("f")).c_str(), 1 << 20));
    EXPECT_EQ(test::ReadFileBytes(File("f")), Bytes(1000, 1));
}

TEST_F(SmallVolume, EditsThatDoNotFitLeaveTheRecordingAsItWas) {
    // 150 KiB of recording: a copy of 100 KiB or a second version of it does not fit.
    const Bytes original = Pattern(320 * 480, 6);
    test::WriteFileBytes(File("a.rec"), original);
    test::WriteFileBytes(File("clipboard.dat"), Pattern(320 * 2, 6));
    RecordingEngine engine;
    test::RecordingView view;
    engine.path.Assign(test::ProgramPath(File("a.rec")).c_str());
    ASSERT_EQ(engine.LoadHeader(), 1);
    ClipboardEditor editor(engine, view, test::ProgramPath(File("clipboard.dat")));

    // Copy: the message, and the clipboard left empty.
    EXPECT_EQ(editor.CopyToClipboard(0.0, 17.0), 0);
    ASSERT_EQ(view.messages.size(), 1u);
    EXPECT_EQ(view.messages[0],
              "Operation Failed: Not enough storage space to complete this operation.");
    EXPECT_TRUE(test::ReadFileBytes(File("clipboard.dat")).empty());

    // Cut: the copy fits, the shortened recording does not.
    EXPECT_EQ(editor.CutToClipboard(0.0, 1.0), 0);
    EXPECT_EQ(test::ReadFileBytes(File("a.rec")), original);

    // Paste: nothing happens, nothing is shown.
    test::WriteFileBytes(File("clipboard.dat"), Pattern(320 * 10, 6));
    view.messages.clear();
    EXPECT_EQ(editor.PasteFromClipboard(1.0), 0);
    EXPECT_TRUE(view.messages.empty());
    EXPECT_EQ(test::ReadFileBytes(File("a.rec")), original);
    // A fade needs a second version too.
    EXPECT_EQ(editor.FadeRange(0.0, 2.0, 0), 0);
    EXPECT_EQ(test::ReadFileBytes(File("a.rec")), original);
    EXPECT_EQ(test::ListFolder(root_), (std::vector<std::string>{"a.rec", "clipboard.dat"}));
}

// A child process edits a large recording and is killed at a random moment; the recording must
// then be byte for byte the old one or the edited one.
class InterruptedEdit : public ::testing::Test {
  protected:
    enum Operation { kCut, kPaste };

    // Runs `operation` in a child; kills it after `delay` unless it has finished. True when the
    // child was killed before it finished.
    bool RunChild(Operation operation, std::chrono::microseconds delay) {
        pid_t child = fork();
        if (child == 0) {
            RecordingEngine engine;
            test::RecordingView view;
            engine.path.Assign(test::ProgramPath(recording_).c_str());
            engine.LoadHeader();
            ClipboardEditor editor(engine, view, test::ProgramPath(clipboard_));
            int ok = operation == kCut ? editor.CutToClipboard(1.0, 3.0)
                                       : editor.PasteFromClipboard(2.0);
            _exit(ok ? 0 : 1);
        }
        int status = 0;
        auto deadline = std::chrono::steady_clock::now() + delay;
        pid_t ended = 0;
        while ((ended = waitpid(child, &status, WNOHANG)) == 0 &&
               std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::microseconds(50));
        if (ended == 0) {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
        }
        bool finished = WIFEXITED(status);
        if (finished) {
            EXPECT_EQ(WEXITSTATUS(status), 0);
        }
        return !finished;
    }

    void Trials(Operation operation, const Bytes& original, const Bytes& edited) {
        // How long one edit takes, to spread the kills over it.
        test::WriteFileBytes(recording_, original);
        auto start = std::chrono::steady_clock::now();
        ASSERT_FALSE(RunChild(operation, std::chrono::seconds(30)));
        auto duration = std::chrono::duration_cast<std::chrono::microseconds>(
            std::chrono::steady_clock::now() - start);
        ASSERT_EQ(test::ReadFileBytes(recording_), edited);
        std::mt19937 random(12345);
        int killedMidway = 0;
        for (int trial = 0; trial < 8; ++trial) {
            test::WriteFileBytes(recording_, original);
            std::uniform_int_distribution<int64_t> when(0, duration.count());
            killedMidway += RunChild(operation, std::chrono::microseconds(when(random)));
            Bytes now = test::ReadFileBytes(recording_);
            EXPECT_TRUE(now == original || now == edited) << "trial " << trial;
            // A kill can leave the unfinished new version behind, never in the recording's
            // place.
            for (const std::string& name : test::ListFolder(dir_.path()))
                if (name[0] == '.') std::remove((dir_.path() + "/" + name).c_str());
        }
        EXPECT_GT(killedMidway, 0) << "no kill landed before the edit finished";
    }

    test::TempDir dir_;
    std::string recording_ = dir_.File("a.rec");
    std::string clipboard_ = dir_.File("clipboard.dat");
};

TEST_F(InterruptedEdit, CutIsAllOrNothing) {
    const Bytes original = Pattern(320 * 40000, 7);  // 12.8 MB of 11 kHz PCM
    const int64_t to = 24 + 11025 / 160 * 320, from = 24 + 11025 * 3 / 160 * 320;
    Bytes edited(original.begin(), original.begin() + to);
    edited.insert(edited.end(), original.begin() + from, original.end());
    Trials(kCut, original, edited);
}

TEST_F(InterruptedEdit, PasteIsAllOrNothing) {
    const Bytes original = Pattern(320 * 40000, 7);
    Bytes clip = Pattern(320 * 300, 7);
    clip.erase(clip.begin() + 1, clip.begin() + 24);  // codec byte and blocks
    test::WriteFileBytes(clipboard_, clip);
    const int64_t at = 24 + 11025 * 2 / 160 * 320;
    Bytes edited(original.begin(), original.begin() + at);
    edited.insert(edited.end(), clip.begin() + 1, clip.end());
    edited.insert(edited.end(), original.begin() + at, original.end());
    Trials(kPaste, original, edited);
}

}  // namespace
