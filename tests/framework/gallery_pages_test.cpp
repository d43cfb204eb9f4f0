// The widget gallery driven through its message queue on the headless display: the tab bar,
// a held repeat button, a dialog answered with the keys and a menu with a sub-menu.
#include <gtest/gtest.h>

#include <string>

#include "display/display.h"
#include "framework/dialogs/popup_menu.h"
#include "platform/message/window.h"
#include "shell_fixture.h"
#include "tools/gallery/gallery.h"

namespace {

class GalleryTest : public ShellFixture {
  protected:
    void SetUp() override {
        ShellFixture::SetUp();
        ASSERT_NE(CreateProgramWindow(&gallery, nullptr), nullptr);
        ASSERT_NE(gallery.display, nullptr);
        ASSERT_EQ(FontLoad(&font, nullptr, 1), 1);
    }
    void Post(uint32_t message, uintptr_t wParam, intptr_t lParam) {
        PostMessage(gallery.window, message, wParam, lParam);
    }
    void Tap(int x, int y) {
        Post(kMsgPenDown, 0, PackPoint(x, y));
        Post(kMsgPenUp, 0, PackPoint(x, y));
    }
    void Key(unsigned key) {
        Post(kMsgKeyDown, key, 0);
        Post(kMsgKeyUp, key, 0);
    }
    // Runs the main loop over what was posted.
    void Run() {
        PostQuitMessage(0);
        gallery.Run();
    }
    // Centre of item `item` (1-based) of a menu like the gallery's, opened at (x, y).
    void MenuItem(const char* string, int x, int y, int item, int* ix, int* iy) {
        PopupMenu menu;
        PopupMenuInit(&menu);
        PopupMenuSetFont(&menu, &font);
        PopupMenuSetOptions(&menu, MENU_UPWARDS);
        PopupMenuParse(&menu, gallery.display, x, y, string);
        *ix = menu.rectLeft + 12;
        *iy = menu.rectTop + (item - 1) * menu.itemHeight + menu.itemHeight / 2;
    }

    Gallery gallery;
    Font font;
};

TEST_F(GalleryTest, TheTabBarSwitchesPages) {
    int h = DisplayParameters(gallery.display).height;
    EXPECT_EQ(gallery.Page(), 0);
    Tap(120, h - 11);  // third of the five 48-pixel tabs
    Run();
    EXPECT_EQ(gallery.Page(), 2);
    // Lifted off the tab: nothing changes.
    Post(kMsgPenDown, 0, PackPoint(210, h - 11));
    Post(kMsgPenMove, 0, PackPoint(210, 100));
    Post(kMsgPenUp, 0, PackPoint(210, 100));
    Run();
    EXPECT_EQ(gallery.Page(), 2);
}

TEST_F(GalleryTest, AHeldRepeatButtonCountsThroughTheWindowsTimers) {
    // "+" of the repeat group (row 3 of the tall layout): group at (5, 182), button at (44, 11).
    int x = 5 + 44 + 15, y = 182 + 11 + 11;
    Post(kMsgPenDown, 0, PackPoint(x, y));
    uint32_t start = ClockMs();
    Message m;
    while (ClockMs() - start < 1000) {
        ASSERT_EQ(CurrentThreadQueue()->Get(&m), 1);
        TranslateMessage(&m);
        DispatchMessage(&m);
    }
    Post(kMsgPenUp, 0, PackPoint(x, y));
    while (CurrentThreadQueue()->Peek(&m)) DispatchMessage(&m);
    EXPECT_EQ(gallery.RepeatCount(), 17);  // 250 ms, then every 50 ms, and the release
}

TEST_F(GalleryTest, ADialogAnsweredWithTheKeysReportsItsResult) {
    gallery.SelectPage(3);
    Post(kMsgCommand, kCmdYesNo, 0);
    Key(39);
    Key(13);
    Run();
    EXPECT_STREQ(gallery.Status(), "Result: #002080No#000000 (2)");
}

TEST_F(GalleryTest, TheMenuOpensItsSubMenuWhereTheChoiceWasMade) {
    gallery.SelectPage(3);
    Post(kMsgCommand, kCmdMenu, 0);  // without a button: opens at (120, 200)
    char main[256];
    gallery.MainMenuString(main, sizeof main);
    int x, y, sx, sy;
    MenuItem(main, 120, 200, 7, &x, &y);  // "Quality..."
    Tap(x, y);
    MenuItem("41*8Khz GSM,42?22 kHz ADPCM,43?44 kHz PCM,00,44More...", x, y, 3, &sx, &sy);
    Tap(sx, sy);
    Run();
    EXPECT_STREQ(gallery.Status(),
                 "Menu: #002080"
                 "43#000000 (44 kHz PCM)");
    EXPECT_EQ(gallery.Menu(0).chosenX, x);
    EXPECT_EQ(gallery.Menu(0).chosenY, y);
}

}  // namespace
