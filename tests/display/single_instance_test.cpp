// One instance per key: the second start knocks on the first and learns it must end.
#include "platform/instance/single_instance.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <thread>

#include "support/fixtures.h"

namespace {

bool WaitFor(const std::atomic<int>& value, int wanted) {
    for (int i = 0; i < 400 && value.load() < wanted; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return value.load() >= wanted;
}

TEST(SingleInstance, TheSecondStartKnocksOnTheFirstAndIsRefused) {
    test::TempDir dir;
    std::atomic<int> knocks{0};
    SingleInstance first;
    ASSERT_EQ(first.Acquire(
                  "Quillet", [&] { ++knocks; }, dir.path().c_str()),
              SingleInstance::kFirst);

    SingleInstance second;
    EXPECT_EQ(second.Acquire(
                  "Quillet", [] {}, dir.path().c_str()),
              SingleInstance::kOtherRunning);
    EXPECT_TRUE(WaitFor(knocks, 1));

    // Another key is another instance.
    SingleInstance other;
    EXPECT_EQ(other.Acquire(
                  "Other", [] {}, dir.path().c_str()),
              SingleInstance::kFirst);

    // Once the first gives up, the next start is the instance.
    first.Release();
    EXPECT_EQ(second.Acquire(
                  "Quillet", [] {}, dir.path().c_str()),
              SingleInstance::kFirst);
}

TEST(SingleInstance, GarbageOnTheSocketIsNoKnock) {
    test::TempDir dir;
    std::atomic<int> knocks{0};
    SingleInstance first;
    ASSERT_EQ(first.Acquire(
                  "Quillet", [&] { ++knocks; }, dir.path().c_str()),
              SingleInstance::kFirst);
    std::string path = dir.path() + "/quillet-Quillet.sock";
    for (const char* junk : {"", "fron", "front and more", "\xff\xfe\x00garbage"}) {
        int fd = socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, path.c_str(), sizeof(address.sun_path) - 1);
        ASSERT_EQ(connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
        ASSERT_GE(send(fd, junk, std::strlen(junk), MSG_NOSIGNAL), 0);
        close(fd);
    }
    SingleInstance second;
    EXPECT_EQ(second.Acquire(
                  "Quillet", [] {}, dir.path().c_str()),
              SingleInstance::kOtherRunning);
    EXPECT_TRUE(WaitFor(knocks, 1));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(knocks.load(), 1);
}

TEST(SingleInstance, AnUnusableFolderFails) {
    SingleInstance instance;
    EXPECT_EQ(instance.Acquire(
                  "Quillet", [] {}, "/nonexistent/folder"),
              SingleInstance::kFailed);
    // A folder whose socket path does not fit an address.
    test::TempDir dir;
    std::string deep = dir.path() + "/" + std::string(120, 'x');
    ASSERT_EQ(mkdir(deep.c_str(), 0700), 0);
    EXPECT_EQ(instance.Acquire(
                  "Quillet", [] {}, deep.c_str()),
              SingleInstance::kFailed);
}

}  // namespace
