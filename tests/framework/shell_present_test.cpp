// Presenting, capturing, fading and the splash, on the headless display with a manual clock.
#include <gtest/gtest.h>

#include <vector>

#include "display/display.h"
#include "display/headless_display.h"
#include "framework/shell/back_buffer.h"
#include "framework/shell/present.h"
#include "framework/shell/program.h"
#include "framework/surface/image_load.h"
#include "framework/surface/primitives.h"
#include "shell_fixture.h"

namespace {

// Pure red, green and blue in 5-6-5 form, so a scaled or faded pixel can be checked by exact
// equality.
constexpr Colour565 kRed = 0xF800, kGreen = 0x07E0, kBlue = 0x001F;

// Returns a new w x h surface set to one colour; the caller owns it.
std::unique_ptr<Surface> Filled(int w, int h, Colour565 colour) {
    std::unique_ptr<Surface> s = CreateSurface(w, h);
    ClearSurface(s.get(), colour);
    return s;
}

// A 24-bit bottom-up BMP file of one colour per quadrant.
std::vector<uint8_t> QuadrantBmp(int w, int h, const uint8_t rgb[4][3]) {
    // Each stored row is padded to a multiple of four bytes: w = 2 gives 6 bytes rounded up to 8,
    // while w = 120 gives 360, already aligned.
    int rowBytes = (w * 3 + 3) & ~3;
    // 54 bytes are the 14-byte file header plus the 40-byte info header, with the pixels right
    // after them.
    uint32_t size = 54 + rowBytes * h;
    std::vector<uint8_t> b(size, 0);
    auto put32 = [&](int at, uint32_t v) {
        for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
    };
    // The header fields are little-endian: the magic, the file size, the pixel offset, the info
    // header size, the width, a positive height (so rows run bottom-up), one plane and 24 bits per
    // pixel. Compression and the other fields stay zero from the fill.
    b[0] = 'B';
    b[1] = 'M';
    put32(2, size);
    put32(10, 54);
    put32(14, 40);
    put32(18, w);
    put32(22, h);
    b[26] = 1;
    b[28] = 24;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            int top = h - 1 - y;  // rows are stored bottom-up
            // The quadrant index is 0 top-left, 1 top-right, 2 bottom-left and 3 bottom-right,
            // counted from the top of the image.
            int q = (top >= h / 2 ? 2 : 0) + (x >= w / 2 ? 1 : 0);
            uint8_t* p = &b[54 + y * rowBytes + x * 3];
            // Each pixel is stored blue, green, red, the reverse of the table's order.
            p[0] = rgb[q][2];
            p[1] = rgb[q][1];
            p[2] = rgb[q][0];
        }
    return b;
}

class ShellPresentTest : public ShellFixture {
  protected:
    // Makes a display of its own with default parameters; the fixture has already chosen the
    // headless backend, so the cast must succeed.
    void SetUp() override {
        ShellFixture::SetUp();
        DisplayParams p;
        display = DisplayCreate(nullptr, &p);
        headless = AsHeadless(display);
        ASSERT_NE(headless, nullptr);
    }
    void TearDown() override {
        DisplayDestroy(display);
        ShellFixture::TearDown();
    }
    // Reads the last presented frame, row-major, which assumes a display 240 pixels wide.
    uint16_t Shown(int x, int y) const { return headless->Frame()[y * 240 + x]; }

    Display* display = nullptr;
    HeadlessDisplay* headless = nullptr;
};

TEST_F(ShellPresentTest, PresentSurfaceCopiesOrScales) {
    auto red = Filled(240, 320, kRed);
    // A surface of the display's size is copied as it is.
    PresentSurface(display, red.get());
    EXPECT_EQ(headless->PresentCount(), 1);
    EXPECT_EQ(Shown(0, 0), kRed);
    EXPECT_EQ(Shown(239, 319), kRed);
    auto small = Filled(2, 2, kBlue);
    small->Row(1)[1] = kGreen;
    // A 2 x 2 surface is stretched so each pixel fills a 120 x 160 block: (119, 159) is still the
    // blue top-left one and (122, 162) the green bottom-right one.
    PresentSurface(display, small.get());
    EXPECT_EQ(Shown(0, 0), kBlue);
    EXPECT_EQ(Shown(119, 159), kBlue);
    EXPECT_EQ(Shown(122, 162), kGreen);
    EXPECT_EQ(Shown(239, 319), kGreen);
    // A null surface adds no present.
    PresentSurface(display, nullptr);
    EXPECT_EQ(headless->PresentCount(), 2);
}

TEST_F(ShellPresentTest, CaptureCopiesTheBackBufferAndPresents) {
    Surface* back = BackBufferSurface(display);
    ClearSurface(back, kGreen);
    back->Row(10)[20] = kRed;
    // A width and height of 0 ask for the display's own size.
    auto copy = CaptureDisplay(display, 0, 0);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->width, 240);
    EXPECT_EQ(copy->height, 320);
    EXPECT_EQ(copy->Row(10)[20], kRed);
    EXPECT_EQ(copy->Row(11)[20], kGreen);
    EXPECT_EQ(headless->PresentRequests(), 1);
    EXPECT_EQ(headless->PresentCount(), 1);
    // Half size halves the coordinates: the red pixel at (20, 10) lands at (10, 5).
    auto half = CaptureDisplay(display, 120, 160);
    ASSERT_NE(half, nullptr);
    EXPECT_EQ(half->width, 120);
    EXPECT_EQ(half->Row(5)[10], kRed);
    headless->SetAvailable(false);
    // With the display unavailable, the capture gives null.
    EXPECT_EQ(CaptureDisplay(display, 0, 0), nullptr);
    EXPECT_EQ(headless->PresentRequests(), 2);
    EXPECT_EQ(headless->PresentCount(), 1);  // the second capture showed nothing new
    // A null display gives null as well.
    EXPECT_EQ(CaptureDisplay(nullptr, 0, 0), nullptr);
}

TEST_F(ShellPresentTest, AFadeTakesSeventeenPacedStepsAndEndsOnTheImage) {
    ClearSurface(BackBufferSurface(display), 0);
    auto red = Filled(240, 320, kRed);
    uint32_t start = ClockMs();
    // The 500 ms asked for is paced as 17 steps of 15 ms on the manual clock, 255 ms in all.
    FadeToImage(display, red.get(), 500);
    EXPECT_EQ(ClockMs() - start, 17u * 15u);
    EXPECT_EQ(headless->PresentRequests(), 1 + 17);  // the capture, then the steps
    // The first step (level 32) is the captured screen again: nothing new to show.
    EXPECT_EQ(headless->PresentCount(), 1 + 16);
    EXPECT_EQ(Shown(0, 0), kRed);
    EXPECT_EQ(Shown(239, 319), kRed);

    // A different size is scaled to the display; duration 0 shows it at once.
    auto tiny = Filled(2, 2, kBlue);
    tiny->Row(0)[1] = kGreen;
    start = ClockMs();
    // A duration of 0 takes no clock time and leaves the scaled image shown; (239, 0) is the green
    // top-right pixel.
    FadeToImage(display, tiny.get(), 0);
    EXPECT_EQ(ClockMs(), start);
    EXPECT_EQ(Shown(0, 0), kBlue);
    EXPECT_EQ(Shown(239, 0), kGreen);
    EXPECT_EQ(Shown(0, 319), kBlue);

    // A negative duration never waits.
    start = ClockMs();
    FadeToImage(display, red.get(), -5);
    EXPECT_EQ(ClockMs(), start);
    EXPECT_EQ(Shown(0, 0), kRed);
}

TEST_F(ShellPresentTest, AFadeWithoutADisplayDoesNothing) {
    auto red = Filled(240, 320, kRed);
    headless->SetAvailable(false);
    uint32_t start = ClockMs();
    // With the display unavailable, the fade neither waits nor presents.
    FadeToImage(display, red.get(), 500);
    EXPECT_EQ(ClockMs(), start);
    EXPECT_EQ(headless->PresentCount(), 0);
    // With a null display the call need only return.
    FadeToImage(nullptr, red.get(), 500);
}

// Shows the bitmap resource numbered by splashId at start-up.
class SplashProgram : public TProgram {
  public:
    SplashProgram() {
        title = "QuilletSplash";
        frameRate = 20;
        splashId = 2;
        displayOptions = 2;
    }
};

TEST_F(ShellPresentTest, TheSplashFadesInHoldsAndFadesToBlack) {
    // Red, green, blue and white quadrants, at half the display's size in each direction.
    const uint8_t quadrants[4][3] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}};
    std::vector<uint8_t> bmp = QuadrantBmp(120, 160, quadrants);
    platform::ResourceEntry entries[] = {{platform::kBitmapResource, 2, bmp.data(), bmp.size()}};
    platform::ResourceModule module(entries, 1);

    SplashProgram program;
    uint32_t start = ClockMs();
    // Start-up runs the whole splash before it returns.
    ASSERT_NE(CreateProgramWindow(&program, &module), nullptr);
    HeadlessDisplay* shown = AsHeadless(program.display);
    ASSERT_NE(shown, nullptr);
    // Two fades of 17 steps of 15 ms around a hold of 1.5 s.
    EXPECT_EQ(ClockMs() - start, 2u * 17u * 15u + 1500u);
    // First frame, the splash's capture, and each fade's capture and steps; the captures and
    // each fade's first step show the screen as it already is.
    EXPECT_EQ(shown->PresentRequests(), 1 + 1 + 2 * (1 + 17));
    // One start-up frame plus 16 shown steps for each fade gives 33.
    EXPECT_EQ(shown->PresentCount(), 1 + 2 * 16);
    // The second fade ends on black, so every pixel is 0.
    for (uint16_t pixel : shown->Frame()) ASSERT_EQ(pixel, 0);
}

TEST_F(ShellPresentTest, TheSplashShowsTheImageScaledToTheDisplay) {
    const uint8_t quadrants[4][3] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}};
    std::vector<uint8_t> bmp = QuadrantBmp(120, 160, quadrants);
    platform::ResourceEntry entries[] = {{platform::kBitmapResource, 2, bmp.data(), bmp.size()}};
    platform::ResourceModule module(entries, 1);
    // Seen in the middle of the hold: a program whose clock stops there.
    struct Peek : SplashProgram {
        std::vector<uint16_t> held;
        // Replaces the splash with the fade-in alone and keeps the frame it ends on, so the image
        // can be checked before any fade to black.
        void ShowSplash() override {
            auto image = LoadImageResource(splashId, platform::kGifResource, module);
            ASSERT_NE(image, nullptr);
            FadeToImage(display, image.get(), 500);
            held = AsHeadless(display)->Frame();
        }
    };
    Peek program;
    ASSERT_NE(CreateProgramWindow(&program, &module), nullptr);
    ASSERT_EQ(program.held.size(), 240u * 320u);
    // The 120 x 160 image doubles to fill the display: index 239 is the top-right corner, 319 *
    // 240 the bottom-left and the last index the bottom-right, white as 0xFFFF.
    EXPECT_EQ(program.held[0], kRed);
    EXPECT_EQ(program.held[239], kGreen);
    EXPECT_EQ(program.held[319 * 240], kBlue);
    EXPECT_EQ(program.held[319 * 240 + 239], 0xFFFF);
}

TEST_F(ShellPresentTest, NoSplashImageSkipsTheSplash) {
    SplashProgram program;
    // A module with no entries, so there is no splash image.
    platform::ResourceModule empty(nullptr, 0);
    uint32_t start = ClockMs();
    ASSERT_NE(CreateProgramWindow(&program, &empty), nullptr);
    EXPECT_EQ(ClockMs(), start);
    // Only the black start-up frame was shown.
    EXPECT_EQ(AsHeadless(program.display)->PresentCount(), 1);
}

}  // namespace
