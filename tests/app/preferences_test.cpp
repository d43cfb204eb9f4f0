// The preferences file: its byte layout, loading short, cut and garbage files, and a save that
// never leaves a partly written file behind.
#include "app/engine/preferences.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <cstring>
#include <filesystem>

#include "app/engine/little_endian.h"
#include "recording_files.h"

namespace {

using test::ProgramPath;

// Every setting away from its default, with values that show byte order and sign.
Preferences Changed() {
    Preferences prefs;
    prefs.quality = 9;
    prefs.limitOn = 1;
    prefs.limitMinutes = 0x01020304;
    // Flags hold 1 in use; distinct values here show each one's own offset.
    prefs.append = 2;
    prefs.loopMode = 3;
    prefs.timeStretch = 4;
    prefs.pitch = -12;
    prefs.tempo = -50;
    prefs.voiceOn = 5;
    prefs.voiceDelay = 7;
    prefs.voiceLevel = 33;
    strcpy(prefs.folder, "\\home\\ann\\Music\\Quillet");
    // Bytes after the terminating zero are part of the stored field too.
    prefs.folder[200] = 'z';
    return prefs;
}

void ExpectSame(const Preferences& a, const Preferences& b) {
    EXPECT_EQ(a.quality, b.quality);
    EXPECT_EQ(a.limitOn, b.limitOn);
    EXPECT_EQ(a.limitMinutes, b.limitMinutes);
    EXPECT_EQ(a.append, b.append);
    EXPECT_EQ(a.loopMode, b.loopMode);
    EXPECT_EQ(a.timeStretch, b.timeStretch);
    EXPECT_EQ(a.pitch, b.pitch);
    EXPECT_EQ(a.tempo, b.tempo);
    EXPECT_EQ(a.voiceOn, b.voiceOn);
    EXPECT_EQ(a.voiceDelay, b.voiceDelay);
    EXPECT_EQ(a.voiceLevel, b.voiceLevel);
    EXPECT_EQ(memcmp(a.folder, b.folder, sizeof a.folder), 0);
}

std::vector<uint8_t> Packed(const Preferences& prefs) {
    std::vector<uint8_t> bytes(kPreferencesFileSize);
    PackPreferences(prefs, bytes.data());
    return bytes;
}

TEST(PreferencesFile, IsWrittenInTheFixedLayoutByteForByte) {
    test::TempDir dir;
    std::string path = ProgramPath(dir.File("QLPREFS.DAT"));
    ASSERT_TRUE(SavePreferences(path.c_str(), Changed()));
    std::vector<uint8_t> bytes = test::ReadFileBytes(dir.File("QLPREFS.DAT"));
    ASSERT_EQ(bytes.size(), 289u);
    struct Field {
        size_t offset, size;
        uint32_t value;
    };
    const Field fields[] = {
        {0, 4, 9},
        {4, 1, 1},
        {5, 4, 0x01020304},
        {9, 1, 2},
        {10, 1, 3},
        {11, 1, 4},
        {12, 4, uint32_t(-12)},
        {16, 4, uint32_t(-50)},
        {20, 1, 5},
        {21, 4, 7},
        {25, 4, 33},
    };
    for (const Field& f : fields) {
        uint32_t stored = f.size == 4 ? GetLe32(&bytes[f.offset]) : bytes[f.offset];
        EXPECT_EQ(stored, f.value) << "offset " << f.offset;
    }
    Preferences expected = Changed();
    EXPECT_EQ(memcmp(&bytes[29], expected.folder, 260), 0);

    Preferences loaded;
    ASSERT_TRUE(LoadPreferences(path.c_str(), &loaded));
    ExpectSame(loaded, expected);
}

TEST(PreferencesFile, MissingFileChangesNothing) {
    test::TempDir dir;
    Preferences prefs = Changed();
    EXPECT_FALSE(LoadPreferences(ProgramPath(dir.File("QLPREFS.DAT")).c_str(), &prefs));
    ExpectSame(prefs, Changed());
}

// Loads the first `size` bytes of a full file over the defaults.
Preferences LoadCut(const std::vector<uint8_t>& full, size_t size) {
    test::TempDir dir;
    test::WriteFileBytes(dir.File("p"), std::vector<uint8_t>(full.begin(), full.begin() + size));
    Preferences prefs;
    strcpy(prefs.folder, "\\program");
    EXPECT_TRUE(LoadPreferences(ProgramPath(dir.File("p")).c_str(), &prefs));
    return prefs;
}

TEST(PreferencesFile, ShortFileTakesTheWholeFieldsAndKeepsTheCutOnes) {
    std::vector<uint8_t> full = Packed(Changed());
    Preferences defaults;
    // 29 bytes: every setting but the folder.
    Preferences p29 = LoadCut(full, 29);
    EXPECT_EQ(p29.voiceLevel, 33);
    EXPECT_STREQ(p29.folder, "\\program");
    // Ends inside limit minutes: quality and the limit flag only.
    Preferences p7 = LoadCut(full, 7);
    EXPECT_EQ(p7.quality, 9);
    EXPECT_EQ(p7.limitOn, 1);
    EXPECT_EQ(p7.limitMinutes, defaults.limitMinutes);
    EXPECT_EQ(p7.append, defaults.append);
    // Ends inside the tempo: pitch is taken, the tempo keeps +50.
    Preferences p18 = LoadCut(full, 18);
    EXPECT_EQ(p18.pitch, -12);
    EXPECT_EQ(p18.tempo, 50);
    EXPECT_EQ(p18.voiceOn, 0);
    // Ends inside the folder, even after its terminating zero: the folder stays.
    Preferences p288 = LoadCut(full, 288);
    EXPECT_EQ(p288.voiceLevel, 33);
    EXPECT_STREQ(p288.folder, "\\program");
    // An empty file changes nothing.
    Preferences untouched;
    strcpy(untouched.folder, "\\program");
    ExpectSame(LoadCut(full, 0), untouched);
}

TEST(PreferencesFile, FolderWithoutATerminatingZeroIsNotTakenAndNeverRunsPastItsField) {
    std::vector<uint8_t> full = Packed(Changed());
    memset(&full[29], 'a', 260);
    Preferences prefs = LoadCut(full, full.size());
    EXPECT_EQ(prefs.quality, 9);
    EXPECT_STREQ(prefs.folder, "\\program");

    // A folder in memory without a zero is ended at its last byte by any load.
    Preferences unterminated;
    memset(unterminated.folder, 'b', sizeof unterminated.folder);
    UnpackPreferences(full.data(), 10, &unterminated);
    EXPECT_EQ(strnlen(unterminated.folder, sizeof unterminated.folder), 259u);
}

TEST(PreferencesFile, GarbageIsTakenAsStoredAndExtraBytesAreIgnored) {
    std::vector<uint8_t> bytes(400);
    uint32_t seed = 12345;
    for (uint8_t& b : bytes) {
        seed = seed * 1103515245 + 12345;
        b = uint8_t(seed >> 16);
    }
    bytes[29 + 100] = 0;  // the folder field ends inside itself
    Preferences prefs = LoadCut(bytes, bytes.size());
    // No field is range-checked: the bytes come back exactly.
    std::vector<uint8_t> first(bytes.begin(), bytes.begin() + 289);
    EXPECT_EQ(Packed(prefs), first);
}

// Lets the test process write at most `bytes` into any file while it lives; a longer write
// fails with EFBIG instead of ending the process.
class FileSizeLimit {
  public:
    explicit FileSizeLimit(rlim_t bytes) {
        oldHandler_ = signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &old_);
        rlimit limit = old_;
        limit.rlim_cur = bytes;
        EXPECT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &old_);
        signal(SIGXFSZ, oldHandler_);
    }

  private:
    rlimit old_;
    sighandler_t oldHandler_;
};

std::vector<std::string> FolderEntries(const std::string& host) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(host))
        names.push_back(entry.path().filename().string());
    return names;
}

TEST(PreferencesFile, SaveThatCannotWriteEverythingLeavesTheOldFileWhole) {
    test::TempDir dir;
    std::string path = ProgramPath(dir.File("QLPREFS.DAT"));
    ASSERT_TRUE(SavePreferences(path.c_str(), Preferences()));
    std::vector<uint8_t> before = test::ReadFileBytes(dir.File("QLPREFS.DAT"));
    bool saved;
    {
        FileSizeLimit limit(100);
        saved = SavePreferences(path.c_str(), Changed());
    }
    EXPECT_FALSE(saved);
    EXPECT_EQ(test::ReadFileBytes(dir.File("QLPREFS.DAT")), before);
    // The partly written temporary file is gone too.
    EXPECT_EQ(FolderEntries(dir.path()), std::vector<std::string>{"QLPREFS.DAT"});
}

TEST(PreferencesFile, SaveIntoAMissingFolderFailsQuietlyAndCreatesNothing) {
    test::TempDir dir;
    std::string path = ProgramPath(dir.File("gone/QLPREFS.DAT"));
    EXPECT_FALSE(SavePreferences(path.c_str(), Changed()));
    EXPECT_TRUE(FolderEntries(dir.path()).empty());
}

}  // namespace
