// Window messages: the record that travels through a message queue and the message numbers the
// program uses. The numbers are the program's own event codes; the object tree uses the same
// ones for its events.
#pragma once

#include <cstdint>

class Window;

struct Message {
    Window* window = nullptr;  // target window; none for a thread message (quit)
    uint32_t message = 0;
    uintptr_t wParam = 0;
    intptr_t lParam = 0;
    uint32_t time = 0;  // ClockMs() when posted
};

enum : uint32_t {
    kMsgCreate = 1,
    kMsgDestroy = 2,
    kMsgSize = 5,
    kMsgActivate = 6,
    kMsgPaint = 15,
    kMsgClose = 16,
    kMsgQuit = 18,
    kMsgEraseBackground = 20,
    kMsgKeyDown = 256,
    kMsgKeyUp = 257,
    kMsgChar = 258,
    kMsgCommand = 273,
    kMsgTimer = 275,
    kMsgPenMove = 512,
    kMsgPenDown = 513,
    kMsgPenUp = 514,
    kMsgButtonLast = 517,  // 515-517: the other pointer-button messages
    kMsgAppFirst = 1024,   // the application's own messages
    kMsgAppLast = 1224,
    // Handled by DefaultWindowProc: brings the window to the front (sent by a second instance).
    kMsgBringToFront = 0x8001,
};

// Key-message lParam bit: the key's character arrives as its own character message from the
// host, so TranslateMessage makes none for it.
constexpr intptr_t kKeyTextFollows = intptr_t(1) << 28;

// Pen coordinates travel as x | y << 16 (16-bit two's complement each, so negative values
// survive a capture outside the window).
inline intptr_t PackPoint(int x, int y) {
    return static_cast<intptr_t>((static_cast<uint32_t>(x) & 0xFFFFu) |
                                 ((static_cast<uint32_t>(y) & 0xFFFFu) << 16));
}
inline int PointX(intptr_t lParam) {
    return static_cast<int16_t>(lParam & 0xFFFF);
}
inline int PointY(intptr_t lParam) {
    return static_cast<int16_t>((lParam >> 16) & 0xFFFF);
}

// wParam/lParam halves.
inline uint32_t LowWord(uintptr_t v) {
    return static_cast<uint32_t>(v & 0xFFFF);
}
inline uint32_t HighWord(uintptr_t v) {
    return static_cast<uint32_t>((v >> 16) & 0xFFFF);
}
