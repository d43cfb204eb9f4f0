// The display layer: headless display, parameters, orientation, options, PNG frames, and the
// SDL backend's refusal without a display.
#include "display/display.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "display/display_backend.h"
#include "display/display_options.h"
#include "display/headless_display.h"
#include "display/orientation.h"
#include "display/sdl_keys.h"
#include "display/sdl_window_activity.h"
#include "platform/message/key_codes.h"
#include "support/fixtures.h"

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

namespace {

// Every test using this fixture gets the headless backend, and the options in force before are put
// back afterwards, so the choice does not reach later tests.
class HeadlessDisplayTest : public ::testing::Test {
  protected:
    void SetUp() override {
        saved = CurrentDisplayOptions();
        DisplayOptions options;
        options.backend = DisplayBackend::kHeadless;
        SetDisplayOptions(options);
    }
    void TearDown() override { SetDisplayOptions(saved); }
    DisplayOptions saved;
};

// Zero sizes ask for the 240 by 320 default, orientation 1 swaps it to 320 by 240, and options 0
// come back as 1. Sizes given explicitly are kept.
TEST_F(HeadlessDisplayTest, CreationReportsTheRealParameters) {
    struct Case {
        DisplayParams asked;
        DisplayParams real;
    } cases[] = {
        {{0, 0, 0, 0}, {240, 320, 0, 1}},     {{0, 0, 0, 2}, {240, 320, 0, 2}},
        {{0, 0, 1, 2}, {320, 240, 1, 2}},     {{0, 0, 2, 2}, {240, 320, 2, 2}},
        {{240, 240, 0, 2}, {240, 240, 0, 2}}, {{100, 50, 3, 1}, {100, 50, 3, 1}},
    };
    for (const Case& c : cases) {
        DisplayParams p = c.asked;
        Display* display = DisplayCreate(nullptr, &p);
        ASSERT_NE(display, nullptr);
        EXPECT_EQ(p.width, c.real.width);
        EXPECT_EQ(p.height, c.real.height);
        EXPECT_EQ(p.orientation, c.real.orientation);
        EXPECT_EQ(p.options, c.real.options);
        DisplayPixels pixels = DisplayBackBuffer(display);
        EXPECT_EQ(pixels.width, c.real.width);
        EXPECT_EQ(pixels.height, c.real.height);
        // Pitch is in bytes: at least two per pixel and a multiple of four. For example, a
        // 100-pixel row needs at least 200 bytes.
        EXPECT_GE(pixels.pitch, 2 * pixels.width);
        EXPECT_EQ(pixels.pitch % 4, 0);
        DisplayDestroy(display);
    }
}

TEST_F(HeadlessDisplayTest, PresentsAreCountedAndKeepTheFrame) {
    DisplayParams p{101, 3, 0, 0};  // odd width: rows are padded
    Display* display = DisplayCreate(nullptr, &p);
    HeadlessDisplay* headless = AsHeadless(display);
    ASSERT_NE(headless, nullptr);
    EXPECT_EQ(headless->PresentCount(), 0);
    ASSERT_TRUE(DisplayLock(display));
    DisplayPixels back = DisplayBackBuffer(display);
    // Pixel (x, y) is written as y*1000 + x, so each kept value shows where it came from. Rows are
    // reached through the byte pitch.
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 101; ++x)
            reinterpret_cast<uint16_t*>(reinterpret_cast<uint8_t*>(back.pixels) +
                                        y * back.pitch)[x] = static_cast<uint16_t>(y * 1000 + x);
    DisplayPresent(display, kPresentFirst);
    EXPECT_EQ(headless->PresentCount(), 1);
    EXPECT_EQ(headless->LastPresentOptions(), kPresentFirst);
    // The kept frame leaves out the row padding: 101 by 3 gives 303 values, and row 1, column 100
    // sits at 101 + 100 and holds 1100.
    ASSERT_EQ(headless->Frame().size(), 303u);
    EXPECT_EQ(headless->Frame()[0], 0);
    EXPECT_EQ(headless->Frame()[101 + 100], 1100);
    EXPECT_EQ(headless->Frame()[202 + 7], 2007);

    // Once the display is marked unavailable, locking fails. The null calls below show these
    // functions accept a null display.
    headless->SetAvailable(false);
    EXPECT_FALSE(DisplayLock(display));
    DisplayDestroy(display);
    EXPECT_FALSE(DisplayLock(nullptr));
    EXPECT_EQ(DisplayBackBuffer(nullptr).pixels, nullptr);
}

// Each case starts from one shown frame plus an identical repeat that is not shown. It then
// changes one pixel or nothing and presents with the case's options.
TEST_F(HeadlessDisplayTest, AnUnchangedFrameIsNotShownAgainUnlessAsked) {
    // Odd width: each row ends in a padding pixel that is not part of the frame.
    struct Case {
        const char* name;
        int x, y;  // pixel to change (x = 101: the row padding), or -1 for none
        int32_t options;
        bool invalidate;
        bool shown;
    } cases[] = {
        {"nothing changed", -1, 0, kPresentFrame, false, false},
        {"first pixel", 0, 0, kPresentFrame, false, true},
        {"last pixel", 100, 2, kPresentFrame, false, true},
        {"middle pixel", 50, 1, kPresentFrame, false, true},
        {"row padding only", 101, 1, kPresentFrame, false, false},
        {"shown again on request", -1, 0, kPresentAgain, false, true},
        {"first-frame option", -1, 0, kPresentFirst, false, true},
        {"window lost its contents", -1, 0, kPresentFrame, true, true},
    };
    for (const Case& c : cases) {
        DisplayParams p{101, 3, 0, 0};
        Display* display = DisplayCreate(nullptr, &p);
        HeadlessDisplay* headless = AsHeadless(display);
        ASSERT_NE(headless, nullptr);
        DisplayPixels back = DisplayBackBuffer(display);
        auto row = [&](int y) {
            return reinterpret_cast<uint16_t*>(reinterpret_cast<uint8_t*>(back.pixels) +
                                               y * back.pitch);
        };
        row(1)[7] = 0x1234;
        DisplayPresent(display, kPresentFrame);  // the first frame is always shown
        DisplayPresent(display, kPresentFrame);
        ASSERT_EQ(headless->PresentCount(), 1) << c.name;
        // Flipping the lowest bit is the smallest change. At x = 101 it lands in the padding,
        // since a 101-pixel row spans at least 204 bytes.
        if (c.x >= 0) row(c.y)[c.x] ^= 0x0001;
        if (c.invalidate) display->Invalidate();
        DisplayPresent(display, c.options);
        EXPECT_EQ(headless->PresentCount(), c.shown ? 2 : 1) << c.name;
        // Requests count every call, shown or not, so each case has made three presents by now.
        EXPECT_EQ(headless->PresentRequests(), 3) << c.name;
        DisplayPresentCounts counts = DisplayPresentCountsOf(display);
        EXPECT_EQ(counts.requested, 3) << c.name;
        EXPECT_EQ(counts.shown, headless->PresentCount()) << c.name;
        // The kept frame follows the back buffer whether or not it was shown.
        if (c.x >= 0 && c.x < 101) {
            EXPECT_EQ(headless->Frame()[c.y * 101 + c.x], row(c.y)[c.x]);
        }
        // An invalidation is used up by the present that follows it.
        DisplayPresent(display, kPresentFrame);
        EXPECT_EQ(headless->PresentCount(), c.shown ? 2 : 1) << c.name;
        DisplayDestroy(display);
    }
    EXPECT_EQ(DisplayPresentCountsOf(nullptr).requested, 0);
}

// Each step feeds one window event and checks the outcome. activate -1 means no activity change is
// posted; otherwise it is whether the program becomes active. paint and invalidate ask for a
// redraw.
TEST(SdlWindowActivity, TheProgramIsActiveWhileItsWindowCanBeSeen) {
    using Outcome = SdlWindowActivity::Outcome;
    struct Step {
        uint8_t event;
        int activate;  // -1 none, else the activity posted
        bool paint;
        bool invalidate;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
    } cases[] = {
        {"shown at start, then exposed",
         {{SDL_WINDOWEVENT_SHOWN, -1, false, false}, {SDL_WINDOWEVENT_EXPOSED, -1, true, true}}},
        {"focus comes and goes",
         {{SDL_WINDOWEVENT_FOCUS_GAINED, -1, false, false},
          {SDL_WINDOWEVENT_FOCUS_LOST, -1, false, false},
          {SDL_WINDOWEVENT_TAKE_FOCUS, -1, false, false},
          {SDL_WINDOWEVENT_LEAVE, -1, false, false}}},
        {"uncovered while another window has the focus",
         {{SDL_WINDOWEVENT_FOCUS_LOST, -1, false, false},
          {SDL_WINDOWEVENT_EXPOSED, -1, true, true}}},
        {"minimised and restored",
         {{SDL_WINDOWEVENT_MINIMIZED, 0, false, false},
          {SDL_WINDOWEVENT_FOCUS_LOST, -1, false, false},
          {SDL_WINDOWEVENT_RESTORED, 1, false, true}}},
        {"minimised, then maximised",
         {{SDL_WINDOWEVENT_MINIMIZED, 0, false, false},
          {SDL_WINDOWEVENT_MAXIMIZED, 1, false, true}}},
        {"hidden and shown",
         {{SDL_WINDOWEVENT_HIDDEN, 0, false, false},
          {SDL_WINDOWEVENT_HIDDEN, -1, false, false},
          {SDL_WINDOWEVENT_SHOWN, 1, false, true}}},
        {"hidden and minimised comes back only when both end",
         {{SDL_WINDOWEVENT_MINIMIZED, 0, false, false},
          {SDL_WINDOWEVENT_HIDDEN, -1, false, false},
          {SDL_WINDOWEVENT_SHOWN, -1, false, false},
          {SDL_WINDOWEVENT_RESTORED, 1, false, true}}},
        {"resized", {{SDL_WINDOWEVENT_SIZE_CHANGED, -1, false, true}}},
    };
    // Minimised and hidden are tracked apart. When both happen, showing the window again changes
    // nothing until the restore also ends the minimised state.
    for (const Case& c : cases) {
        SdlWindowActivity activity;
        for (size_t i = 0; i < c.steps.size(); ++i) {
            const Step& step = c.steps[i];
            Outcome o = activity.Take(step.event);
            // Folds the two outcome fields into the table's -1, 0 or 1 form.
            EXPECT_EQ(o.activate ? (o.active ? 1 : 0) : -1, step.activate) << c.name << " " << i;
            EXPECT_EQ(o.paint, step.paint) << c.name << " " << i;
            EXPECT_EQ(o.invalidate, step.invalidate) << c.name << " " << i;
        }
    }
}

TEST_F(HeadlessDisplayTest, FramesSaveAsPng) {
    test::TempDir dir;
    DisplayParams p{0, 0, 0, 0};
    Display* display = DisplayCreate(nullptr, &p);
    std::string path = dir.File("frame.png");
    EXPECT_EQ(SaveFramePng(display, path.c_str()), 0);  // nothing presented yet
    DisplayPixels back = DisplayBackBuffer(display);
    back.pixels[0] = 0xF800;  // red
    back.pixels[1] = 0x07E0;  // green
    // The pitch is in bytes, so half of it indexes 16-bit pixels; this index is the bottom-right
    // pixel (239, 319).
    back.pixels[back.pitch / 2 * 319 + 239] = 0xFFFF;
    DisplayPresent(display, 0);
    // After this present a frame exists, so saving succeeds and reads back as a 240 by 320 RGB
    // image.
    ASSERT_EQ(SaveFramePng(display, path.c_str()), 1);
    int w = 0, h = 0, n = 0;
    unsigned char* rgb = stbi_load(path.c_str(), &w, &h, &n, 3);
    ASSERT_NE(rgb, nullptr);
    EXPECT_EQ(w, 240);
    EXPECT_EQ(h, 320);
    // The 565 values for red and green come out as full-intensity bytes.
    EXPECT_EQ(std::vector<int>(rgb, rgb + 6), (std::vector<int>{255, 0, 0, 0, 255, 0}));
    size_t last = (static_cast<size_t>(319) * 240 + 239) * 3;
    // The last pixel sits at (319*240 + 239)*3; only its red and blue bytes are checked.
    EXPECT_EQ(rgb[last], 255);
    EXPECT_EQ(rgb[last + 2], 255);
    stbi_image_free(rgb);
    // A path in a missing folder gives 0 instead of writing anything.
    EXPECT_EQ(SaveFramePng(display, "/nonexistent/folder/frame.png"), 0);
    DisplayDestroy(display);
}

// In each of the four orientations, corner and inner panel points map inside the view and back to
// the same panel point. The four direction keys also survive a trip to the panel and back.
TEST(Orientation, PanelAndViewPointsAndKeysRoundTrip) {
    for (int o = 0; o < 4; ++o) {
        for (int px : {0, 5, 239})
            for (int py : {0, 7, 319}) {
                int vx, vy, bx, by;
                PanelToView(o, 240, 320, px, py, &vx, &vy);
                // Odd orientations are quarter turns, so the view's width and height swap.
                int vw = (o & 1) ? 320 : 240, vh = (o & 1) ? 240 : 320;
                EXPECT_TRUE(vx >= 0 && vx < vw && vy >= 0 && vy < vh) << o;
                ViewToPanel(o, 240, 320, vx, vy, &bx, &by);
                EXPECT_EQ(bx, px);
                EXPECT_EQ(by, py);
            }
        for (uint32_t key : {kKeyUp, kKeyDown, kKeyLeft, kKeyRight})
            EXPECT_EQ(PanelKeyToView(o, ViewKeyToPanel(o, key)), key);
        // Keys other than directions, such as Enter, pass through unchanged.
        EXPECT_EQ(PanelKeyToView(o, kKeyEnter), kKeyEnter);
    }
    // A quarter turn clockwise: the panel's top-right corner is the view's top-left, and the
    // panel's right key points up in the view.
    int vx, vy;
    PanelToView(1, 240, 320, 239, 0, &vx, &vy);
    EXPECT_EQ(vx, 0);
    EXPECT_EQ(vy, 0);
    EXPECT_EQ(PanelKeyToView(1, kKeyRight), kKeyUp);
}

// Input mapping follows the orientation of the last display created. With orientation 1, the pen
// at panel (239, 0) lands at view (0, 0) and Right becomes Up, while a command message keeps its
// wParam.
TEST_F(HeadlessDisplayTest, InputIsMappedForTheDisplayCreatedLast) {
    DisplayParams p{0, 0, 1, 0};
    Display* display = DisplayCreate(nullptr, &p);
    Message pen{nullptr, kMsgPenDown, 0, PackPoint(239, 0), 0};
    DisplayMapInput(&pen);
    EXPECT_EQ(PointX(pen.lParam), 0);
    EXPECT_EQ(PointY(pen.lParam), 0);
    Message key{nullptr, kMsgKeyDown, kKeyRight, 0, 0};
    DisplayMapInput(&key);
    EXPECT_EQ(key.wParam, kKeyUp);
    Message command{nullptr, kMsgCommand, kKeyRight, PackPoint(239, 0), 0};
    DisplayMapInput(&command);
    EXPECT_EQ(command.wParam, kKeyRight);
    DisplayDestroy(display);

    // A new display with orientation 0 takes over the mapping, and points pass unchanged, even one
    // outside the panel.
    p = DisplayParams{0, 0, 0, 0};
    display = DisplayCreate(nullptr, &p);
    pen.lParam = PackPoint(-3, 17);
    DisplayMapInput(&pen);
    EXPECT_EQ(PointX(pen.lParam), -3);
    EXPECT_EQ(PointY(pen.lParam), 17);
    DisplayDestroy(display);
}

// By the codes in the SdlKeys test, 38, 40, 37 and 39 are Up, Down, Left and Right, 13 is Enter
// and 32 is Space. With orientation 1 the first four slots hold 39, 37, 38 and 40 instead, the
// directions turned with the panel.
TEST(DisplayKeyList, HoldsTheDirectionsForTheOrientationAndTheActionKeys) {
    uint16_t keys[16];
    DisplayKeyList(keys, 0);
    EXPECT_EQ(std::vector<uint16_t>(keys, keys + 8),
              (std::vector<uint16_t>{38, 40, 37, 39, 13, 32, 17, 16}));
    DisplayKeyList(keys, 1);
    EXPECT_EQ(std::vector<uint16_t>(keys, keys + 4), (std::vector<uint16_t>{39, 37, 38, 40}));
    // The action keys that follow must all be set, but their values are not pinned here.
    for (int i = 8; i < 16; ++i) EXPECT_NE(keys[i], 0);
}

TEST(DisplayOptions, CommandLineAndEnvironment) {
    // QUILLET_DISPLAY is cleared first so only the arguments decide.
    unsetenv("QUILLET_DISPLAY");
    struct Case {
        std::vector<const char*> args;
        int ok;
        DisplayBackend backend;
        int width, height, scale;
        std::vector<std::string> rest;
    } cases[] = {
        {{"q"}, 1, DisplayBackend::kSdl, 240, 320, 2, {"q"}},
        {{"q", "--headless", "a.rec"}, 1, DisplayBackend::kHeadless, 240, 320, 2, {"q", "a.rec"}},
        {{"q", "--scale", "3", "--size", "240x240"}, 1, DisplayBackend::kSdl, 240, 240, 3, {"q"}},
        {{"q", "--scale", "0"}, 0, DisplayBackend::kSdl, 240, 320, 2, {}},
        {{"q", "--scale", "9"}, 0, DisplayBackend::kSdl, 240, 320, 2, {}},
        {{"q", "--scale", "2x"}, 0, DisplayBackend::kSdl, 240, 320, 2, {}},
        {{"q", "--scale"}, 0, DisplayBackend::kSdl, 240, 320, 2, {}},
        {{"q", "--size", "240"}, 0, DisplayBackend::kSdl, 240, 320, 2, {}},
        {{"q", "--size", "x240"}, 0, DisplayBackend::kSdl, 240, 320, 2, {}},
        {{"q", "--size", "99999999999x1"}, 0, DisplayBackend::kSdl, 240, 320, 2, {}},
        {{"q", "--size", "8x8"}, 0, DisplayBackend::kSdl, 240, 320, 2, {}},
    };
    for (const Case& c : cases) {
        std::vector<char*> argv;
        for (const char* a : c.args) argv.push_back(const_cast<char*>(a));
        argv.push_back(nullptr);
        // argc excludes the terminating null. ParseDisplayArgs removes the options it takes,
        // leaving the program name and the other arguments in argv[0..argc).
        int argc = static_cast<int>(c.args.size());
        DisplayOptions options;
        char error[160];
        // ok is 1 or 0, and a failure must leave text in error. Rejected cases: scale 0, scale 9,
        // a scale with a suffix, a missing value, a size without both numbers, a size too large to
        // hold, and a size as small as 8 by 8.
        ASSERT_EQ(ParseDisplayArgs(&argc, argv.data(), &options, error, sizeof(error)), c.ok)
            << c.args.back();
        if (!c.ok) {
            EXPECT_NE(error[0], 0);
            continue;
        }
        EXPECT_EQ(options.backend, c.backend);
        EXPECT_EQ(options.width, c.width);
        EXPECT_EQ(options.height, c.height);
        EXPECT_EQ(options.scale, c.scale);
        EXPECT_EQ(std::vector<std::string>(argv.begin(), argv.begin() + argc), c.rest);
    }
    // With no arguments, the environment alone chooses the backend. An unknown name such as
    // "wayland" is an error.
    setenv("QUILLET_DISPLAY", "headless", 1);
    int argc = 1;
    char name[] = "q";
    char* argv[] = {name, nullptr};
    DisplayOptions options;
    char error[160];
    EXPECT_EQ(ParseDisplayArgs(&argc, argv, &options, error, sizeof(error)), 1);
    EXPECT_EQ(options.backend, DisplayBackend::kHeadless);
    setenv("QUILLET_DISPLAY", "wayland", 1);
    EXPECT_EQ(ParseDisplayArgs(&argc, argv, &options, error, sizeof(error)), 0);
    unsetenv("QUILLET_DISPLAY");
}

// With no DISPLAY or WAYLAND_DISPLAY and SDL forced onto X11, creating the default SDL display
// fails, and the printed reason names --headless. The environment and options are restored at the
// end.
TEST(SdlDisplay, WithoutADisplayFailsNamingHeadless) {
    std::string savedDisplay = std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "";
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    setenv("SDL_VIDEODRIVER", "x11", 1);
    DisplayOptions saved = CurrentDisplayOptions();
    SetDisplayOptions(DisplayOptions{});
    DisplayParams p;
    testing::internal::CaptureStderr();
    Display* display = DisplayCreate(nullptr, &p);
    std::string printed = testing::internal::GetCapturedStderr();
    EXPECT_EQ(display, nullptr);
    EXPECT_NE(printed.find("--headless"), std::string::npos) << printed;
    // Destroying the null result must be harmless.
    DisplayDestroy(display);
    SetDisplayOptions(saved);
    unsetenv("SDL_VIDEODRIVER");
    // DISPLAY is set again only when it had a value before the test.
    if (!savedDisplay.empty()) setenv("DISPLAY", savedDisplay.c_str(), 1);
}

// Letters map to upper-case codes and digits to themselves. A key with no code, such as Caps Lock,
// maps to 0.
TEST(SdlKeys, HostKeysBecomeTheProgramsCodes) {
    struct Case {
        int32_t sdl;
        uint32_t key;
    } cases[] = {
        {SDLK_LEFT, 37},   {SDLK_UP, 38},       {SDLK_RIGHT, 39},    {SDLK_DOWN, 40},
        {SDLK_RETURN, 13}, {SDLK_KP_ENTER, 13}, {SDLK_BACKSPACE, 8}, {SDLK_DELETE, 46},
        {SDLK_a, 'A'},     {SDLK_z, 'Z'},       {SDLK_0, '0'},       {SDLK_F1, 112},
        {SDLK_ESCAPE, 27}, {SDLK_SPACE, 32},    {SDLK_CAPSLOCK, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(KeyFromSdl(c.sdl), c.key) << c.sdl;
    // A printable key types text even with Shift held, but not with Ctrl, and Return types no
    // text.
    EXPECT_TRUE(KeyTypesText(SDLK_a, KMOD_LSHIFT));
    EXPECT_FALSE(KeyTypesText(SDLK_a, KMOD_LCTRL));
    EXPECT_FALSE(KeyTypesText(SDLK_RETURN, 0));
}

// TextToBytes turns UTF-8 into one byte per character. Code points up to 0xFF become that byte,
// while other characters, cut-short sequences and stray bytes each become one '?'.
TEST(SdlKeys, TypedTextBecomesBytes) {
    struct Case {
        const char* text;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"ab", {'a', 'b'}},
        {"\xc3\xa9", {0xE9}},     // é
        {"\xe2\x82\xac", {'?'}},  // the euro sign has no byte
        {"\xc3", {'?'}},          // cut short
        {"\x80z", {'?', 'z'}},    // stray continuation byte
        {"\xf0\x9f\x98\x80!", {'?', '!'}},
    };
    for (const Case& c : cases) {
        uint8_t out[32];
        // The length passed counts the terminating zero, which the output leaves out: "ab" gives 2
        // bytes.
        size_t n = TextToBytes(c.text, std::strlen(c.text) + 1, out, sizeof(out));
        EXPECT_EQ(std::vector<uint8_t>(out, out + n), c.bytes) << c.text;
    }
    uint8_t small[2];
    // Output stops at the buffer's size, so six characters into two bytes give 2.
    EXPECT_EQ(TextToBytes("abcdef", 7, small, sizeof(small)), 2u);
}

}  // namespace
