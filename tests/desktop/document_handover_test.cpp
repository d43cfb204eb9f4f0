// Two real processes: a second start of the program on a document hands the document to the
// running one, which plays it, and ends by itself.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "app/recording_files.h"
#include "platform/instance/single_instance.h"
#include "support/fixtures.h"
#include "tests/desktop/audio_compare.h"
#include "tests/desktop/program_process.h"

namespace {

using desktop_test::StartProcess;
using desktop_test::WaitProcess;

bool WaitForFile(const std::string& path, int timeoutMs) {
    struct stat info;
    for (int waited = 0; waited < timeoutMs; waited += 20) {
        if (stat(path.c_str(), &info) == 0) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

// Speech as an 8 kHz PCM recording (whole groups), with its samples.
std::vector<int16_t> WriteSpeechRecording(const std::string& path) {
    std::vector<int16_t> speech = test::LoadWavFixture("speech_8k.wav");
    speech.resize(speech.size() / 1600 * 1600);
    std::vector<uint8_t> bytes(24, 0);
    bytes[0] = 6;  // 16-bit PCM at 8 kHz: the file holds the samples themselves
    for (int16_t s : speech) {
        bytes.push_back(uint8_t(uint16_t(s) & 0xFF));
        bytes.push_back(uint8_t(uint16_t(s) >> 8));
    }
    test::WriteFileBytes(path, bytes);
    return speech;
}

class DocumentHandOver : public ::testing::Test {
  protected:
    std::vector<std::string> Environment() const {
        return {"QUILLET_HOME=" + home_.path(), "XDG_RUNTIME_DIR=" + runtime_.path(),
                "QUILLET_AUDIO=virtual", "QUILLET_VIRTUAL_SPEED=20",
                "QUILLET_VIRTUAL_OUTPUT=" + played_};
    }
    std::string Socket() const { return runtime_.path() + "/quillet-Quillet.sock"; }

    test::TempDir home_, runtime_, documents_, elsewhere_;
    std::string played_ = elsewhere_.File("played.wav");
};

TEST_F(DocumentHandOver, TheRunningProgramPlaysTheDocumentOfASecondStartNamedRelatively) {
    std::vector<int16_t> speech = WriteSpeechRecording(documents_.File("take one.rec"));
    pid_t first = StartProcess(QUILLET_PROGRAM, {"--headless"}, Environment(), elsewhere_.path());
    ASSERT_GT(first, 0);
    ASSERT_TRUE(WaitForFile(Socket(), 10000)) << "the first start never listened";

    // The second start runs in the document's folder and names it relatively: the first one,
    // elsewhere, must still find it.
    pid_t second = StartProcess(QUILLET_PROGRAM, {"--headless", "take one.rec"}, Environment(),
                                documents_.path());
    ASSERT_GT(second, 0);
    EXPECT_EQ(WaitProcess(second, 10000), 0);

    // Played at 20 times real time: 14 s of speech take well under 2 s.
    size_t wanted = 44 + speech.size() * 2;
    std::vector<uint8_t> bytes;
    for (int i = 0; i < 500 && bytes.size() < wanted; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        bytes = test::ReadFileBytes(played_);
    }
    kill(first, SIGTERM);
    EXPECT_EQ(WaitProcess(first, 10000), 0) << "the first start did not end cleanly";

    desktop_test::Audio out;
    std::string error;
    ASSERT_TRUE(desktop_test::LoadAudio(played_, &out, &error)) << error;
    EXPECT_EQ(out.rate, 8000u);
    desktop_test::Match match = desktop_test::BestMatch(speech, out.samples, 8000);
    EXPECT_EQ(match.overlap, speech.size()) << "not the whole recording was played";
    EXPECT_GE(match.snrDb, 90.0) << "PCM plays back exactly";
}

TEST_F(DocumentHandOver, ASecondStartWhoseDocumentIsNotTakenSaysSoAndFails) {
    // Stands in for a running program that takes no more documents: its inbox is full.
    SingleInstance running;
    ASSERT_EQ(running.Acquire(
                  "Quillet", [] {}, runtime_.path().c_str()),
              SingleInstance::kFirst);
    for (size_t i = 0; i < SingleInstance::kMaxPendingDocuments; ++i) {
        SingleInstance later;
        ASSERT_EQ(later.Acquire(
                      "Quillet", [] {}, runtime_.path().c_str(), "/x.rec"),
                  SingleInstance::kHandedOver);
    }
    WriteSpeechRecording(documents_.File("take.rec"));
    std::string log = elsewhere_.File("stderr");
    pid_t second = StartProcess(
        "/bin/sh", {"-c", std::string("exec \"$0\" --headless take.rec 2>") + log, QUILLET_PROGRAM},
        Environment(), documents_.path());
    EXPECT_EQ(WaitProcess(second, 10000), 1);
    std::vector<uint8_t> text = test::ReadFileBytes(log);
    EXPECT_NE(std::string(text.begin(), text.end()).find("did not take take.rec"),
              std::string::npos);

    // A start without a document only knocks: it ends quietly, as before.
    pid_t plain = StartProcess(QUILLET_PROGRAM, {"--headless"}, Environment(), documents_.path());
    EXPECT_EQ(WaitProcess(plain, 10000), 0);
}

}  // namespace
