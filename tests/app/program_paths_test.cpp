// The program's folder, program file paths and the default recordings folder under the
// environment variables that choose them, and the user-dirs file they read.
#include "app/desktop/program_paths.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "app/desktop/user_dirs.h"
#include "recording_files.h"
#include "support/env_scope.h"

namespace {

using test::EnvScope;
using test::ProgramPath;

bool IsHostFolder(const std::string& host) {
    struct stat info;
    // stat follows the path to its target; the result is true only when that target exists and is
    // a directory.
    return stat(host.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

TEST(ProgramFolder, QuilletHomeIsCreatedWithItsParentsAndHoldsTheProgramFiles) {
    test::TempDir dir;
    // None of a, b or home exists yet, so the check below shows the parents are created too.
    EnvScope home("QUILLET_HOME", dir.File("a/b/home"));
    std::string folder;
    ASSERT_TRUE(ProgramFolder(&folder));
    EXPECT_EQ(folder, ProgramPath(dir.File("a/b/home")));
    EXPECT_TRUE(IsHostFolder(dir.File("a/b/home")));
    // Program paths join the folder and the file name with a backslash.
    EXPECT_EQ(::ProgramPath("QLPREFS.DAT"), folder + "\\QLPREFS.DAT");
    EXPECT_EQ(::ProgramPath("clipboard.dat"), folder + "\\clipboard.dat");
    std::string recordings;
    ASSERT_TRUE(DefaultRecordingsFolder(&recordings));
    // When QUILLET_HOME is set, recordings default to the same folder.
    EXPECT_EQ(recordings, folder);
}

TEST(ProgramFolder, WithoutQuilletHomeIsQuilletInTheDataFolder) {
    test::TempDir dir;
    // A null value unsets the variable for the scope, so the data-folder rules apply.
    EnvScope quilletHome("QUILLET_HOME", nullptr);
    EnvScope home("HOME", dir.File("home"));
    std::string folder;
    {
        EnvScope data("XDG_DATA_HOME", dir.File("data"));
        ASSERT_TRUE(ProgramFolder(&folder));
        EXPECT_EQ(folder, ProgramPath(dir.File("data/quillet")));
        EXPECT_TRUE(IsHostFolder(dir.File("data/quillet")));
    }
    // Unset, empty or relative, the data folder is ~/.local/share.
    for (const char* data : {static_cast<const char*>(nullptr), "", "relative/data"}) {
        EnvScope scope("XDG_DATA_HOME", data);
        ASSERT_TRUE(ProgramFolder(&folder));
        EXPECT_EQ(folder, ProgramPath(dir.File("home/.local/share/quillet")));
    }
}

TEST(ProgramFolder, FailsWhenItCannotBeMadeAndProgramPathIsThenEmpty) {
    test::TempDir dir;
    // A regular file where a folder is needed makes creating file/sub fail.
    test::WriteFileBytes(dir.File("file"), {1});
    EnvScope home("QUILLET_HOME", dir.File("file/sub"));
    std::string folder = "unchanged";
    EXPECT_FALSE(ProgramFolder(&folder));
    // On failure the output string is left as it was.
    EXPECT_EQ(folder, "unchanged");
    EXPECT_EQ(::ProgramPath("QLPREFS.DAT"), "");
}

TEST(ProgramFolder, ProgramPathThatWouldNotFitIsEmpty) {
    test::TempDir dir;
    // A folder whose program path is 250 bytes long.
    std::string base = ProgramPath(dir.path());
    // Pads the name so that base + "/" + name is 250 bytes. For example, a 40-byte base gets 209
    // 'f's, and 40 + 1 + 209 = 250.
    std::string host = dir.path() + "/" + std::string(250 - base.size() - 1, 'f');
    EnvScope home("QUILLET_HOME", host);
    std::string folder;
    ASSERT_TRUE(ProgramFolder(&folder));
    ASSERT_EQ(folder.size(), 250u);
    // A 259-byte result is returned; one more byte gives 260, and the path comes back empty.
    EXPECT_EQ(::ProgramPath("12345678").size(), 259u);  // 250 + "\" + 8 bytes
    EXPECT_EQ(::ProgramPath("123456789"), "");
}

// A home folder with a user-dirs file holding `userDirs` (none when null).
struct UserSetup {
    test::TempDir dir;
    // These members are declared after `dir`, so dir.File is usable when they start, and their
    // values are restored before `dir` goes away.
    EnvScope quilletHome{"QUILLET_HOME", nullptr};
    EnvScope home{"HOME", dir.File("home")};
    EnvScope config{"XDG_CONFIG_HOME", dir.File("config")};

    explicit UserSetup(const char* userDirs) {
        // Creates home and config first so that the user-dirs file has a folder to go in.
        mkdir(dir.File("home").c_str(), 0700);
        mkdir(dir.File("config").c_str(), 0700);
        if (userDirs) {
            std::string text = userDirs;
            test::WriteFileBytes(dir.File("config/user-dirs.dirs"),
                                 std::vector<uint8_t>(text.begin(), text.end()));
        }
    }
};

TEST(DefaultRecordingsFolder, IsQuilletInTheMusicFolderWhenTheUserHasOne) {
    UserSetup user("# written by xdg-user-dirs-update\nXDG_MUSIC_DIR=\"$HOME/Music\"\n");
    // The Music folder must exist; only then is Quillet created inside it.
    mkdir(user.dir.File("home/Music").c_str(), 0700);
    std::string folder;
    ASSERT_TRUE(DefaultRecordingsFolder(&folder));
    EXPECT_EQ(folder, ProgramPath(user.dir.File("home/Music/Quillet")));
    EXPECT_TRUE(IsHostFolder(user.dir.File("home/Music/Quillet")));
}

TEST(DefaultRecordingsFolder, IsQuilletInTheHomeFolderOtherwise) {
    const char* cases[] = {
        nullptr,                                    // no user-dirs file
        "XDG_MUSIC_DIR=\"$HOME/\"\n",               // the home folder: no music folder
        "XDG_MUSIC_DIR=\"$HOME/Music\"\n",          // names a folder that does not exist
        "XDG_DOCUMENTS_DIR=\"$HOME/Documents\"\n",  // no music line
    };
    for (const char* userDirs : cases) {
        UserSetup user(userDirs);
        std::string folder;
        ASSERT_TRUE(DefaultRecordingsFolder(&folder)) << (userDirs ? userDirs : "no file");
        EXPECT_EQ(folder, ProgramPath(user.dir.File("home/Quillet")));
        // None of these cases makes a Quillet folder under Music.
        EXPECT_FALSE(IsHostFolder(user.dir.File("home/Music/Quillet")));
    }
}

TEST(FolderExists, IsTrueForFoldersOnly) {
    test::TempDir dir;
    test::WriteFileBytes(dir.File("file"), {1});
    EXPECT_TRUE(FolderExists(ProgramPath(dir.path()).c_str()));
    EXPECT_FALSE(FolderExists(ProgramPath(dir.File("file")).c_str()));
    EXPECT_FALSE(FolderExists(ProgramPath(dir.File("missing")).c_str()));
}

TEST(UserDirs, FindsTheFolderTheWayTheConventionReadsTheFile) {
    const std::string home = "/home/ann";
    struct Case {
        const char* text;
        const char* folder;  // null: no folder
    };
    const Case cases[] = {
        {"XDG_MUSIC_DIR=\"$HOME/Music\"\n", "/home/ann/Music"},
        {"  XDG_MUSIC_DIR = \"$HOME/My Music\"", "/home/ann/My Music"},
        {"XDG_MUSIC_DIR=\"/srv/music/\"\n", "/srv/music"},
        {"XDG_MUSIC_DIR=\"$HOME/a\\\"b\\\\c\\$d\"\n", "/home/ann/a\"b\\c$d"},
        // The last line that sets the key wins, also when it takes the folder away.
        {"XDG_MUSIC_DIR=\"$HOME/Old\"\nXDG_MUSIC_DIR=\"$HOME/New\"\n", "/home/ann/New"},
        {"XDG_MUSIC_DIR=\"$HOME/Old\"\nXDG_MUSIC_DIR=\"$HOME\"\n", nullptr},
        {"XDG_MUSIC_DIR=\"/home/ann/\"\n", nullptr},
        // Comments, other keys and malformed values set nothing.
        {"#XDG_MUSIC_DIR=\"$HOME/Music\"\n", nullptr},
        {"XDG_MUSIC_DIRS=\"$HOME/Music\"\n", nullptr},
        {"XDG_MUSIC_DIR=\"Music\"\n", nullptr},
        {"XDG_MUSIC_DIR=\"$HOMEX/Music\"\n", nullptr},
        {"XDG_MUSIC_DIR=$HOME/Music\n", nullptr},
        {"XDG_MUSIC_DIR=\"$HOME/Music\nXDG_VIDEOS_DIR=\"$HOME/Videos\"\n", nullptr},
        {"XDG_MUSIC_DIR=\"$HOME/Music\\", nullptr},
        {"", nullptr},
    };
    for (const Case& c : cases) {
        // "none" shows that a failed lookup leaves the output untouched.
        std::string folder = "none";
        bool found = FindUserDir(c.text, strlen(c.text), "XDG_MUSIC_DIR", home, &folder);
        EXPECT_EQ(found, c.folder != nullptr) << c.text;
        // The cases show that a trailing slash is dropped, that escapes are undone, and that $HOME
        // counts only as a whole word. A value that comes down to the home folder gives no folder.
        EXPECT_EQ(folder, c.folder ? c.folder : "none") << c.text;
    }
    // A zero byte ends nothing early and is never part of a folder.
    const char withZero[] = "XDG_MUSIC_DIR=\"$HOME/Mu\0sic\"\nXDG_MUSIC_DIR=\"$HOME/Tunes\"";
    std::string folder;
    // sizeof - 1 leaves out the array's own terminator; the zero inside the first value does not
    // stop the scan, and the later line sets the folder.
    EXPECT_TRUE(FindUserDir(withZero, sizeof withZero - 1, "XDG_MUSIC_DIR", home, &folder));
    EXPECT_EQ(folder, "/home/ann/Tunes");
}

}  // namespace
