// Streams over memory, temporary files beside a target, files that take a target's place only
// when complete, and telling whether two paths name one file.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

#include "platform/file_stream.h"
#include "platform/files/pending_file.h"
#include "platform/files/same_file.h"
#include "platform/host_path.h"
#include "support/fixtures.h"
#include "support/folders.h"

using namespace platform;

namespace {

using test::ProgramPath;

TEST(MemoryStream, ReadsTheBufferAndStopsAtItsEnd) {
    const uint8_t bytes[] = {1, 2, 3, 4, 5};
    FileStream in;
    ASSERT_TRUE(in.OpenMemory(bytes, sizeof bytes));
    uint8_t two[2];
    EXPECT_EQ(in.Read(two, 2, 1), 1u);
    EXPECT_EQ(two[1], 2);
    EXPECT_EQ(in.Read(two, 2, 3), 1u);  // 3 and 4; the fifth byte is not a whole item
    ASSERT_TRUE(in.Seek(0, FileStream::kEnd));
    EXPECT_EQ(in.Tell(), 5);
    EXPECT_EQ(in.Write(two, 1, 1), 0u);  // read-only

    FileStream empty;
    ASSERT_TRUE(empty.OpenMemory(bytes, 0));
    EXPECT_EQ(empty.Read(two, 1, 1), 0u);
}

TEST(MemoryStream, WritingStopsAtTheEndOfTheBufferLikeAFullDisk) {
    std::vector<uint8_t> buffer(8, 0xEE);
    FileStream out;
    ASSERT_TRUE(out.OpenMemory(buffer.data(), buffer.size(), "w+b"));
    const uint8_t six[6] = {1, 2, 3, 4, 5, 6};
    EXPECT_EQ(out.Write(six, 6, 1), 1u);
    ASSERT_TRUE(out.Flush());
    EXPECT_EQ(buffer[5], 6);
    EXPECT_FALSE(out.Write(six, 6, 1) == 1u && out.Flush());
    ASSERT_TRUE(out.Seek(1, FileStream::kSet));
    EXPECT_EQ(out.Write(six + 5, 1, 1), 1u);
    ASSERT_TRUE(out.Flush());
    EXPECT_EQ(buffer[1], 6);

    // "r+b" keeps the contents and changes them in place.
    std::vector<uint8_t> kept = {9, 9, 9};
    ASSERT_TRUE(out.OpenMemory(kept.data(), kept.size(), "r+b"));
    ASSERT_TRUE(out.Seek(2, FileStream::kSet));
    EXPECT_EQ(out.Write(six, 1, 1), 1u);
    EXPECT_TRUE(out.Close());
    EXPECT_EQ(kept, (std::vector<uint8_t>{9, 9, 1}));
}

TEST(TemporaryBeside, StaysInTheTargetsFolderAndWithinThePathLimit) {
    test::TempDir dir;
    // Target paths of 258 and 259 bytes with the shortest and a usual name: the temporary
    // name must still fit, however little room the target leaves, and must never be the
    // target's own name (with one byte of room, one name in 36 would be). Names are random, so
    // each case is tried often enough to meet that one.
    for (size_t targetLength : {size_t(258), size_t(259)}) {
        for (std::string name : {std::string("x"), std::string("take.wav")}) {
            std::string folder =
                test::MakeFolderOfLength(dir.path(), targetLength - 1 - name.size());
            std::string target = ProgramPath(folder) + "\\" + name;
            ASSERT_EQ(target.size(), targetLength);
            for (int round = 0; round < 200; ++round) {
                FileStream stream;
                std::string created;
                ASSERT_TRUE(stream.OpenTemporaryBeside(target.c_str(), &created))
                    << targetLength << " " << name << ": " << strerror(errno);
                EXPECT_LT(created.size(), kMaxPath);
                EXPECT_EQ(created.substr(0, created.rfind('\\')), ProgramPath(folder));
                ASSERT_NE(created, target);
                EXPECT_TRUE(stream.Close());
                EXPECT_TRUE(DeleteFile(created.c_str()));
            }
        }
    }
}

TEST(PendingFile, TakesTheTargetsPlaceOnlyWhenCommitted) {
    test::TempDir dir;
    std::string target = ProgramPath(dir.File("out.dat"));
    test::WriteFileBytes(dir.File("out.dat"), {1, 2, 3});

    {  // Never committed: the target keeps its bytes and the temporary file goes.
        PendingFile pending;
        FileStream stream;
        ASSERT_TRUE(pending.Create(target.c_str(), &stream));
        EXPECT_EQ(test::ListFolder(dir.path()).size(), 2u);
        EXPECT_EQ(stream.Write("new", 3, 1), 1u);
    }
    EXPECT_EQ(test::ReadFileBytes(dir.File("out.dat")), (std::vector<uint8_t>{1, 2, 3}));
    EXPECT_EQ(test::ListFolder(dir.path()), (std::vector<std::string>{"out.dat"}));

    PendingFile pending;
    FileStream stream;
    ASSERT_TRUE(pending.Create(target.c_str(), &stream));
    EXPECT_EQ(stream.Write("new", 3, 1), 1u);
    ASSERT_TRUE(stream.Close());
    // Without `replace` an existing target stands; the temporary file is kept for a retry.
    EXPECT_FALSE(pending.Commit(false));
    EXPECT_EQ(errno, EEXIST);
    EXPECT_EQ(test::ListFolder(dir.path()).size(), 2u);
    ASSERT_TRUE(pending.Commit(true));
    EXPECT_EQ(test::ReadFileBytes(dir.File("out.dat")), (std::vector<uint8_t>{'n', 'e', 'w'}));
    EXPECT_TRUE(pending.path().empty());
    pending.Discard();  // committed: nothing left to remove, the target stays
    EXPECT_EQ(test::ListFolder(dir.path()), (std::vector<std::string>{"out.dat"}));

    FileStream nowhere;
    PendingFile missingFolder;
    EXPECT_FALSE(missingFolder.Create(ProgramPath(dir.File("no/such.dat")).c_str(), &nowhere));
    EXPECT_EQ(errno, ENOENT);
}

TEST(SameFile, FollowsOtherSpellingsAndLinksButNotCopies) {
    test::TempDir dir;
    test::WriteFileBytes(dir.File("a.rec"), {1});
    test::WriteFileBytes(dir.File("copy.rec"), {1});
    ASSERT_EQ(mkdir(dir.File("sub").c_str(), 0755), 0);
    ASSERT_EQ(symlink(dir.File("a.rec").c_str(), dir.File("soft.rec").c_str()), 0);
    ASSERT_EQ(link(dir.File("a.rec").c_str(), dir.File("hard.rec").c_str()), 0);
    std::string a = ProgramPath(dir.File("a.rec"));
    const std::pair<std::string, bool> cases[] = {
        {a, true},
        {ProgramPath(dir.path()) + "\\sub\\..\\a.rec", true},  // not resolved by name
        {ProgramPath(dir.File("soft.rec")), true},
        {ProgramPath(dir.File("hard.rec")), true},
        {ProgramPath(dir.File("copy.rec")), false},
        {ProgramPath(dir.File("missing.rec")), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsSameFile(a.c_str(), c.first.c_str()), c.second) << c.first;
}

}  // namespace
