// The recordings library through the program: new names, delete, rename (onto another file, its
// own name, bad names), the current recording following a rename or cleared by a delete,
// properties, and the file list re-read.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "app/library/add_extension.h"
#include "app/library/file_list_refresh.h"
#include "program_fixture.h"
#include "recording_files.h"

namespace {

using test::ProgramTest;

TEST(AddExtension, ReplacesItsOwnExtensionInAnyCaseAndAppendsOtherwise) {
    const struct {
        const char* name;
        const char* result;
    } cases[] = {{"take", "take.rec"},         {"take.REC", "take.rec"},
                 {"Take.Rec", "Take.rec"},     {"take.txt", "take.txt.rec"},
                 {"take.wav", "take.wav.rec"}, {".rec", ".rec"},
                 {"a.rec.rec", "a.rec.rec"}};
    // The own extension is matched in any case and rewritten in lower case, while the stem keeps
    // its case. Any other extension gets ".rec" appended. A bare ".rec" is kept, and only the last
    // extension of "a.rec.rec" is looked at.
    for (const auto& c : cases) {
        std::string name = c.name;
        AddExtension(&name, ".rec");
        EXPECT_EQ(name, c.result) << c.name;
    }
}

class LibraryTest : public ProgramTest {
  protected:
    void SetUp() override {
        ProgramTest::SetUp();
        Start();
    }
    // The program form of a file in the home folder, which is what engine.path holds.
    std::string Path(const char* name) { return ProgramPathOf(home_.File(name)); }
    void Select(const char* name) {
        // The list is re-read first so that files the test has just written are shown. A row must
        // match column 0 exactly, and a name that is not found fails the test without stopping it.
        RefreshFileList(&game->screens.fileList);
        UIListBox* rows = &game->screens.fileList.list;
        for (int32_t i = 0; i < rows->Count(); ++i) {
            std::string text;
            ListBoxItemText(rows, i, 0, &text);
            if (text == name) {
                ListBoxSelect(rows, i);
                return;
            }
        }
        ADD_FAILURE() << name << " is not listed";
    }
    // Renames the selected file through the rename screen, typing `typed` over the old name;
    // a message that follows is closed.
    void Rename(const char* typed, bool message) {
        // Every character and the Ok command are posted before RenameRecording runs, so the rename
        // screen it opens finds them already queued.
        for (const char* c = typed; *c; ++c) PostMessage(game->window, kMsgChar, uint8_t(*c), 0);
        PostMessage(game->window, kMsgCommand, 1, 0);  // Ok
        if (message) Answer(true);
        char name[260];
        ASSERT_TRUE(FileListSelectedPath(&game->screens.fileList, name, sizeof name, 1));
        game->RenameRecording(name);
    }
};

TEST_F(LibraryTest, NewRecordingsTakeTheFirstFreeNumber) {
    // Numbers 01 and 03 are taken and 02 is unreadable, so the first free number is 04 and not the
    // gap.
    test::WriteRawRecording(home_.File("recording01.rec"), 0, 0);
    test::WriteRawRecording(home_.File("recording03.rec"), 0, 0);
    // An unreadable file still takes its name.
    test::WriteRawRecording(home_.File("recording02.rec"), 0, 0);
    chmod(home_.File("recording02.rec").c_str(), 0);
    Answer(true);
    EXPECT_EQ(game->NewRecording(), 1);
    EXPECT_STREQ(game->engine.path.c_str(), Path("recording04.rec").c_str());
    std::vector<uint8_t> made = test::ReadFileBytes(home_.File("recording04.rec"));
    // A new recording is only the 24-byte header.
    ASSERT_EQ(made.size(), 24u);
    EXPECT_EQ(made[0], 2);  // the current quality
    // Declined: nothing is made.
    Answer(false);
    // Declining still returns 1, but no recording05 is made.
    EXPECT_EQ(game->NewRecording(), 1);
    EXPECT_TRUE(test::ReadFileBytes(home_.File("recording05.rec")).empty());
}

TEST_F(LibraryTest, AllNineHundredNinetyNineNamesTakenMakesNothing) {
    // "%02d" gives recording01 through recording999, so every number is taken.
    for (int n = 1; n <= 999; ++n) {
        char name[32];
        std::snprintf(name, sizeof name, "recording%02d.rec", n);
        test::WriteFileBytes(home_.File(name), {});
    }
    EXPECT_EQ(game->NewRecording(), 0);
    EXPECT_TRUE(test::ReadFileBytes(home_.File("recording1000.rec")).empty());
}

TEST_F(LibraryTest, RenamingOntoAnotherFileChangesNeither) {
    // The sizes, 33 and 66 bytes of data after the header, show that neither file was touched.
    test::WriteRawRecording(home_.File("a.rec"), 0, 33, 1);
    test::WriteRawRecording(home_.File("b.rec"), 0, 66, 2);
    Select("a.rec");
    Rename("b", true);
    EXPECT_EQ(game->lastMessage, "Rename Error: Unable to rename file!");
    EXPECT_EQ(test::ReadFileBytes(home_.File("a.rec")).size(), 24u + 33);
    EXPECT_EQ(test::ReadFileBytes(home_.File("b.rec")).size(), 24u + 66);
}

TEST_F(LibraryTest, RenameTable) {
    const struct {
        const char* typed;
        const char* result;  // none: refused, the file keeps its name
    } cases[] = {
        {"take", "take.rec"},
        {"Take.REC", "Take.rec"},
        {"take.wav", "take.wav.rec"},
        {"orig", "orig.rec"},
        // Folder separators cannot be typed: the name stays in the folder.
        {"a/b", "ab.rec"},
        {"..\\up", "..up.rec"},
        {"   ", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // Each case rewrites and reopens orig.rec, so that a successful rename must also move the
        // current recording's path.
        test::WriteRawRecording(home_.File("orig.rec"), 0, 33);
        game->OpenRecording(Path("orig.rec").c_str());
        Select("orig.rec");
        game->lastMessage.clear();
        // A message is expected only when the name is refused.
        Rename(c.typed, !c.result);
        EXPECT_EQ(game->lastMessage, c.result ? "" : "Rename Error: Unable to rename file!");
        const char* now = c.result ? c.result : "orig.rec";
        EXPECT_EQ(test::ReadFileBytes(home_.File(now)).size(), 24u + 33);
        // The current recording follows its file.
        EXPECT_STREQ(game->engine.path.c_str(), Path(now).c_str());
        // The renamed file is removed and leftover messages are drained, so that the next case
        // starts from orig.rec alone.
        if (c.result) std::remove(home_.File(c.result).c_str());
        DrainQueue();
    }
}

TEST_F(LibraryTest, DeletingTheCurrentRecordingClearsIt) {
    // Once deleted, the current recording must be cleared everywhere: its path, its length, the
    // slider's range and the open stream.
    test::WriteRawRecording(home_.File("gone.rec"), 0, 33 * 250);  // 5 s
    game->OpenRecording(Path("gone.rec").c_str());
    ASSERT_EQ(game->screens.positionSlider.maximum, 5);
    Select("gone.rec");
    int32_t rows = game->screens.fileList.list.Count();
    Answer(true);
    game->DeleteRecording();
    EXPECT_TRUE(test::ReadFileBytes(home_.File("gone.rec")).empty());
    EXPECT_EQ(game->screens.fileList.list.Count(), rows - 1);
    EXPECT_STREQ(game->engine.path.c_str(), "");
    EXPECT_EQ(game->engine.lengthSeconds, 0u);
    EXPECT_EQ(game->screens.positionSlider.maximum, 0);
    EXPECT_FALSE(game->engine.stream.IsOpen());
}

TEST_F(LibraryTest, DeclinedDeleteKeepsTheFile) {
    test::WriteRawRecording(home_.File("kept.rec"), 0, 33);
    Select("kept.rec");
    // Declines the deletion.
    Answer(false);
    game->DeleteRecording();
    EXPECT_EQ(test::ReadFileBytes(home_.File("kept.rec")).size(), 24u + 33);
}

TEST_F(LibraryTest, PropertiesWarnAboutAReadOnlyRecording) {
    std::vector<uint8_t> bytes(24, 0);
    bytes[0] = 1;
    // Little-endian header bytes 2 and 3 hold 3725 s, which is 1 h 2 min 5 s and so is shown as
    // 01:02:05.
    bytes[2] = 3725 & 0xFF;  // stored length 3725 s
    bytes[3] = 3725 >> 8;
    test::WriteFileBytes(home_.File("old.rec"), bytes);
    chmod(home_.File("old.rec").c_str(), 0444);
    Answer(true);
    game->ShowProperties(Path("old.rec").c_str());
    std::string text = game->lastMessage;
    EXPECT_NE(text.find("File Name: #FFFFFFold.rec"), std::string::npos) << text;
    EXPECT_NE(text.find("Codec: #FFFFFF8Khz ADPCM"), std::string::npos);
    EXPECT_NE(text.find("File Length: #FFFFFF01:02:05"), std::string::npos);
    EXPECT_NE(text.find("This file is READONLY!"), std::string::npos);
}

}  // namespace

namespace {

TEST_F(LibraryTest, ExportWritesBesideTheRecordingAndCancelLeavesNothing) {
    test::WriteRawRecording(home_.File("talk.rec"), 1, 83 * 50);  // 1 s of 8 kHz ADPCM
    Select("talk.rec");
    PostMessage(game->window, kMsgCommand, kIdExport, 0);
    // Cancel on the export screen must write nothing. The later Ok writes the recording's name
    // plus ".wav" beside it.
    PostMessage(game->window, kMsgCommand, 2, 0);  // the export screen's Cancel
    Pump();
    EXPECT_TRUE(test::ReadFileBytes(home_.File("talk.rec.wav")).empty());
    PostMessage(game->window, kMsgCommand, kIdExport, 0);
    PostMessage(game->window, kMsgCommand, 1, 0);  // Ok
    Answer(true);
    Pump();
    EXPECT_EQ(game->lastMessage, "Export File: File Exported Successfully");
    EXPECT_EQ(test::ReadFileBytes(home_.File("talk.rec.wav")).size(), 48u + 2 * 9600);
}

}  // namespace
