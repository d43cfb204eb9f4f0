// The gallery's lists page on the headless display: golden screenshots of both layouts over a
// folder tree made for the test, and the page's controls working together (keypad into the
// edit field, the combo over the list).
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "display/display_options.h"
#include "display/png_writer.h"
#include "framework/surface/image_load.h"
#include "list_fixture.h"
#include "platform/host_path.h"
#include "support/fixtures.h"
#include "tools/gallery/gallery.h"
#include "tools/gallery/page_lists.h"

namespace {

// ExpectGolden builds each golden's path by appending the picture's name and ".png" to this
// directory.
const std::string kGoldenDir = std::string(QUILLET_FIXTURES_DIR) + "/../framework/golden/";

// Builds a gallery page as the top object instead of the desktop that ListFixture uses. Each test
// calls Open with a display height, so there is no SetUp override.
class ListsGalleryPage : public ShellFixture {
  protected:
    // Order matters: the display options are changed before the window and display are created so
    // the display takes the new height. Proc passes input on only once instance and page are both
    // set.
    void Open(int32_t height) {
        DisplayOptions options = CurrentDisplayOptions();
        options.height = height;
        // The tests use 320 for the tall layout and 240 for the short one, in which the keypad has
        // no parent.
        SetDisplayOptions(options);
        window = CreateWindow("Lists page", &ListsGalleryPage::Proc, nullptr);
        DisplayParams p;
        display = DisplayCreate(window, &p);
        ASSERT_NE(display, nullptr);
        page = std::make_unique<GalleryPage>();
        instance = this;
        ASSERT_EQ(Attach(page.get(), display, window), 1);
        ASSERT_EQ(FontLoad(&font, nullptr, 1), 1);
        ASSERT_EQ(FontLoad(&titleFont, nullptr, 3), 1);
        SetFont(page.get(), &font);
        page->heading = "Lists and text entry";
        page->headingFont = &titleFont;

        // A folder with fixed names and sizes; the file list shows no dates, so the picture
        // does not depend on the day it is taken.
        std::string folder = tree.File("Recordings");
        ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
        ASSERT_EQ(mkdir((folder + "/Interviews").c_str(), 0755), 0);
        MakeFile(folder + "/Lecture.rec", 3500000);
        MakeFile(folder + "/memo.rec", 2500);
        MakeFile(folder + "/note.rec", 700);
        // Five entries are made here, a folder and four files; the tall-layout test expects the
        // file list to count four.
        MakeFile(folder + "/.hidden.rec", 1);
        std::string program;
        // BuildListsPage is given a program path, so the host path of the temporary folder is
        // converted first.
        ASSERT_TRUE(platform::ProgramPathFromHost(folder.c_str(), &program));
        lists = BuildListsPage(page.get(), &font, program.c_str());
    }
    void TearDown() override {
        // Torn down in reverse order of building: the lists page before the page it was built on,
        // and both before the display and window.
        lists.reset();
        ReleaseCapture();
        CurrentDesktop = nullptr;
        page.reset();
        // The null checks cover a test whose Open stopped at an assertion before creating these.
        if (display) DisplayDestroy(display);
        if (window) DestroyWindow(window);
        instance = nullptr;
        ShellFixture::TearDown();
    }
    // ftruncate sets the length directly, so even the 3500000-byte file is made without writing
    // any data.
    static void MakeFile(const std::string& host, off_t size) {
        int fd = open(host.c_str(), O_CREAT | O_WRONLY | O_TRUNC, 0644);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(ftruncate(fd, size), 0);
        close(fd);
    }
    // Input goes to the page as the gallery's window procedure hands it on.
    static intptr_t Proc(Window* w, uint32_t message, uintptr_t wParam, intptr_t lParam) {
        // Same message ranges as ListFixture::Proc: key down through char, timers, and pen move
        // through pen up. Everything else goes to DefaultWindowProc.
        if (instance && instance->page &&
            ((message >= kMsgKeyDown && message <= kMsgChar) || message == kMsgTimer ||
             (message >= kMsgPenMove && message <= kMsgPenUp)))
            return instance->page->HandleMessage(message, wParam, lParam);
        return DefaultWindowProc(w, message, wParam, lParam);
    }
    // Keeps dispatching until Peek finds nothing, so messages posted while handling are run too.
    void Pump() {
        Message m;
        while (CurrentThreadQueue()->Peek(&m)) DispatchMessage(&m);
    }
    // Both halves are queued before pumping, so the page sees the press and the release back to
    // back.
    void Tap(int x, int y) {
        PostMessage(window, kMsgPenDown, 0, PackPoint(x, y));
        PostMessage(window, kMsgPenUp, 0, PackPoint(x, y));
        Pump();
    }
    Surface* Paint() {
        Surface* s = LockBackBuffer(page.get());
        // Fixing the blink phase keeps the caret in every golden picture, whatever the clock says.
        page->tick = 0;  // the caret's visible half of the blink
        page->HandleMessage(kMsgPaint, reinterpret_cast<uintptr_t>(s), 0);
        return s;
    }
    // Pixel-for-pixel comparison with the golden PNG (rewritten with QUILLET_UPDATE_GOLDEN=1).
    void ExpectGolden(const Surface* s, const std::string& name) {
        std::string path = kGoldenDir + name + ".png";
        // With the variable set, the golden file is rewritten and the comparison is skipped, so
        // such a run cannot fail on pixels.
        if (std::getenv("QUILLET_UPDATE_GOLDEN")) {
            ASSERT_EQ(WriteRgb565Png(path.c_str(), s->pixels, s->width, s->height, s->pitch), 1);
            return;
        }
        std::string program;
        ASSERT_TRUE(platform::ProgramPathFromHost(path.c_str(), &program));
        std::unique_ptr<Surface> golden = LoadImageFile(program.c_str());
        ASSERT_NE(golden, nullptr) << "missing golden " << path;
        // A size mismatch is an EXPECT, so the pixels are still compared over the overlapping
        // area.
        EXPECT_EQ(golden->width, s->width);
        EXPECT_EQ(golden->height, s->height);
        int differing = 0, firstX = -1, firstY = -1;
        for (int y = 0; y < std::min(golden->height, s->height); ++y)
            for (int x = 0; x < std::min(golden->width, s->width); ++x)
                if (golden->Row(y)[x] != s->Row(y)[x] && differing++ == 0) firstX = x, firstY = y;
        if (differing) {
            // The run's picture goes to the test temp directory for inspection, and the golden
            // file is left as it was.
            std::string actual = ::testing::TempDir() + name + "_actual.png";
            WriteRgb565Png(actual.c_str(), s->pixels, s->width, s->height, s->pitch);
            ADD_FAILURE() << differing << " pixels differ from " << path << ", first at (" << firstX
                          << ", " << firstY << "); this run's picture: " << actual;
        }
    }

    // Static so that the plain function Proc can reach the fixture; set in Open and cleared in
    // TearDown.
    static inline ListsGalleryPage* instance = nullptr;
    test::TempDir tree;
    Window* window = nullptr;
    Display* display = nullptr;
    std::unique_ptr<GalleryPage> page;
    Font font, titleFont;
    std::unique_ptr<ListsPage> lists;
};

TEST_F(ListsGalleryPage, MatchesItsGoldenScreenshotInTheTallLayout) {
    Open(320);
    ASSERT_EQ(lists->files.list.Count(), 4);
    Surface* s = Paint();
    ASSERT_NE(s, nullptr);
    ExpectGolden(s, "lists_page");
}

TEST_F(ListsGalleryPage, MatchesItsGoldenScreenshotInTheShortLayout) {
    Open(240);
    EXPECT_EQ(lists->keypad.parent, nullptr);
    Surface* s = Paint();
    ASSERT_NE(s, nullptr);
    ExpectGolden(s, "lists_page_short");
}

TEST_F(ListsGalleryPage, TheKeypadTypesIntoTheEditFieldAndTheComboOpensOverTheList) {
    Open(320);
    UIKeypad& keypad = lists->keypad;
    // The assertion guards the index: if the keypad's layout changes, the test stops here instead
    // of tapping the wrong key.
    const UIButton& x = keypad.keys[21];  // "x" in the bottom letter row
    ASSERT_EQ(x.id, 'x');
    // Button positions are relative to the keypad, so the keypad's origin is added to reach the
    // centre of the key on the display.
    Tap(keypad.x + x.x + x.width / 2, keypad.y + x.y + x.height / 2);
    EXPECT_EQ(lists->edit.text, "x");  // typed over the selected name
    EXPECT_EQ(page->focus, &lists->edit);

    UICombo& combo = lists->combo;
    Tap(combo.x + 10, combo.y + 5);
    ASSERT_TRUE(combo.state & CB_OPEN);
    Surface* s = Paint();
    // The open list covers the multi-column list beneath it.
    int y = combo.y + combo.height - 3;
    ASSERT_GT(y, lists->list.y);
    EXPECT_EQ(GetPixel(s, combo.x + 5, y), combo.list.background);
    ExpectGolden(s, "lists_page_combo");
}

}  // namespace
