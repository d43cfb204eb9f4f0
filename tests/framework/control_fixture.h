// Shared set-up for the control, dialog and menu tests: a window on the headless display with a
// desktop attached, the interface font, and helpers to post input, pump the queue and read
// pixels. A window message 1024 takes a snapshot of the shown frame, so a test can look at a
// dialog or menu while its own loop runs (those loops hand application messages to the window).
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "display/display.h"
#include "display/headless_display.h"
#include "framework/font/font.h"
#include "framework/object/desktop.h"
#include "framework/shell/back_buffer.h"
#include "framework/surface/primitives.h"
#include "platform/message/message_queue.h"
#include "platform/message/window.h"
#include "shell_fixture.h"

namespace control_test {

constexpr uint32_t kSnapshot = 1024;

struct WindowLog {
    std::vector<Message> got;  // everything but create and destroy
    std::vector<std::vector<uint16_t>> snapshots;
    Display* display = nullptr;
};

inline WindowLog& Log() {
    static WindowLog log;
    return log;
}

inline intptr_t LoggingWindowProc(Window* window, uint32_t message, uintptr_t wParam,
                                  intptr_t lParam) {
    if (message == kSnapshot && Log().display)
        Log().snapshots.push_back(AsHeadless(Log().display)->Frame());
    if (message != kMsgCreate && message != kMsgDestroy)
        Log().got.push_back(Message{window, message, wParam, lParam, 0});
    return DefaultWindowProc(window, message, wParam, lParam);
}

inline int R(uint16_t c) {
    return c >> 11;
}
inline int G(uint16_t c) {
    return (c >> 5) & 63;
}
inline int B(uint16_t c) {
    return c & 31;
}

class UiFixture : public ShellFixture {
  protected:
    void SetUp() override {
        ShellFixture::SetUp();
        Log() = WindowLog{};
        window = CreateWindow("Controls", LoggingWindowProc, nullptr);
        SetFocusWindow(window);
        DisplayParams p;
        display = DisplayCreate(window, &p);
        ASSERT_NE(display, nullptr);
        Log().display = display;
        ASSERT_EQ(Attach(&desktop, display, window), 1);
        ASSERT_EQ(FontLoad(&font, nullptr, 1), 1);
        SetFont(&desktop, &font);
    }
    void TearDown() override {
        Log().display = nullptr;
        ReleaseCapture();
        DisplayDestroy(display);
        DestroyWindow(window);
        ShellFixture::TearDown();
    }

    // Straight to the desktop, as the application's message handler passes it on.
    intptr_t Pen(uint32_t message, int x, int y) {
        return desktop.HandleMessage(message, 0, PackPoint(x, y));
    }
    // Into the queue, for the loops that read it.
    void Post(uint32_t message, uintptr_t wParam = 0, intptr_t lParam = 0) {
        PostMessage(window, message, wParam, lParam);
    }
    void PostPen(uint32_t message, int x, int y) { Post(message, 0, PackPoint(x, y)); }
    void PostKey(unsigned key) {
        Post(kMsgKeyDown, key, 0);
        Post(kMsgKeyUp, key, 0);
    }
    // Takes every waiting message; returns the command messages among them.
    std::vector<Message> Commands() {
        std::vector<Message> commands;
        Message m;
        while (CurrentThreadQueue()->Peek(&m))
            if (m.message == kMsgCommand) commands.push_back(m);
        return commands;
    }
    // Fills the back buffer and shows it.
    void ShowScreen(Colour565 colour) {
        ASSERT_TRUE(DisplayLock(display));
        ClearSurface(BackBufferSurface(display), colour);
        DisplayPresent(display, kPresentFrame);
    }
    void Paint() {
        ShowScreen(0);
        DrawDesktop(&desktop, nullptr, 0);
    }
    const std::vector<uint16_t>& Frame() { return AsHeadless(display)->Frame(); }
    uint16_t Pixel(int x, int y) { return Frame()[static_cast<size_t>(y) * Width() + x]; }
    int Width() { return DisplayParameters(display).width; }
    int Height() { return DisplayParameters(display).height; }

    Window* window = nullptr;
    Display* display = nullptr;
    TDesktop desktop;
    Font font;
};

}  // namespace control_test
