// Shared set-up for the list, scroll bar, combo, file list, edit and keypad tests: a window on
// the headless display whose procedure hands pen, key, character and timer messages to the
// desktop (as the application does), the interface font, and helpers that post input to the
// queue and run it.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "display/display.h"
#include "framework/font/font.h"
#include "framework/object/desktop.h"
#include "framework/surface/image_load.h"
#include "framework/surface/image_strip.h"
#include "framework/surface/primitives.h"
#include "platform/clock.h"
#include "platform/message/message_queue.h"
#include "platform/message/window.h"
#include "platform/resources.h"
#include "shell_fixture.h"

class ListFixture : public ShellFixture {
  protected:
    void SetUp() override {
        ShellFixture::SetUp();
        instance = this;
        window = CreateWindow("Lists", &ListFixture::Proc, nullptr);
        ASSERT_NE(window, nullptr);
        DisplayParams p;
        display = DisplayCreate(window, &p);
        ASSERT_NE(display, nullptr);
        ASSERT_EQ(Attach(&desktop, display, window), 1);
        ASSERT_EQ(FontLoad(&font, nullptr, 1), 1);
        SetFont(&desktop, &font);
    }
    void TearDown() override {
        ReleaseCapture();
        CurrentDesktop = nullptr;
        DisplayDestroy(display);
        DestroyWindow(window);
        instance = nullptr;
        ShellFixture::TearDown();
    }

    // Commands (273) that reached the application window, as (id, code, lParam).
    struct Command {
        uint32_t id, code;
        intptr_t lParam;
    };
    // Key and character messages that reached the window (posted by the keypad).
    std::vector<Message> posted;
    std::vector<Command> commands;
    // Runs for each command after it is recorded: an owner acting on a notification as the
    // application does (opening a menu, say).
    std::function<void(const Command&)> onCommand;

    static intptr_t Proc(Window* w, uint32_t message, uintptr_t wParam, intptr_t lParam) {
        ListFixture* self = instance;
        if (self && message == kMsgCommand) {
            Command command{LowWord(wParam), HighWord(wParam), lParam};
            self->commands.push_back(command);
            if (self->onCommand) self->onCommand(command);
            return 0;
        }
        if (self && (message == kMsgKeyDown || message == kMsgChar))
            self->posted.push_back({w, message, wParam, lParam, 0});
        if (self && ((message >= kMsgKeyDown && message <= kMsgChar) || message == kMsgTimer ||
                     (message >= kMsgPenMove && message <= kMsgPenUp)))
            return self->desktop.HandleMessage(message, wParam, lParam);
        return DefaultWindowProc(w, message, wParam, lParam);
    }

    // Runs every message that is waiting (timers that are due included).
    void Pump() {
        Message m;
        while (CurrentThreadQueue()->Peek(&m)) DispatchMessage(&m);
    }
    void Post(uint32_t message, uintptr_t wParam, intptr_t lParam) {
        PostMessage(window, message, wParam, lParam);
        Pump();
    }
    void PenDown(int x, int y) { Post(kMsgPenDown, 0, PackPoint(x, y)); }
    void PenMove(int x, int y) { Post(kMsgPenMove, 0, PackPoint(x, y)); }
    void PenUp(int x, int y) { Post(kMsgPenUp, 0, PackPoint(x, y)); }
    void Tap(int x, int y) {
        PenDown(x, y);
        PenUp(x, y);
    }
    void Key(uint32_t key) { Post(kMsgKeyDown, key, 0); }
    void Char(char c) { Post(kMsgChar, uint8_t(c), 0); }
    // Lets time pass in steps of 10 ms, running the timers that fall due.
    void Wait(uint32_t ms) {
        for (uint32_t t = 0; t < ms; t += 10) {
            ClockAdvanceMs(10);
            Pump();
        }
    }
    // Paints the whole desktop over a grey background into the back buffer and returns it.
    Surface* Paint() {
        Surface* s = LockBackBuffer(&desktop);
        if (!s) return nullptr;
        ClearSurface(s, kBackdrop);
        desktop.HandleMessage(kMsgPaint, reinterpret_cast<uintptr_t>(s), 0);
        return s;
    }
    std::vector<Command> CommandsWithCode(uint32_t code) const {
        std::vector<Command> out;
        for (const Command& c : commands)
            if (c.code == code) out.push_back(c);
        return out;
    }
    // A bitmap resource as an image strip of columns x rows with its key colour.
    ImageStrip Strip(int32_t id, int32_t columns, int32_t rows, Colour565 key) {
        images.push_back(LoadImageResource(id, platform::kBitmapResource, nullptr));
        ImageStrip strip;
        ImageStripInit(&strip, images.back().get(), columns, rows, key);
        return strip;
    }

    static constexpr Colour565 kBackdrop = 0xAD55;
    static inline ListFixture* instance = nullptr;
    Window* window = nullptr;
    Display* display = nullptr;
    TDesktop desktop;
    Font font;
    std::vector<std::unique_ptr<Surface>> images;
};
