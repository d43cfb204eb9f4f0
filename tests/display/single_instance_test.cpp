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

// Polls up to 400 times at 5 ms, about two seconds, because knocks are counted asynchronously
// through the callback.
bool WaitFor(const std::atomic<int>& value, int wanted) {
    for (int i = 0; i < 400 && value.load() < wanted; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return value.load() >= wanted;
}

// The second start with the same key gets kOtherRunning and makes the first's callback run. A
// different key is independent. After the first releases, the same second object can acquire again
// and becomes kFirst.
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
    // Builds the socket path by hand from the folder and the key, and writes to it directly.
    std::string path = dir.path() + "/quillet-Quillet.sock";
    // Each string is close to a valid message but not one; strlen stops at the embedded zero byte,
    // so the last sends only two bytes. None may count as a knock.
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
    // The extra wait catches any late knock from the junk, so exactly one knock must remain.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(knocks.load(), 1);
}

// A missing folder fails, and so does one whose socket path is longer than sun_path can hold; the
// same object is reused after a failure.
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

// A running instance in a private folder that counts its knocks, and later starts against it.
class HandOver : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(first.Acquire(
                      "Quillet", [this] { ++knocks; }, dir.path().c_str()),
                  SingleInstance::kFirst);
    }
    // A short-lived start whose own callback does nothing, carrying a document path to hand over.
    SingleInstance::Result LaterStart(const std::string& document) {
        SingleInstance later;
        return later.Acquire(
            "Quillet", [] {}, dir.path().c_str(), document.c_str());
    }

    test::TempDir dir;
    std::atomic<int> knocks{0};
    SingleInstance first;
};

// Paths with spaces and paths exactly kMaxDocumentPath long are accepted. Each hand-over knocks
// once. TakeDocument returns them in arrival order, each once, then false.
TEST_F(HandOver, ADocumentIsKeptInOrderAndTakenOnce) {
    std::string spaced = "/home/ann/My Recordings/take 1.rec";
    std::string longest(SingleInstance::kMaxDocumentPath, 'a');
    longest[0] = '/';
    for (const std::string& document : {spaced, std::string("/b.rec"), longest})
        EXPECT_EQ(LaterStart(document), SingleInstance::kHandedOver);
    EXPECT_TRUE(WaitFor(knocks, 3));
    std::string taken;
    for (const std::string& expected : {spaced, std::string("/b.rec"), longest}) {
        ASSERT_TRUE(first.TakeDocument(&taken));
        EXPECT_EQ(taken, expected);
    }
    EXPECT_FALSE(first.TakeDocument(&taken));
}

// Relative paths, embedded newlines and a path one past the limit are refused with kOtherRunning
// and no knock. After kMaxPendingDocuments untaken hand-overs, the next is refused, and Release
// discards what was pending.
TEST_F(HandOver, AnUnusableDocumentIsRefusedAndTheLaterStartToldSo) {
    std::string tooLong(SingleInstance::kMaxDocumentPath + 1, 'a');
    tooLong[0] = '/';
    for (const std::string& document :
         {std::string("relative/take.rec"), std::string("/two\nlines.rec"), tooLong})
        EXPECT_EQ(LaterStart(document), SingleInstance::kOtherRunning) << document.substr(0, 40);
    std::string taken;
    EXPECT_FALSE(first.TakeDocument(&taken));
    EXPECT_EQ(knocks.load(), 0);

    // Documents nobody takes pile up only to a limit; the rest are refused, not lost silently.
    for (size_t i = 0; i < SingleInstance::kMaxPendingDocuments; ++i)
        EXPECT_EQ(LaterStart("/a.rec"), SingleInstance::kHandedOver);
    EXPECT_EQ(LaterStart("/a.rec"), SingleInstance::kOtherRunning);
    // Giving the instance up drops what was not taken.
    first.Release();
    EXPECT_FALSE(first.TakeDocument(&taken));
}

// Sends a partial message and holds the connection open for 700 ms before closing. The instance
// must store nothing and still accept the next hand-over.
TEST_F(HandOver, ADocumentThatNeverEndsIsNoDocument) {
    std::string path = dir.path() + "/quillet-Quillet.sock";
    int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof(address.sun_path) - 1);
    ASSERT_EQ(connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    // A path sent without closing: the instance stops waiting, stores nothing, and still
    // answers the next start.
    const char partial[] = "open\n/a.rec";
    ASSERT_GE(send(fd, partial, sizeof(partial) - 1, MSG_NOSIGNAL), 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(700));
    close(fd);
    std::string taken;
    EXPECT_FALSE(first.TakeDocument(&taken));
    EXPECT_EQ(LaterStart("/b.rec"), SingleInstance::kHandedOver);
    ASSERT_TRUE(first.TakeDocument(&taken));
    EXPECT_EQ(taken, "/b.rec");
}

}  // namespace
