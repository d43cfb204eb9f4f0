// Helper programs that registration runs: finding them on the search path and running them
// with a time limit.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>

#include "platform/process.h"
#include "support/env_scope.h"
#include "support/fixtures.h"

namespace {

using test::EnvScope;

void WriteScript(const std::string& host, mode_t mode) {
    std::string text = "#!/bin/sh\nexit 0\n";
    test::WriteFileBytes(host, std::vector<uint8_t>(text.begin(), text.end()));
    chmod(host.c_str(), mode);
}

TEST(FindProgramOnPath, FindsExecutableFilesInThePathFoldersOnly) {
    test::TempDir dir;
    mkdir(dir.File("one").c_str(), 0700);
    mkdir(dir.File("two").c_str(), 0700);
    mkdir(dir.File("two/folder").c_str(), 0700);
    WriteScript(dir.File("one/plain"), 0600);
    WriteScript(dir.File("two/plain"), 0700);
    WriteScript(dir.File("two/tool"), 0700);
    WriteScript(dir.File("here"), 0700);
    // An empty entry would mean the working folder, which is not searched.
    EnvScope path("PATH", ":" + dir.File("one") + "::" + dir.File("two") + ":");
    struct Case {
        const char* name;
        std::string found;  // empty: not found
    };
    const Case cases[] = {
        {"tool", dir.File("two/tool")},
        {"plain", dir.File("two/plain")},  // the first folder's copy cannot be run
        {"folder", ""},
        {"missing", ""},
        {"here", ""},
        {"two/tool", ""},
        {"", ""},
    };
    for (const Case& c : cases) {
        std::string found;
        EXPECT_EQ(platform::FindProgramOnPath(c.name, &found), !c.found.empty()) << c.name;
        EXPECT_EQ(found, c.found) << c.name;
    }
}

TEST(RunProgram, GivesTheExitStatusAndMinusOneWhenItCannotRunOrTakesTooLong) {
    const char* exits3[] = {"/bin/sh", "-c", "exit 3", nullptr};
    EXPECT_EQ(platform::RunProgram(exits3, 10000), 3);
    const char* missing[] = {"/nonexistent/program", nullptr};
    EXPECT_EQ(platform::RunProgram(missing, 10000), -1);
    const char* killsItself[] = {"/bin/sh", "-c", "kill -9 $$", nullptr};
    EXPECT_EQ(platform::RunProgram(killsItself, 10000), -1);

    // A program that does not end is killed when its time is up, not waited for.
    const char* sleeps[] = {"/bin/sh", "-c", "exec sleep 60", nullptr};
    auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(platform::RunProgram(sleeps, 100), -1);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30));
}

}  // namespace
