/*
 * Tests conversion between host paths and the program's backslash paths in both directions. It
 * covers how absolute paths are normalised, how relative ones are resolved against the working
 * folder, how names that cannot be represented are refused, and how program paths map back to
 * slashes.
 */
#include "platform/host_path.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

namespace {

TEST(HostPath, ProgramPathsUseBackslashesAndTheRootIsEmpty) {
    // Each pair is a host path and its expected program path. Dot segments and repeated or
    // trailing slashes vanish, and ".." above the root stays at the root, so "/.." gives the empty
    // root.
    const std::pair<const char*, const char*> cases[] = {
        {"/home/ann/rec/a.rec", "\\home\\ann\\rec\\a.rec"},
        {"/", ""},
        {"/home//ann/./rec/", "\\home\\ann\\rec"},
        {"/home/ann/../bob/b.rec", "\\home\\bob\\b.rec"},
        {"/..", ""},
    };
    for (const auto& c : cases) {
        std::string program;
        ASSERT_TRUE(platform::ProgramPathFromHost(c.first, &program)) << c.first;
        EXPECT_EQ(program, c.second) << c.first;
    }
}

TEST(HostPath, RelativeHostPathsStartAtTheWorkingFolder) {
    char cwd[4096];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    std::string expected, program;
    // Converting the working folder itself gives the prefix that every relative result must carry.
    ASSERT_TRUE(platform::ProgramPathFromHost(cwd, &expected));
    ASSERT_TRUE(platform::ProgramPathFromHost(".", &program));
    EXPECT_EQ(program, expected);
    ASSERT_TRUE(platform::ProgramPathFromHost("x.rec", &program));
    EXPECT_EQ(program, expected + "\\x.rec");
}

TEST(HostPath, NamesTheProgramCannotHoldAreRefused) {
    std::string program = "unchanged";
    EXPECT_FALSE(platform::ProgramPathFromHost("/tmp/a\\b.rec", &program));
    EXPECT_FALSE(platform::ProgramPathFromHost(("/" + std::string(300, 'x')).c_str(), &program));
    // A refused conversion must leave the output string as it was.
    EXPECT_EQ(program, "unchanged");
    std::string host;
    EXPECT_FALSE(platform::HostPathFromProgram(("\\" + std::string(300, 'x')).c_str(), &host));
}

TEST(HostPath, HostPathsUseSlashes) {
    std::string host;
    ASSERT_TRUE(platform::HostPathFromProgram("\\home\\ann\\a.rec", &host));
    EXPECT_EQ(host, "/home/ann/a.rec");
    ASSERT_TRUE(platform::HostPathFromProgram("", &host));
    EXPECT_EQ(host, "/");
}

}  // namespace
