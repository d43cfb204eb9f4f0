// Free space is what the user can still write on the volume.
#include "app/desktop/disk_space.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <vector>

#include "recording_files.h"

namespace {

using test::ProgramPath;

// A small tmpfs on a folder while it lives, when the process may mount one.
class SmallTmpfs {
  public:
    SmallTmpfs(const std::string& folder, const char* size) : folder_(folder) {
        std::string options = std::string("size=") + size;
        mounted_ = geteuid() == 0 && mount("tmpfs", folder.c_str(), "tmpfs", MS_NOSUID | MS_NODEV,
                                           options.c_str()) == 0;
    }
    ~SmallTmpfs() {
        if (mounted_) umount2(folder_.c_str(), MNT_DETACH);
    }
    bool mounted() const { return mounted_; }

  private:
    std::string folder_;
    bool mounted_ = false;
};

// Bytes written into a new file until the volume refuses more.
uint64_t FillUp(const std::string& host) {
    int fd = open(host.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    EXPECT_GE(fd, 0);
    if (fd < 0) return 0;
    std::vector<char> block(65536, 'x');
    uint64_t total = 0;
    for (;;) {
        ssize_t n = write(fd, block.data(), block.size());
        if (n <= 0) break;
        total += uint64_t(n);
    }
    close(fd);
    return total;
}

TEST(DiskFreeSpace, IsWhatTheUserCanWriteOnTheVolume) {
    test::TempDir dir;
    SmallTmpfs tmpfs(dir.path(), "4m");
    std::string path = ProgramPath(dir.path());
    uint32_t totalKB = 0, freeKB = 0;
    ASSERT_TRUE(DiskFreeSpace(path.c_str(), &totalKB, &freeKB));

    struct statvfs info;
    ASSERT_EQ(statvfs(dir.path().c_str(), &info), 0);
    EXPECT_EQ(freeKB, uint64_t(info.f_bavail) * info.f_frsize / 1024);
    EXPECT_EQ(totalKB, uint64_t(info.f_blocks) * info.f_frsize / 1024);
    if (!tmpfs.mounted()) return;  // filling a shared volume is no test's business

    EXPECT_EQ(totalKB, 4096u);
    uint64_t written = FillUp(dir.File("fill"));
    // Everything reported free could be written, and no more than a page beyond it.
    EXPECT_LE(written / 1024, freeKB);
    EXPECT_GE(written / 1024 + 4, freeKB);
    uint32_t totalAfter = 0, freeAfter = 1;
    ASSERT_TRUE(DiskFreeSpace(path.c_str(), &totalAfter, &freeAfter));
    EXPECT_EQ(freeAfter, 0u);
    EXPECT_EQ(totalAfter, totalKB);
}

TEST(DiskFreeSpace, FailsOnAPathThatDoesNotExistAndLeavesTheNumbers) {
    test::TempDir dir;
    uint32_t totalKB = 7, freeKB = 8;
    EXPECT_FALSE(DiskFreeSpace(ProgramPath(dir.File("missing/folder")).c_str(), &totalKB, &freeKB));
    EXPECT_EQ(totalKB, 7u);
    EXPECT_EQ(freeKB, 8u);
}

}  // namespace
