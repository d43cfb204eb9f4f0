// The Cutting Room: a modal screen that shows ten seconds of the current recording at a time as
// a min/max waveform, lets the pen select a stretch (dragging past either end scrolls), plays
// it (looping a selection longer than a second) with its own transport bar, and applies the
// clipboard operations and fades to it.
#pragma once

#include <cstdint>
#include <memory>

#include "app/editing/clipboard_editor.h"
#include "app/editing/envelope.h"
#include "framework/controls/button.h"
#include "framework/controls/tool_bar.h"
#include "framework/list/scroll_bar.h"
#include "framework/object/desktop.h"
#include "platform/message/message.h"

class MyGame;

// Control ids of the screen.
enum CuttingRoomId : int32_t {
    kIdCuttingOk = 1,
    kIdCut = 5,
    kIdCopy = 6,
    kIdPaste = 7,
    kIdFadeIn = 8,
    kIdFadeOut = 9,
    kIdSelectAll = 10,
    kIdViewScroll = 200,
};

// Timer of the screen's redraw and winding, every 30 ms.
constexpr uintptr_t kCuttingRoomTimer = 10;
constexpr uint32_t kCuttingRoomTimerMs = 30;

class CuttingRoom {
  public:
    explicit CuttingRoom(MyGame& game);
    ~CuttingRoom();
    CuttingRoom(const CuttingRoom&) = delete;
    CuttingRoom& operator=(const CuttingRoom&) = delete;

    // Asks about a large recording, builds the screen, paints it and the envelope. False when
    // the user cancelled or memory ran out (the screens are then left as they are).
    bool Open(const char* path);
    // The screen's loop until Ok (1) or the quit message (0, posted again).
    int Run();
    // One pass of the loop: follows the playback, waits for the next message and handles it.
    // False when the screen is to close (`*result`: 1 Ok, 0 quitting).
    bool Pass(int* result);
    // Gives the screens back: timer killed, transport bar restored, current screen attached.
    void Close();

    // The wave area: x 15..224, y top + 30 .. top + 79.
    int32_t top() const { return top_; }
    bool InWaveArea(int32_t x, int32_t y) const;
    // Seconds shown at column x of the wave area in the current view, not above the length.
    double TimeAt(int32_t x) const;

    // Editing state, in seconds.
    double view = 0, a = 0, b = 0, cursor = 0, length = 0;
    bool follow = true, dragging = false, scrollLeft = false, scrollRight = false;
    bool loopSelection = false;

    TDesktop desktop;
    UIButton ok, cut, copy, paste, fadeIn, fadeOut, selectAll;
    UIScrollBar scroll;
    Envelope envelope;
    std::unique_ptr<Surface> background;

  private:
    void Follow();
    // Returns true when Ok was chosen.
    bool Command(int32_t id);
    void PenDown(int32_t x, int32_t y);
    void PenMove(int32_t x, int32_t y);
    void PenUp();
    void Transport(int32_t id);
    void Tick();
    void PaintBackground(Surface* back);
    void DrawWave(Surface* surface);
    void SetScrollRange();
    void SetPosition(double seconds);
    // After an edit: the new length, the scroll range and the selection checked against it.
    void LengthChanged();

    MyGame& game_;
    ClipboardEditor editor_;
    UIToolBar savedTransport_;
    int32_t top_ = 0, bottom_ = 0;
    bool built_ = false, timer_ = false;
};
