// The ".rec" document type on a Linux desktop: the desktop entry and MIME package texts, the
// files RegisterDocumentType writes under the user's data folder, and the desktop's own tools
// reading them.
#include "app/desktop/document_type.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "app/desktop/desktop_entry.h"
#include "platform/executable_path.h"
#include "platform/process.h"
#include "platform/resources.h"
#include "recording_files.h"
#include "support/env_scope.h"

namespace {

using test::EnvScope;
using test::ProgramPath;

// Reads the whole file as raw bytes, so the comparisons below see every character, line endings
// included.
std::string ReadText(const std::string& host) {
    std::vector<uint8_t> bytes = test::ReadFileBytes(host);
    return std::string(bytes.begin(), bytes.end());
}

void WriteText(const std::string& host, const std::string& text) {
    test::WriteFileBytes(host, std::vector<uint8_t>(text.begin(), text.end()));
}

// A missing file gives inode 0; a rewrite that replaces the file gives a new number, which is how
// the tests tell "left alone" from "written again".
ino_t Inode(const std::string& host) {
    struct stat info;
    return stat(host.c_str(), &info) == 0 ? info.st_ino : 0;
}

// The committed desktop entry and MIME package, found relative to the test fixtures folder.
std::string ResourcesFolder() {
    return std::string(QUILLET_FIXTURES_DIR) + "/../../resources/desktop";
}

// Runs a desktop tool of the system on a file; false (with the test skipped) when the tool is
// not installed.
bool ToolAccepts(const char* tool, const std::string& file, bool* ran) {
    std::string path;
    *ran = platform::FindProgramOnPath(tool, &path);
    // Returns false with *ran cleared when the tool is not on PATH, so the caller can skip instead
    // of failing.
    if (!*ran) return false;
    const char* argv[] = {path.c_str(), file.c_str(), nullptr};
    // Only a zero result from RunProgram counts as the tool accepting the file.
    return platform::RunProgram(argv, 30000) == 0;
}

TEST(DesktopEntry, ExecNamesTheProgramWithTheQuotingAndEscapesTheEntryNeeds) {
    struct Case {
        const char* path;
        const char* exec;  // null: cannot be named
    };
    // A plain path is used bare and "%" is doubled without quoting. A space, "~" or "(" brings
    // double quotes. Inside quotes, "$", '"' and "\" each get a backslash, which is itself
    // escaped, so the entry text holds two backslashes before them. A backslash in the path
    // becomes four. Valid multibyte UTF-8 passes through. Control characters, bytes that are not
    // valid UTF-8, and an empty path are refused.
    const Case cases[] = {
        {"/usr/bin/quillet", "/usr/bin/quillet"},
        {"/opt/my apps/quillet", "\"/opt/my apps/quillet\""},
        {"/opt/a$b/quillet", "\"/opt/a\\\\$b/quillet\""},
        {"/opt/a\"b/quillet", "\"/opt/a\\\\\"b/quillet\""},
        {"/opt/a\\b/quillet", "\"/opt/a\\\\\\\\b/quillet\""},
        {"/opt/100%/quillet", "/opt/100%%/quillet"},
        {"/opt/~(x)/quillet", "\"/opt/~(x)/quillet\""},
        {"/opt/m\xc3\xbcsik/quillet", "/opt/m\xc3\xbcsik/quillet"},
        {"/opt/tab\there/quillet", nullptr},
        {"/opt/new\nline/quillet", nullptr},
        {"/opt/\xff/quillet", nullptr},
        {"/opt/\xc0\xaf/quillet", nullptr},  // overlong "/"
        {"/opt/\xe2\x82/quillet", nullptr},  // cut sequence
        {"", nullptr},
    };
    for (const Case& c : cases) {
        // The "none" sentinel shows that a refused path leaves the output string untouched.
        std::string quoted = "none";
        EXPECT_EQ(QuoteExecProgram(c.path, &quoted), c.exec != nullptr) << c.path;
        EXPECT_EQ(quoted, c.exec ? c.exec : "none") << c.path;
    }
}

TEST(DesktopEntry, ExecValueIsReadFromTheMainGroupOnly) {
    struct Case {
        const char* text;
        const char* exec;
    };
    // Spaces around "=" are trimmed and "ExecX" is not taken for "Exec". Only an Exec inside the
    // "[Desktop Entry]" group counts, whichever group comes first; a key before any group header
    // is ignored.
    const Case cases[] = {
        {"[Desktop Entry]\nName=Q\nExec=/bin/q %f\n", "/bin/q %f"},
        {"[Desktop Entry]\nExec = /bin/q %f", "/bin/q %f"},
        {"[Desktop Entry]\nExecX=/bin/x\nExec=/bin/q\n", "/bin/q"},
        {"[Desktop Action new]\nExec=/bin/x\n[Desktop Entry]\nExec=/bin/q\n", "/bin/q"},
        {"[Desktop Entry]\nName=Q\n[Desktop Action new]\nExec=/bin/x\n", nullptr},
        {"Exec=/bin/x\n", nullptr},
        {"", nullptr},
    };
    for (const Case& c : cases) {
        std::string exec = "none";
        EXPECT_EQ(FindExecValue(c.text, strlen(c.text), &exec), c.exec != nullptr) << c.text;
        EXPECT_EQ(exec, c.exec ? c.exec : "none") << c.text;
    }
}

TEST(DesktopEntry, CommittedFilesAreTheProgramsOwnTexts) {
    std::string quoted;
    // The committed entry is the generated text for a bare program name, so regenerating with
    // "quillet" must reproduce it byte for byte.
    ASSERT_TRUE(QuoteExecProgram("quillet", &quoted));
    EXPECT_EQ(ReadText(ResourcesFolder() + "/quillet.desktop"), DesktopEntryText(quoted));
    EXPECT_EQ(ReadText(ResourcesFolder() + "/quillet-mime.xml"), MimePackageText());
}

TEST(DesktopEntry, PassesTheDesktopValidatorAlsoWithAnAwkwardProgramPath) {
    test::TempDir dir;
    bool ran = false;
    EXPECT_TRUE(ToolAccepts("desktop-file-validate", ResourcesFolder() + "/quillet.desktop", &ran));
    if (!ran) GTEST_SKIP() << "desktop-file-validate is not installed";
    std::string quoted;
    // One path combining a space, quotes, "$", a backslash and "%", so the validator sees every
    // escaping rule at once.
    ASSERT_TRUE(QuoteExecProgram("/opt/my \"apps\"/$x\\y/100%/quillet", &quoted));
    WriteText(dir.File("quillet.desktop"), DesktopEntryText(quoted));
    EXPECT_TRUE(ToolAccepts("desktop-file-validate", dir.File("quillet.desktop"), &ran));
}

// A user data folder for RegisterDocumentType, with a search path that holds no tools.
struct UserData {
    test::TempDir dir;
    // RegisterDocumentType writes under dir/data instead of the real user data folder.
    EnvScope data{"XDG_DATA_HOME", dir.File("data")};
    // PATH names a folder that is never created, so FindProgramOnPath finds no desktop tools while
    // registering.
    EnvScope path{"PATH", dir.File("no-tools")};

    std::string Entry() const { return dir.File("data/applications/quillet.desktop"); }
    std::string Package() const { return dir.File("data/mime/packages/quillet.xml"); }
    std::string Exec() const {
        std::string text = ReadText(Entry()), exec;
        // The result of FindExecValue is ignored: a missing entry or Exec key yields an empty
        // string.
        FindExecValue(text.data(), text.size(), &exec);
        return exec;
    }
};

TEST(RegisterDocumentType, WritesTheEntryAndPackageOnceForTheRunningExecutable) {
    UserData user;
    // 1 means registration succeeded.
    ASSERT_EQ(RegisterDocumentType("/opt/quillet/bin/quillet"), 1);
    EXPECT_EQ(user.Exec(), "/opt/quillet/bin/quillet %f");
    EXPECT_EQ(ReadText(user.Package()), MimePackageText());
    // The window icon built into the program, with no installed icons beside the executable.
    const uint8_t* icon = nullptr;
    size_t iconSize = 0;
    // With no icons installed beside the executable, the 32x32 file must equal the icon built into
    // the program's resources.
    ASSERT_TRUE(platform::FindResource(nullptr, platform::kIconResource, 120, &icon, &iconSize));
    EXPECT_EQ(test::ReadFileBytes(user.dir.File("data/icons/hicolor/32x32/apps/quillet.png")),
              std::vector<uint8_t>(icon, icon + iconSize));

    // Current files are not written again (a write replaces the file, so the inode changes).
    ino_t entry = Inode(user.Entry()), package = Inode(user.Package());
    // A second call with the same path must still report success while leaving both files in
    // place.
    ASSERT_EQ(RegisterDocumentType("/opt/quillet/bin/quillet"), 1);
    EXPECT_EQ(Inode(user.Entry()), entry);
    EXPECT_EQ(Inode(user.Package()), package);

    // A program path names the same executable.
    ASSERT_EQ(RegisterDocumentType("\\opt\\quillet\\bin\\quillet"), 1);
    // Only the entry is checked here: the backslash form must resolve to the same Exec, so the
    // entry is not rewritten.
    EXPECT_EQ(Inode(user.Entry()), entry);
}

TEST(RegisterDocumentType, KeepsTheUsersChangesButNotAnotherExecutable) {
    UserData user;
    ASSERT_EQ(RegisterDocumentType("/usr/bin/quillet"), 1);
    // A change made by the user to the entry, outside the Exec line.
    WriteText(user.Entry(), ReadText(user.Entry()) + "NoDisplay=true\n");
    ASSERT_EQ(RegisterDocumentType("/usr/bin/quillet"), 1);
    EXPECT_NE(ReadText(user.Entry()).find("NoDisplay=true"), std::string::npos);

    // Moved to another place: the entry follows it, and an out-of-date package is renewed.
    WriteText(user.Package(), "<mime-info/>\n");
    // The new path contains a space, so the rewritten Exec is quoted.
    ASSERT_EQ(RegisterDocumentType("/home/ann/quillet build/quillet"), 1);
    EXPECT_EQ(user.Exec(), "\"/home/ann/quillet build/quillet\" %f");
    EXPECT_EQ(ReadText(user.Package()), MimePackageText());
}

TEST(RegisterDocumentType, WithoutAPathNamesTheRunningExecutable) {
    UserData user;
    std::string self, quoted;
    ASSERT_TRUE(platform::ExecutablePath(&self));
    ASSERT_TRUE(QuoteExecProgram(self, &quoted));
    // A null, empty or bare-name argument all fall back to ExecutablePath, so Exec names the test
    // binary itself.
    for (const char* given : {static_cast<const char*>(nullptr), "", "quillet"}) {
        ASSERT_EQ(RegisterDocumentType(given), 1);
        EXPECT_EQ(user.Exec(), quoted + " %f");
    }
}

TEST(RegisterDocumentType, CopiesTheIconsInstalledBesideTheExecutable) {
    UserData user;
    // <prefix>/bin/quillet with a 16 x 16 icon in <prefix>/share/icons/hicolor.
    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13,
                                'I',  'H', 'D', 'R', 0,    0,    0,    16,   0, 0, 0, 16};
    std::string installed = user.dir.File("prefix/share/icons/hicolor/16x16/apps");
    std::filesystem::create_directories(installed);
    test::WriteFileBytes(installed + "/quillet.png", png);
    // The program path is <prefix>/bin/quillet, so the icons are looked up under
    // <prefix>/share/icons/hicolor.
    ASSERT_EQ(RegisterDocumentType(user.dir.File("prefix/bin/quillet").c_str()), 1);
    EXPECT_EQ(test::ReadFileBytes(user.dir.File("data/icons/hicolor/16x16/apps/quillet.png")), png);
    // When installed icons exist, the built-in 32x32 icon is not written; the missing file reads
    // as empty.
    EXPECT_TRUE(
        test::ReadFileBytes(user.dir.File("data/icons/hicolor/32x32/apps/quillet.png")).empty());
}

TEST(RegisterDocumentType, ReportsZeroWhenNothingCanBeWrittenOrNamed) {
    UserData user;
    // A file named "data" blocks creating folders under it, so nothing can be written and the
    // result is 0.
    WriteText(user.dir.File("data"), "a file, not a folder");
    EXPECT_EQ(RegisterDocumentType("/usr/bin/quillet"), 0);
    EnvScope data("XDG_DATA_HOME", user.dir.File("writable"));
    // A path with a newline cannot be quoted for Exec, so registration fails before writing
    // anything into the writable folder.
    EXPECT_EQ(RegisterDocumentType("/opt/line\nbreak/quillet"), 0);
    EXPECT_TRUE(
        test::ReadFileBytes(user.dir.File("writable/applications/quillet.desktop")).empty());
}

TEST(RegisterDocumentType, TheDesktopsToolsMapRecFilesToTheProgram) {
    test::TempDir dir;
    EnvScope data("XDG_DATA_HOME", dir.File("data"));
    std::string tool;
    // Both tools must be present, because globs2 and mimeinfo.cache below are produced by them
    // rather than by the test.
    if (!platform::FindProgramOnPath("update-mime-database", &tool) ||
        !platform::FindProgramOnPath("update-desktop-database", &tool))
        GTEST_SKIP() << "shared-mime-info or desktop-file-utils is not installed";
    ASSERT_EQ(RegisterDocumentType("/usr/bin/quillet"), 1);
    std::string globs = ReadText(dir.File("data/mime/globs2"));
    EXPECT_NE(globs.find("application/x-quillet-recording:*.rec"), std::string::npos) << globs;
    std::string cache = ReadText(dir.File("data/applications/mimeinfo.cache"));
    EXPECT_NE(cache.find("application/x-quillet-recording=quillet.desktop;"), std::string::npos)
        << cache;
}

}  // namespace
