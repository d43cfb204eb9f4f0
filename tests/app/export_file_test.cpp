// The safe export: a complete WAV file or nothing, and never a file the export must not touch.
#include "app/library/export_file.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "recording_files.h"
#include "support/folders.h"

namespace {

using test::ProgramPath;

// Storage of `bytes` bytes at a new folder `hostFolder`: a tmpfs mounted there when the test
// may mount (root), else a file size limit on the process (with SIGXFSZ ignored, so that a
// write beyond it fails with EFBIG instead of ending the process). Undone on every path.
class SmallStorage {
  public:
    // Tries the tmpfs first and uses the file size limit only when the mount fails. The previous
    // limit is saved before any change so that the destructor can restore it, and only the soft
    // limit is lowered: the hard limit stays as it was, so raising the soft limit back later needs
    // no privilege.
    SmallStorage(const std::string& hostFolder, size_t bytes) : folder_(hostFolder) {
        EXPECT_EQ(mkdir(folder_.c_str(), 0755), 0) << folder_;
        std::string options = "size=" + std::to_string(bytes);
        mounted_ = mount("tmpfs", folder_.c_str(), "tmpfs", MS_NOSUID | MS_NODEV | MS_NOEXEC,
                         options.c_str()) == 0;
        if (mounted_) return;
        limited_ = getrlimit(RLIMIT_FSIZE, &previousLimit_) == 0;
        if (!limited_) return;
        previousHandler_ = signal(SIGXFSZ, SIG_IGN);
        rlimit limit = previousLimit_;
        limit.rlim_cur = bytes;
        limited_ = setrlimit(RLIMIT_FSIZE, &limit) == 0;
        EXPECT_TRUE(limited_) << "neither a tmpfs nor a file size limit";
    }
    // A plain unmount can fail while the folder is still busy, so a lazy detach follows. The limit
    // and the signal handler are put back only when they were changed.
    ~SmallStorage() {
        if (mounted_ && umount2(folder_.c_str(), 0) != 0) umount2(folder_.c_str(), MNT_DETACH);
        if (limited_) setrlimit(RLIMIT_FSIZE, &previousLimit_);
        if (limited_) signal(SIGXFSZ, previousHandler_);
    }
    SmallStorage(const SmallStorage&) = delete;
    SmallStorage& operator=(const SmallStorage&) = delete;

  private:
    std::string folder_;
    bool mounted_ = false;
    bool limited_ = false;
    rlimit previousLimit_{};
    sighandler_t previousHandler_ = SIG_DFL;
};

// Exports the engine's own recording to `programTarget` and checks that the result and the
// reported problem agree both ways: a return of 1 must come with kNone, and a failure must name a
// problem. The failure is returned so that each test can check its problem and error number.
ExportFailure ExportTo(RecordingEngine& engine, const std::string& programTarget) {
    ExportFailure why;
    int ok = ExportRecordingFile(engine, engine.path.c_str(), programTarget.c_str(), nullptr, &why);
    EXPECT_EQ(ok == 1, why.problem == ExportProblem::kNone);
    return why;
}

// The older three-byte r.wav must be replaced by the full export, and the listing shows that
// nothing else, such as a temporary file, is left beside it.
TEST(ExportFile, ReplacesAnOlderExportOnlyWithACompleteOne) {
    test::TempDir dir;
    RecordingEngine engine;
    test::WriteRecording(engine, dir.File("r.rec"), 6, test::Tone(1600));
    test::WriteFileBytes(dir.File("r.wav"), {1, 2, 3});
    EXPECT_EQ(ExportTo(engine, ProgramPath(dir.File("r.wav"))).problem, ExportProblem::kNone);
    EXPECT_EQ(test::ReadFileBytes(dir.File("r.wav")).size(), 48u + 2 * 3200);
    EXPECT_EQ(test::ListFolder(dir.path()), (std::vector<std::string>{"r.rec", "r.wav"}));
}

TEST(ExportFile, AFullDiskFailsAndLeavesNoPartialFileAndTheOlderTargetIntact) {
    test::TempDir dir;
    RecordingEngine engine;
    // 8 kHz PCM: a WAV file of about 330 KB, five times the storage.
    test::WriteRecording(engine, dir.File("r.rec"), 6, test::Tone(1600 * 100));
    std::string disk = dir.File("disk");
    SmallStorage storage(disk, 64 * 1024);
    test::WriteFileBytes(disk + "/old.wav", {1, 2, 3});

    // Both an existing target and a new one fail the same way. ENOSPC comes from a full tmpfs and
    // EFBIG from the file size limit. The second pass runs after the first has failed, so its
    // listing also shows that the first pass left nothing behind.
    for (const char* name : {"old.wav", "new.wav"}) {
        ExportFailure why = ExportTo(engine, ProgramPath(disk + "/" + name));
        EXPECT_EQ(why.problem, ExportProblem::kCannotWrite) << name;
        EXPECT_TRUE(why.systemError == ENOSPC || why.systemError == EFBIG) << why.systemError;
        EXPECT_EQ(test::ListFolder(disk), (std::vector<std::string>{"old.wav"}));
        EXPECT_EQ(test::ReadFileBytes(disk + "/old.wav"), (std::vector<uint8_t>{1, 2, 3}));
    }
}

TEST(ExportFile, RefusesTargetsItMustNotReplaceAndLeavesEverythingAsItWas) {
    test::TempDir dir;
    RecordingEngine engine;
    test::WriteRecording(engine, dir.File("a.rec"), 1, test::Tone(1600 * 3));
    const std::vector<uint8_t> recording = test::ReadFileBytes(dir.File("a.rec"));
    ASSERT_EQ(mkdir(dir.File("folder").c_str(), 0755), 0);
    ASSERT_EQ(mkfifo(dir.File("pipe").c_str(), 0644), 0);
    ASSERT_EQ(symlink(dir.File("a.rec").c_str(), dir.File("link.rec").c_str()), 0);
    test::WriteFileBytes(dir.File("ro.wav"), {7});
    ASSERT_EQ(chmod(dir.File("ro.wav").c_str(), 0444), 0);
    const std::vector<std::string> before = test::ListFolder(dir.path());

    // Program paths use backslash separators. The first three cases reach the recording itself by
    // its own name, through "folder\.." and through a symlink.
    const std::string folder = ProgramPath(dir.path());
    const std::pair<std::string, ExportProblem> cases[] = {
        {folder + "\\a.rec", ExportProblem::kSameFile},
        {folder + "\\folder\\..\\a.rec", ExportProblem::kSameFile},
        {folder + "\\link.rec", ExportProblem::kSameFile},
        {folder + "\\folder", ExportProblem::kTargetIsFolder},
        {folder + "\\pipe", ExportProblem::kTargetNotRegular},
        {"\\dev\\null", ExportProblem::kTargetNotRegular},
        {folder + "\\ro.wav", ExportProblem::kTargetReadOnly},
    };
    // After every refused case, the source recording and the folder's listing must be unchanged.
    for (const auto& c : cases) {
        EXPECT_EQ(ExportTo(engine, c.first).problem, c.second) << c.first;
        EXPECT_EQ(test::ReadFileBytes(dir.File("a.rec")), recording) << c.first;
        EXPECT_EQ(test::ListFolder(dir.path()), before) << c.first;
    }
    EXPECT_EQ(test::ReadFileBytes(dir.File("ro.wav")), (std::vector<uint8_t>{7}));
    struct stat null;
    ASSERT_EQ(stat("/dev/null", &null), 0);
    EXPECT_TRUE(S_ISCHR(null.st_mode));
    // lstat checks the pipe itself rather than anything it leads to, and a failed lstat gives a
    // mode of 0, which fails the check.
    EXPECT_TRUE(S_ISFIFO(lstat(dir.File("pipe").c_str(), &null) == 0 ? null.st_mode : 0));
}

TEST(ExportFile, ReportsAnUnreadableSourceAndAnUnwritableFolder) {
    test::TempDir dir;
    RecordingEngine engine;
    test::WriteRecording(engine, dir.File("a.rec"), 6, test::Tone(1600));
    const std::string wav = ProgramPath(dir.File("a.wav"));
    struct Case {
        std::string source, target;
        ExportProblem problem;
        int systemError;
    } cases[] = {
        {ProgramPath(dir.File("missing.rec")), wav, ExportProblem::kSourceUnreadable, ENOENT},
        {ProgramPath(dir.path()), wav, ExportProblem::kSourceUnreadable, 0},
        {engine.path.c_str(), ProgramPath(dir.File("no/a.wav")), ExportProblem::kCannotWrite,
         ENOENT},
    };
    // Calls ExportRecordingFile directly because the source differs from engine.path. A folder
    // given as the source is unreadable with a system error of 0. A missing source, or a target
    // inside a missing folder, reports ENOENT.
    for (const Case& c : cases) {
        ExportFailure why;
        EXPECT_EQ(ExportRecordingFile(engine, c.source.c_str(), c.target.c_str(), nullptr, &why),
                  0);
        EXPECT_EQ(why.problem, c.problem) << c.source << " " << c.target;
        EXPECT_EQ(why.systemError, c.systemError) << c.source << " " << c.target;
    }
    // No case may leave a.wav or a partial file in the folder.
    EXPECT_EQ(test::ListFolder(dir.path()), (std::vector<std::string>{"a.rec"}));
}

TEST(ExportFile, ATargetPathOf258BytesWorks) {
    test::TempDir dir;
    RecordingEngine engine;
    test::WriteRecording(engine, dir.File("a.rec"), 6, test::Tone(1600));
    for (const char* name : {"x", "take.wav"}) {
        // The folder's length is chosen so that the host path comes to 258 bytes. For "x" the
        // folder is 258 - 1 - 1 = 256 bytes, and for "take.wav" it is 258 - 1 - 8 = 249. The
        // assertion below checks that the program form of the path has the same length.
        std::string folder = test::MakeFolderOfLength(dir.path(), 258 - 1 - strlen(name));
        std::string target = ProgramPath(folder + "/" + name);
        ASSERT_EQ(target.size(), 258u);
        EXPECT_EQ(ExportTo(engine, target).problem, ExportProblem::kNone) << name;
        EXPECT_EQ(test::ReadFileBytes(folder + "/" + name).size(), 48u + 2 * 3200);
        EXPECT_EQ(test::ListFolder(folder), (std::vector<std::string>{name}));
    }
}

}  // namespace
