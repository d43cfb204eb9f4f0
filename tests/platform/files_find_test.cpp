// Directory search in the program's path form: patterns, attributes, sizes and times, and the
// names the program cannot represent.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <map>
#include <string>

#include "platform/files/find_file.h"
#include "platform/files/wildcard.h"
#include "support/fixtures.h"
#include "support/folders.h"

using namespace platform;

namespace {

using test::ProgramPath;

// An ASSERT inside this void helper ends only the helper, not the test that calls it, so a failed
// write is reported but the test goes on.
void MakeFile(const std::string& host, size_t bytes) {
    std::ofstream out(host, std::ios::binary);
    out << std::string(bytes, 'x');
    ASSERT_TRUE(out.good()) << host;
}

// The whole search is keyed by name, so the map sorts entries by name rather than keeping the
// finder's order, and a repeated name would keep only its last data.
std::map<std::string, FindData> Search(const std::string& programPattern) {
    std::map<std::string, FindData> found;
    FileFinder finder;
    FindData data;
    for (bool more = finder.First(programPattern.c_str(), &data); more; more = finder.Next(&data))
        found[data.name] = data;
    return found;
}

}  // namespace

// Matching ignores case. "*.*" also matches a name without a dot, "a.*" matches a bare "a", and an
// empty pattern matches nothing.
TEST(Wildcard, MatchesLikeTheProgramsFileSystem) {
    struct Case {
        const char* pattern;
        const char* name;
        bool match;
    } cases[] = {
        {"*.rec", "recording01.rec", true},
        {"*.rec", "A.REC", true},
        {"*.rec", "a.rec.bak", false},
        {"*.rec", "rec", false},
        {"*.*", "noextension", true},
        {"*.*", "a.b.c", true},
        {"clip?.dat", "clip1.dat", true},
        {"clip?.dat", "clip.dat", false},
        {"a*b*c", "aXXbYYbZc", true},
        {"a*b*c", "aXXbYY", false},
        {"a.*", "a", true},
        {"a.*", "ab", false},
        {"*", "anything", true},
        {"", "a", false},
        {"**?", "x", true},
        {"**?", "", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MatchWildcard(c.pattern, c.name), c.match) << c.pattern << " vs " << c.name;
}

TEST(FileFinder, ReportsMatchingEntriesWithAttributesAndSizes) {
    test::TempDir dir;
    ASSERT_EQ(mkdir(dir.File("Sub").c_str(), 0755), 0);
    ASSERT_EQ(mkdir(dir.File(".cache").c_str(), 0755), 0);
    MakeFile(dir.File("b.rec"), 2500);
    MakeFile(dir.File("A.REC"), 0);
    MakeFile(dir.File(".old.rec"), 10);
    MakeFile(dir.File("notes.txt"), 5);
    MakeFile(dir.File("locked.rec"), 3);
    ASSERT_EQ(chmod(dir.File("locked.rec").c_str(), 0444), 0);
    ASSERT_EQ(mkfifo(dir.File("pipe.rec").c_str(), 0644), 0);
    ASSERT_EQ(symlink("missing-target", dir.File("dangling.rec").c_str()), 0);
    ASSERT_EQ(symlink("b.rec", dir.File("link.rec").c_str()), 0);

    // "*.*" must return all twelve entries: "." and "..", names starting with a dot, the fifo, and
    // both links, dangling or not.
    std::string folder = ProgramPath(dir.path());
    auto all = Search(folder + "\\*.*");
    for (const char* name : {".", "..", "Sub", ".cache", "b.rec", "A.REC", ".old.rec", "notes.txt",
                             "locked.rec", "pipe.rec", "dangling.rec", "link.rec"})
        EXPECT_EQ(all.count(name), 1u) << name;
    EXPECT_EQ(all.size(), 12u);

    // The expected attributes: a leading dot adds FA_HIDDEN, mode 0444 gives FA_READONLY, and a
    // fifo is FA_SYSTEM with size 0.
    struct Expect {
        const char* name;
        uint32_t attributes;
        uint64_t size;
    } expected[] = {
        {"Sub", FA_DIRECTORY, 0},
        {".cache", FA_DIRECTORY | FA_HIDDEN, 0},
        {".", FA_DIRECTORY, 0},
        {"b.rec", 0, 2500},
        {"A.REC", 0, 0},
        {".old.rec", FA_HIDDEN, 10},
        {"locked.rec", FA_READONLY, 3},
        {"pipe.rec", FA_SYSTEM, 0},
        {"link.rec", 0, 2500},  // a link reports what it points to
    };
    for (const Expect& e : expected) {
        ASSERT_EQ(all.count(e.name), 1u) << e.name;
        EXPECT_EQ(all[e.name].attributes, e.attributes) << e.name;
        EXPECT_EQ(all[e.name].size, e.size) << e.name;
    }
    // Only FA_SYSTEM is required of the dangling link, and its size is not checked.
    EXPECT_TRUE(all["dangling.rec"].attributes & FA_SYSTEM);

    // Seven names end in ".rec" in any case: b, A.REC, .old, locked, pipe, dangling and link.
    auto recordings = Search(folder + "\\*.rec");
    EXPECT_EQ(recordings.size(), 7u);
    EXPECT_EQ(recordings.count("notes.txt"), 0u);
    EXPECT_EQ(recordings.count("A.REC"), 1u);
}

TEST(FileFinder, GivesTheLastChangeAndACreationTimeNoLaterThanIt) {
    test::TempDir dir;
    MakeFile(dir.File("a.rec"), 1);
    // The clock is read after the file is made, so a birth time may fall slightly before `before`,
    // which is why the check below allows two seconds of slack.
    time_t before = time(nullptr);
    const int64_t changed = 1700000000;  // 14 Nov 2023
    // The access and modification times are both set to `changed`.
    struct timespec times[2] = {{changed, 0}, {changed, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, dir.File("a.rec").c_str(), times, 0), 0);

    FindData data;
    ASSERT_TRUE(GetFileData(ProgramPath(dir.File("a.rec")).c_str(), &data));
    EXPECT_STREQ(data.name, "a.rec");
    EXPECT_EQ(data.lastWriteTime, changed);
    // The file system's birth time where it keeps one (made just now), else the last change.
    EXPECT_TRUE(data.creationTime == changed ||
                (data.creationTime >= before - 2 && data.creationTime <= time(nullptr) + 2))
        << data.creationTime;

    // A search for the one name gives the same times as GetFileData, and Next then has nothing
    // more.
    FindData viaSearch;
    FileFinder finder;
    ASSERT_TRUE(finder.First((ProgramPath(dir.path()) + "\\a.rec").c_str(), &viaSearch));
    EXPECT_EQ(viaSearch.creationTime, data.creationTime);
    EXPECT_EQ(viaSearch.lastWriteTime, changed);
    EXPECT_FALSE(finder.Next(&viaSearch));
}

TEST(FileFinder, SkipsNamesTheProgramCannotRepresent) {
    test::TempDir dir;
    MakeFile(dir.File("back\\slash.rec"), 1);
    std::string folder = ProgramPath(dir.path());
    // Longest name whose program path "folder\name" still fits 260 bytes with its zero.
    size_t fits = kMaxPath - 1 - folder.size() - 1;
    // The too-long name is fits + 1 bytes, and longest is exactly fits bytes. The too-long name
    // must still be creatable on the host, where a name is at most 255 bytes, so a long temporary
    // folder path is needed to leave room under that.
    ASSERT_LE(fits + 1, 255u) << "the temporary folder's path is too short for this test";
    std::string longest = std::string(fits - 4, 'n') + ".rec";
    std::string tooLong = std::string(fits - 3, 'm') + ".rec";
    MakeFile(dir.File(longest.c_str()), 1);
    MakeFile(dir.File(tooLong.c_str()), 1);

    // Only `longest` comes back. The name holding a backslash and the name one byte too long are
    // both skipped, and the kept name is not cut short.
    auto found = Search(folder + "\\*.rec");
    EXPECT_EQ(found.size(), 1u);
    EXPECT_EQ(found.count(longest), 1u);
    EXPECT_EQ(strlen(found[longest].name), longest.size());
}

TEST(FileFinder, FailsOnMissingFoldersAndPatternsWithoutAFolder) {
    test::TempDir dir;
    FindData data;
    FileFinder finder;
    // Each case fails: a pattern that matches nothing, a missing folder, a pattern with no
    // backslash and so no folder, Next after a failed First, and GetFileData on a missing file.
    EXPECT_FALSE(finder.First((ProgramPath(dir.path()) + "\\*.*x").c_str(), &data));
    EXPECT_FALSE(finder.First((ProgramPath(dir.path()) + "\\missing\\*.*").c_str(), &data));
    EXPECT_FALSE(finder.First("*.*", &data));
    EXPECT_FALSE(finder.Next(&data));
    EXPECT_FALSE(GetFileData((ProgramPath(dir.path()) + "\\missing").c_str(), &data));
}

TEST(FileFinder, SearchesTheRootThroughTheEmptyFolder) {
    // The program path "\" names the host's root, so this lists "/". GetFileData on the empty path
    // returns the root itself as a directory with an empty name.
    auto root = Search("\\*.*");
    ASSERT_EQ(root.count("tmp"), 1u);
    EXPECT_TRUE(root["tmp"].attributes & FA_DIRECTORY);
    FindData data;
    ASSERT_TRUE(GetFileData("", &data));
    EXPECT_TRUE(data.attributes & FA_DIRECTORY);
    EXPECT_STREQ(data.name, "");
}
