// UIFileList on a temporary folder tree: what a folder lists and in which order, the size and
// date texts, navigation by double tap, "<<" and the path selector, and the notifications
// posted to the application window.
#include "framework/list/file_list.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

#include "list_fixture.h"
#include "platform/files/date_order.h"
#include "platform/files/find_file.h"
#include "platform/host_path.h"
#include "support/env_scope.h"
#include "support/fixtures.h"

namespace {

// A zone in which the calendar date of `seconds` has a day other than its month, so the two
// date orders write it differently whatever day a file was made. Twelve hours behind UTC and
// fourteen ahead are 26 hours apart, so their dates differ, and of two dates a day or two apart
// at most one has day == month. *date receives the date there.
const char* ZoneTellingDayFromMonth(int64_t seconds, struct tm* date) {
    static const struct {
        const char* zone;  // POSIX signs: "UTC+12" is twelve hours behind
        int64_t offset;
    } zones[] = {{"UTC+12", -12 * 3600}, {"UTC-14", 14 * 3600}};
    for (const auto& z : zones) {
        // Adding the zone's offset and reading the result with gmtime_r gives the calendar date in
        // that zone without touching TZ or the C library's zone state.
        time_t shifted = static_cast<time_t>(seconds + z.offset);
        // The first zone whose day differs from its month wins; if gmtime_r fails, that zone is
        // skipped and the next one is tried.
        if (gmtime_r(&shifted, date) && date->tm_mday != date->tm_mon + 1) return z.zone;
    }
    // Reached only when neither zone gives day != month, which the reasoning above rules out; the
    // caller asserts against it.
    return nullptr;
}

// Makes a file of exactly `size` bytes, creating or truncating it; ftruncate sets the length
// without writing any data.
void MakeFile(const std::string& host, uint64_t size) {
    int fd = open(host.c_str(), O_CREAT | O_WRONLY | O_TRUNC, 0644);
    // An ASSERT in this void helper returns only from the helper, so the calling test goes on with
    // the file missing.
    ASSERT_GE(fd, 0) << host;
    ASSERT_EQ(ftruncate(fd, static_cast<off_t>(size)), 0);
    close(fd);
}

// Builds a temporary tree for each test: two visible folders and a hidden one, recordings of three
// sizes, a non-recording, a hidden recording and one recording in a subfolder. It then sets up a
// file list on it with folders, files, icons and the path selector.
class FileListTest : public ListFixture {
  protected:
    void SetUp() override {
        ListFixture::SetUp();
        // The dot-named entries created here are never listed, as the first listing test shows.
        ASSERT_EQ(mkdir(tree.File("Zeta").c_str(), 0755), 0);
        ASSERT_EQ(mkdir(tree.File("alpha").c_str(), 0755), 0);
        ASSERT_EQ(mkdir(tree.File(".hidden").c_str(), 0755), 0);
        MakeFile(tree.File("b.rec"), 2500);
        MakeFile(tree.File("A.rec"), 3500000);
        MakeFile(tree.File("c.rec"), 500);
        MakeFile(tree.File("notes.txt"), 10);
        MakeFile(tree.File(".secret.rec"), 10);
        MakeFile(tree.File("alpha/inner.rec"), 2048);
        ASSERT_TRUE(platform::ProgramPathFromHost(tree.path().c_str(), &folder));

        ::Setup(&files, 201, nullptr, 0);
        // OBJ_NOTIFY_APP is what makes the selection, activation and hold notifications reach the
        // application window.
        files.flags = OBJ_VISIBLE | OBJ_NOTIFY_APP;
        FileListSetFont(&files, &font);
        arrows = Strip(103, 2, 2, 0xC618);
        FileListSetArrows(&files, &arrows);
        FileListSetStyle(&files, FL_DIRS | FL_FILES | FL_ICONS | FL_PATH);
        FileListSetPath(&files, (folder + "\\").c_str());
        // Room for 64 items; the full-list test shows that a smaller allocation caps how many
        // entries a read keeps.
        FileListAlloc(&files, 64);
        FileListSetFilter(&files, "*.rec");
        Move(&files, 5, 10, 230, 0);
        // The second Move sizes the control for eight rows, which the row arithmetic test checks
        // as `visibleRows == 8`.
        Move(&files, 5, 10, 230, FileListHeightForRows(&files, 8));
        FileListInit(&files);
        Insert(&desktop, &files);
    }
    // Raw item texts, with columns joined by '|' as name, size and date; folders carry "[dir]" in
    // place of the size.
    std::vector<std::string> Items() const {
        std::vector<std::string> out;
        for (const ListItem& item : files.list.items) out.push_back(item.text);
        return out;
    }
    // Column 0 of each row, which is the bare name.
    std::vector<std::string> Names() const {
        std::vector<std::string> out;
        for (int i = 0; i < files.list.Count(); ++i) {
            std::string name;
            ListBoxItemText(&files.list, i, 0, &name);
            out.push_back(name);
        }
        return out;
    }
    int ListTop() const { return 10 + files.HeaderHeight(); }
    // One pixel below the list's top plus `row` whole rows, then half a row, so the point lands in
    // the middle of the row.
    int RowY(int row) const {
        return ListTop() + 1 + row * files.list.rowHeight + files.list.rowHeight / 2;
    }
    void DoubleTap(int row) {
        Tap(60, RowY(row));
        // Two taps 100 apart on one row count as a double tap: the same spacing activates a file
        // in the notification test.
        Wait(100);
        Tap(60, RowY(row));
    }
    // Builds the expected date text from the file's creation time as a local date with a two-digit
    // year. Any order other than day-month-year is written month first.
    std::string Date(const char* name, platform::DateOrder order) {
        platform::FindData data;
        EXPECT_TRUE(platform::GetFileData((folder + "\\" + name).c_str(), &data));
        platform::LocalDate d;
        EXPECT_TRUE(platform::LocalDateOf(data.creationTime, &d));
        char text[16];
        if (order == platform::DateOrder::kDayMonthYear)
            snprintf(text, sizeof text, "%02d/%02d/%02d", d.day, d.month, d.year % 100);
        else
            snprintf(text, sizeof text, "%02d/%02d/%02d", d.month, d.day, d.year % 100);
        return text;
    }

    test::TempDir tree;
    std::string folder;
    ImageStrip arrows;
    UIFileList files;
};

TEST(FileSizeText, UsesBytesKilobytesMegabytesAndGigabytes) {
    struct Case {
        uint64_t bytes;
        const char* text;
    } cases[] = {
        {0, "0"},
        {1023, "1023"},
        {1024, "1K"},
        {2500, "2K"},
        {1024 * 1000, "1000K"},
        {1024 * 1001, "1Mb"},
        {3500000, "3Mb"},
        {1024ull * 1000000, "1000Mb"},
        {1024ull * 1000001, "1Gb"},
        {5000000000000ull, "4882Gb"},
    };
    for (const Case& c : cases) EXPECT_EQ(FileSizeText(c.bytes), c.text) << c.bytes;
}

// Folders sort before files and each group sorts ignoring case ("alpha" before "Zeta", "A.rec"
// before "b.rec"); "notes.txt" fails the "*.rec" filter and dot names are left out.
TEST_F(FileListTest, ListsSubfoldersFirstThenRecordingsWithTheirSizes) {
    platform::DateOrderScope order(platform::DateOrder::kMonthDayYear);
    FileListRead(&files);
    EXPECT_EQ(Items(), (std::vector<std::string>{
                           "alpha|[dir]",
                           "Zeta|[dir]",
                           "A.rec|3Mb|" + Date("A.rec", platform::DateOrder::kMonthDayYear),
                           "b.rec|2K|" + Date("b.rec", platform::DateOrder::kMonthDayYear),
                           "c.rec|500|" + Date("c.rec", platform::DateOrder::kMonthDayYear),
                       }));
    // Folders carry FA_DIRECTORY and icon 0; files carry flags 0 and icon 1.
    EXPECT_EQ(ListBoxItemFlags(&files.list, 0), platform::FA_DIRECTORY);
    EXPECT_EQ(ListBoxItemFlags(&files.list, 2), 0);
    EXPECT_EQ(ListBoxItemIcon(&files.list, 0), 0);
    EXPECT_EQ(ListBoxItemIcon(&files.list, 2), 1);
    // A fresh read selects nothing: the selection and the flags are -1, and no path can be taken.
    EXPECT_EQ(ListBoxSelected(&files.list), -1);
    EXPECT_EQ(FileListSelectedFlags(&files), -1);
    char path[260];
    EXPECT_EQ(FileListSelectedPath(&files, path, sizeof path, 0), 0);
}

TEST_F(FileListTest, LeavesOutNamesItCouldNotGiveBackWhole) {
    // "x|y.rec" would read back as "x"; a name past one column's 127 bytes would be cut.
    MakeFile(tree.File("x|y.rec"), 10);
    MakeFile(tree.File("x"), 10);
    ASSERT_EQ(mkdir(tree.File("in|out").c_str(), 0755), 0);
    // 123 'n's plus ".rec" is exactly 127 bytes, so it is kept; one more 'n' reaches 128 and is
    // dropped.
    std::string longest(127 - 4, 'n'), tooLong(128 - 4, 'n');
    MakeFile(tree.File((longest + ".rec").c_str()), 10);
    MakeFile(tree.File((tooLong + ".rec").c_str()), 10);
    // With "*.*", "notes.txt" and "x" are listed too, while "x|y.rec", the "in|out" folder and the
    // 128-byte name are left out.
    FileListSetFilter(&files, "*.*");
    FileListRead(&files);
    EXPECT_EQ(Names(), (std::vector<std::string>{"alpha", "Zeta", "A.rec", "b.rec", "c.rec",
                                                 longest + ".rec", "notes.txt", "x"}));
    // Index 5 is the 127-byte name, after the two folders and A.rec, b.rec and c.rec.
    ListBoxSelect(&files.list, 5);
    char path[300];
    // Mode 1 gives the bare name; mode 0 gives the full path, as the notification test shows.
    ASSERT_EQ(FileListSelectedPath(&files, path, sizeof path, 1), 1);
    EXPECT_EQ(std::string(path), longest + ".rec");
}

TEST_F(FileListTest, WritesDatesInTheLocalesOrder) {
    platform::FindData data;
    ASSERT_TRUE(platform::GetFileData((folder + "\\b.rec").c_str(), &data));
    struct tm made;
    // A zone is chosen where day != month, so a day-first text cannot be mistaken for a
    // month-first one.
    const char* zone = ZoneTellingDayFromMonth(data.creationTime, &made);
    ASSERT_NE(zone, nullptr);
    char dayFirst[32], monthFirst[32];
    int year = made.tm_year % 100;
    snprintf(dayFirst, sizeof dayFirst, "%02d/%02d/%02d", made.tm_mday, made.tm_mon + 1, year);
    snprintf(monthFirst, sizeof monthFirst, "%02d/%02d/%02d", made.tm_mon + 1, made.tm_mday, year);
    const platform::DateOrder orders[] = {platform::DateOrder::kDayMonthYear,
                                          platform::DateOrder::kMonthDayYear,
                                          platform::DateOrder::kYearMonthDay};
    std::vector<std::string> dates;
    {
        // TZ is set only inside this block, and tzset makes the C library reread it before any
        // date is formatted.
        test::EnvScope scope("TZ", zone);
        tzset();
        for (platform::DateOrder order : orders) {
            platform::DateOrderScope forced(order);
            FileListRead(&files);
            std::string date;
            // Row 3 is "b.rec" (after alpha, Zeta and A.rec) and column 2 is its date.
            ListBoxItemText(&files.list, 3, 2, &date);
            dates.push_back(date);
        }
    }
    // tzset runs again after the scope ends so that later code reads the restored TZ.
    tzset();
    // Year-month-day order gives the same text as month-day-year.
    EXPECT_EQ(dates, (std::vector<std::string>{dayFirst, monthFirst, monthFirst}));
}

TEST(FileDateText, WritesDayOrMonthFirst) {
    {
        test::EnvScope utc("TZ", "UTC");
        tzset();
        const int64_t march5 = 1709640000;  // 5 March 2024, noon UTC
        EXPECT_EQ(FileDateText(march5, platform::DateOrder::kDayMonthYear), "05/03/24");
        EXPECT_EQ(FileDateText(march5, platform::DateOrder::kMonthDayYear), "03/05/24");
        // As in the folder listing, year-first order writes the month first.
        EXPECT_EQ(FileDateText(march5, platform::DateOrder::kYearMonthDay), "03/05/24");
        EXPECT_EQ(FileDateText(946684800, platform::DateOrder::kDayMonthYear), "01/01/00");
    }
    tzset();
}

TEST_F(FileListTest, EntersAFolderReturnsWithTheUpButtonAndReachesTheRoot) {
    // The path selector holds the folder's ancestors from "My Device", the last one chosen.
    std::vector<std::string> expected = {"\\My Device"};
    // Splits `folder` at each backslash and keeps the backslash at the start of each piece. For
    // "\tmp\abc": find from 1 gives 4, so "\tmp"; then npos gives the size 8, so "\abc".
    size_t pos = 0;
    while (pos < folder.size()) {
        size_t next = folder.find('\\', pos + 1);
        if (next == std::string::npos) next = folder.size();
        expected.push_back(folder.substr(pos, next - pos));
        pos = next;
    }
    std::vector<std::string> selector;
    for (const ListItem& item : files.path.list.items) selector.push_back(item.text);
    EXPECT_EQ(selector, expected);
    // The last entry, the current folder, is the one selected.
    EXPECT_EQ(ListBoxSelected(&files.path.list), files.path.list.Count() - 1);
    EXPECT_EQ(ListBoxItemIcon(&files.path.list, 2), 2);

    DoubleTap(0);  // "alpha"
    EXPECT_EQ(files.directory, folder + "\\alpha");
    EXPECT_EQ(Names(), (std::vector<std::string>{"inner.rec"}));
    // Entering a folder adds one entry to the selector.
    EXPECT_EQ(files.path.list.Count(), static_cast<int>(expected.size()) + 1);
    EXPECT_TRUE(CommandsWithCode(FL_FILE_ACTIVATED).empty());  // a folder is not posted

    // "<<" goes back up.
    Tap(5 + files.up.x + files.up.width / 2, 10 + files.up.height / 2);
    EXPECT_EQ(files.directory, folder);
    EXPECT_EQ(Names().size(), 5u);

    // Choosing "My Device" in the path selector goes to the root.
    Tap(5 + 20, 10 + files.path.FieldHeight() / 2);
    ASSERT_TRUE(files.path.state & CB_OPEN);
    // With the drop-down scrolled to the top, its first row is "My Device".
    ASSERT_EQ(files.path.list.first, 0);
    int rowY = 10 + files.path.FieldHeight() + 1 + files.path.list.rowHeight / 2;
    Tap(5 + 20, rowY);
    EXPECT_FALSE(files.path.state & CB_OPEN);
    // The root is the empty directory, and it lists the host's top-level folders, among them
    // "tmp".
    EXPECT_EQ(files.directory, "");
    std::vector<std::string> root = Names();
    EXPECT_NE(std::find(root.begin(), root.end(), "tmp"), root.end());
    EXPECT_EQ(files.path.list.Count(), 1);
    // At the root "<<" does nothing.
    FileListUp(&files);
    EXPECT_EQ(files.directory, "");
}

TEST_F(FileListTest, APathSelectorEntryGoesToItsFolder) {
    const std::string inner = folder + "\\alpha";
    struct Case {
        const char* name;
        int back;  // entries before the last, the current folder
        std::string directory;
    } cases[] = {
        {"the parent", 1, folder},
        {"the grandparent", 2, folder.substr(0, folder.rfind('\\'))},
        {"the current folder", 0, inner},
    };
    for (const Case& c : cases) {
        // Each case starts again from the subfolder, because the previous case's choice cut the
        // selector down.
        ASSERT_TRUE(FileListSetPath(&files, inner.c_str()));
        FileListRead(&files);
        // With `back` 0 this is the last entry, so choosing it keeps the current folder.
        int entry = files.path.list.Count() - 1 - c.back;
        ASSERT_GT(entry, 0) << c.name;  // past "My Device", which the test above chooses
        Wait(600);
        Tap(5 + 20, 10 + files.path.FieldHeight() / 2);
        ASSERT_TRUE(files.path.state & CB_OPEN) << c.name;
        // The drop-down may be scrolled, so the row on screen is the entry less the first shown
        // row.
        int row = entry - files.path.list.first;
        ASSERT_GE(row, 0) << c.name;
        int rowHeight = files.path.list.rowHeight;
        Tap(5 + 20, 10 + files.path.FieldHeight() + 1 + row * rowHeight + rowHeight / 2);
        EXPECT_FALSE(files.path.state & CB_OPEN) << c.name;
        EXPECT_EQ(files.directory, c.directory) << c.name;
        // Choosing an entry drops every entry after it.
        EXPECT_EQ(files.path.list.Count(), entry + 1) << c.name;
    }
}

TEST_F(FileListTest, PostsSelectionActivationAndHoldToTheApplication) {
    // Row 3 is "b.rec"; one tap selects it and posts a single FL_SELECTION_CHANGED.
    Tap(60, RowY(3));  // b.rec
    auto changed = CommandsWithCode(FL_SELECTION_CHANGED);
    ASSERT_EQ(changed.size(), 1u);
    EXPECT_EQ(changed[0].id, 201u);
    // lParam holds the address of the file list that posted the notification.
    EXPECT_EQ(changed[0].lParam, reinterpret_cast<intptr_t>(&files));
    EXPECT_TRUE(files.style & FL_TOUCHED);
    char path[260];
    ASSERT_EQ(FileListSelectedPath(&files, path, sizeof path, 0), 1);
    EXPECT_EQ(std::string(path), folder + "\\b.rec");
    ASSERT_EQ(FileListSelectedPath(&files, path, sizeof path, 1), 1);
    EXPECT_STREQ(path, "b.rec");
    // A 3-byte buffer cannot hold "b.rec" and its terminator, so 0 is returned.
    EXPECT_EQ(FileListSelectedPath(&files, path, 3, 1), 0);  // does not fit
    EXPECT_EQ(FileListSelectedFlags(&files), 0);

    Wait(100);
    // The second tap on the same row 100 later activates the file.
    Tap(60, RowY(3));
    auto activated = CommandsWithCode(FL_FILE_ACTIVATED);
    ASSERT_EQ(activated.size(), 1u);
    EXPECT_EQ(activated[0].id, 201u);

    Wait(600);
    // Holding the pen 600 on a row posts FL_TAP_AND_HOLD with the pen point packed into lParam.
    PenDown(70, RowY(4));
    Wait(600);
    PenUp(70, RowY(4));
    auto held = CommandsWithCode(FL_TAP_AND_HOLD);
    ASSERT_EQ(held.size(), 1u);
    EXPECT_EQ(PointX(held[0].lParam), 70);
    EXPECT_EQ(PointY(held[0].lParam), RowY(4));
    // The inner list's own codes never reach the window.
    EXPECT_TRUE(CommandsWithCode(LB_PEN_RELEASED).empty());
}

TEST_F(FileListTest, RowArithmeticAndAFullList) {
    int fh = font.height;
    // A row is four pixels taller than the font; the header before the list is fh + 9.
    EXPECT_EQ(files.list.rowHeight, fh + 4);
    EXPECT_EQ(FileListHeightForRows(&files, 6), fh + 9 + 6 * (fh + 4) + 2);
    // Extra height short of a full row adds no row.
    EXPECT_EQ(FileListRowsForHeight(&files, FileListHeightForRows(&files, 6) + fh), 6);
    EXPECT_EQ(files.list.visibleRows, 8);
    EXPECT_EQ(files.list.y, fh + 9);
    // The path selector takes the width left after the "<<" button (fh + 5 wide, at the right
    // edge) and five more pixels.
    EXPECT_EQ(files.path.width, 230 - (fh + 5) - 5);
    EXPECT_EQ(files.up.x, 230 - (fh + 5));

    // A full list stops adding: the folders come first, then whichever recording came first.
    FileListAlloc(&files, 3);
    FileListRead(&files);
    std::vector<std::string> names = Names();
    ASSERT_EQ(names.size(), 3u);
    EXPECT_EQ(names[0], "alpha");
    EXPECT_EQ(names[1], "Zeta");
    EXPECT_NE(names[2].find(".rec"), std::string::npos);

    // Without FL_PATH the list fills the control and the selector is hidden.
    FileListSetStyle(&files, FL_FILES);
    Move(&files, 5, 10, 230, 100);
    EXPECT_EQ(files.list.y, 0);
    EXPECT_EQ(files.list.height, 100);
    // The selector's flags become exactly OBJ_DISABLED, so OBJ_VISIBLE is cleared too.
    EXPECT_EQ(files.path.flags, OBJ_DISABLED);
    // Without the header, the height is just the rows plus two.
    EXPECT_EQ(FileListHeightForRows(&files, 2), 2 * (fh + 4) + 2);
}

}  // namespace
