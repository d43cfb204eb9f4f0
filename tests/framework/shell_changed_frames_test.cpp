// The main loop on the headless display: every frame is drawn and asked to be presented, but
// only frames whose pixels changed reach the screen, and each change reaches it with the frame
// that drew it.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "display/display.h"
#include "display/headless_display.h"
#include "framework/controls/static_text.h"
#include "framework/edit/edit.h"
#include "framework/font/font.h"
#include "framework/object/desktop.h"
#include "framework/shell/program.h"
#include "framework/surface/primitives.h"
#include "platform/message/window.h"
#include "shell_fixture.h"

namespace {

// A bar whose lit height follows a value, as a level meter does.
struct Meter : TObject {
    int32_t value = 0;
    intptr_t HandleMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) override {
        if (message == kMsgPaint && wParam) {
            Surface* s = reinterpret_cast<Surface*>(wParam);
            int sx = x, sy = y;
            ToScreen(this, &sx, &sy);
            FillRect(s, sx, sy, sx + width - 1, sy + height - 1, 0x8400, 0);
            if (value > 0)
                FillRect(s, sx, sy + height - value, sx + width - 1, sy + height - 1, 0xFFE0, 0);
        }
        return DefaultHandler(message, wParam, lParam);
    }
};

// A screen with a label, a meter and (when asked) a focused edit field, drawn every frame.
class ScreenProgram : public TProgram {
  public:
    ScreenProgram() {
        title = "QuilletFrames";
        frameRate = 20;
    }
    void OnInit() override {
        ASSERT_EQ(FontLoad(&font, nullptr, 1), 1);
        Attach(&desktop, display, window);
        SetFont(&desktop, &font);
        Move(&label, 10, 10, 200, 20);
        SetLabel(&label, "Ready", 0);
        label.labelColour = 0xFFFF;
        Insert(&desktop, &label);
        Move(&meter, 10, 40, 10, 46);
        Insert(&desktop, &meter);
        Move(&edit, 10, 100, 200, 20);
        EditSetFont(&edit, &font);
        EditSetText(&edit, "name");
        background = CreateSurface(240, 320);
        ClearSurface(background.get(), 0x8D7B);
    }
    int Frame() override {
        int n = ++frames;
        if (onFrame) onFrame(n);
        DrawDesktop(&desktop, background.get(), 0);
        shownAfter.push_back(AsHeadless(display)->PresentCount());
        return n < lastFrame ? 1 : 0;
    }

    Font font;
    std::unique_ptr<Surface> background;
    TDesktop desktop;
    UIStatic label;
    Meter meter;
    UIEdit edit;
    int frames = 0;
    int lastFrame = 40;
    std::function<void(int)> onFrame;
    std::vector<int> shownAfter;  // presents shown, after each frame
};

class ShellChangedFramesTest : public ShellFixture {
  protected:
    void TearDown() override {
        CurrentDesktop = nullptr;
        ShellFixture::TearDown();
    }
    // Frames (1-based) whose present reached the screen.
    static std::vector<int> ShownFrames(const ScreenProgram& program) {
        std::vector<int> shown;
        int before = 1;  // the black first frame of the display
        for (size_t i = 0; i < program.shownAfter.size(); ++i) {
            if (program.shownAfter[i] != before) shown.push_back(static_cast<int>(i) + 1);
            before = program.shownAfter[i];
        }
        return shown;
    }
};

TEST_F(ShellChangedFramesTest, AStaticScreenPresentsOnceAndThenNotAgain) {
    ScreenProgram program;
    ASSERT_NE(CreateProgramWindow(&program, nullptr), nullptr);
    EXPECT_EQ(program.Run(), 0);
    HeadlessDisplay* headless = AsHeadless(program.display);
    EXPECT_EQ(ShownFrames(program), std::vector<int>{1});
    EXPECT_EQ(headless->PresentRequests(), 1 + 40);  // every frame still asks
    EXPECT_EQ(headless->PresentCount(), 2);
}

TEST_F(ShellChangedFramesTest, EachChangeIsShownWithTheFrameThatDrewIt) {
    struct Case {
        const char* name;
        std::function<void(ScreenProgram&)> change;
    } cases[] = {
        {"label text", [](ScreenProgram& p) { SetLabel(&p.label, "Recording", 0); }},
        {"label colour", [](ScreenProgram& p) { p.label.labelColour = 0xF800; }},
        {"meter by one row", [](ScreenProgram& p) { p.meter.value = 1; }},
        {"the last pixel", [](ScreenProgram& p) { p.background->Row(319)[239] ^= 1; }},
        {"the first pixel", [](ScreenProgram& p) { p.background->Row(0)[0] ^= 0x8000; }},
    };
    for (const Case& c : cases) {
        ScreenProgram program;
        ASSERT_NE(CreateProgramWindow(&program, nullptr), nullptr) << c.name;
        program.lastFrame = 12;
        program.onFrame = [&](int n) {
            if (n == 7) c.change(program);
        };
        program.Run();
        EXPECT_EQ(ShownFrames(program), (std::vector<int>{1, 7})) << c.name;
        CurrentDesktop = nullptr;
        DrainQueue();  // the quit message the closed window left
    }
}

TEST_F(ShellChangedFramesTest, ABlinkingCaretPresentsAtEachBlink) {
    ScreenProgram program;
    ASSERT_NE(CreateProgramWindow(&program, nullptr), nullptr);
    Insert(&program.desktop, &program.edit);
    SetFocus(&program.desktop, &program.edit);
    program.lastFrame = 70;
    std::vector<int> blinks{1};  // frames whose caret differs from the frame before
    bool drawn = false;
    program.onFrame = [&](int n) {
        bool before = drawn;
        drawn = (program.edit.style & ED_CARET) != 0;  // what frame n - 1 drew
        if (n > 2 && drawn != before) blinks.push_back(n - 1);
    };
    program.Run();
    ASSERT_GE(blinks.size(), 4u);  // on and off twice in 70 frames
    std::vector<int> shown = ShownFrames(program);
    shown.erase(std::remove_if(shown.begin(), shown.end(), [](int f) { return f >= 70; }),
                shown.end());
    EXPECT_EQ(shown, blinks);
}

TEST_F(ShellChangedFramesTest, AMenuOrDialogDrawnOverTheScreenIsShownAndSoIsItsRemoval) {
    // A modal loop draws over the screen and presents on its own; the frame after it draws the
    // screen again, which differs from what the modal loop showed last.
    ScreenProgram program;
    ASSERT_NE(CreateProgramWindow(&program, nullptr), nullptr);
    program.lastFrame = 8;
    program.onFrame = [&](int n) {
        if (n != 4) return;
        HeadlessDisplay* headless = AsHeadless(program.display);
        Surface* back = LockBackBuffer(&program.desktop);
        ASSERT_NE(back, nullptr);
        FillRect(back, 40, 40, 200, 200, 0xC61F, 0);
        int before = headless->PresentCount();
        DisplayPresent(program.display, kPresentFrame);
        EXPECT_EQ(headless->PresentCount(), before + 1);
    };
    program.Run();
    // Frame 4 shows the screen again after the modal drawing.
    EXPECT_EQ(ShownFrames(program), (std::vector<int>{1, 4}));
    EXPECT_EQ(AsHeadless(program.display)->PresentCount(), 1 + 1 + 2);
}

TEST_F(ShellChangedFramesTest, ARepaintPresentsAnUnchangedFrame) {
    ScreenProgram program;
    Window* window = CreateProgramWindow(&program, nullptr);
    ASSERT_NE(window, nullptr);
    program.lastFrame = 6;
    program.onFrame = [&](int n) {
        if (n == 3) PostMessage(window, kMsgPaint, 0, 0);
    };
    program.Run();
    // The paint between frames 3 and 4 showed the frame again.
    EXPECT_EQ(program.shownAfter, (std::vector<int>{2, 2, 2, 3, 3, 3}));
}

}  // namespace
