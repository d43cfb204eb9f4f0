// TProgram: the program's frame. It keeps the single application window, owns the display,
// shows the splash image, runs the frame-timed main loop and turns window messages into calls
// of its virtual operations. The application derives from it and sets the six values.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>

#include "platform/instance/single_instance.h"
#include "platform/resources.h"

class Display;
class Window;

// Key codes for the display's orientation: [0] up, [1] down, [2] left, [3] right, [4]-[7]
// action keys, [8]-[15] further keys.
struct KeyList {
    uint16_t key[16] = {};
};

class TProgram {
  public:
    TProgram();

    // Operations in slot order.
    // 0: stores the orientation, replaces the display, clears it to black and presents the
    // first frame; 0 when no display could be opened.
    virtual int CreateDisplay(int32_t orientation, int32_t width, int32_t height);
    // 1: fades the splash image in, holds it 1.5 s and fades to black; nothing without one.
    virtual void ShowSplash();
    // 2: one frame; 0 ends the program.
    virtual int Frame();
    // 3: whether a close request may close the window.
    virtual int QueryClose();
    // 4: inside window creation; 0 makes the creation fail.
    virtual int OnCreate();
    // 5: after the display and the splash.
    virtual void OnInit();
    // 6: at the end of Run; its result is Run's.
    virtual int OnExit();
    // 7: pen, key, timer, command, size and application messages.
    virtual intptr_t OnMessage(uint32_t message, uintptr_t wParam, intptr_t lParam);
    // 8: the main loop.
    virtual int Run();
    // 9, 10: the program went to the background / came to the front.
    virtual void OnDeactivate();
    virtual void OnActivate();
    // A document handed over by a later start of the program (an absolute host path). Called by
    // the main loop between messages, never inside a modal loop; nothing by default.
    virtual void OnOpenDocument(const char* hostPath);

    // Destroys the display and, when it still exists, the window.
    virtual ~TProgram();
    TProgram(const TProgram&) = delete;
    TProgram& operator=(const TProgram&) = delete;

    Window* window = nullptr;
    const platform::ResourceModule* module = nullptr;  // none: the program's own resources
    std::string title;                                 // window title; also the single-instance key
    int32_t frameRate = 0;                             // frames per second of the main loop
    int32_t splashId = 0;
    int32_t iconId = 0;
    int32_t displayOptions = 0;  // passed to the display unchanged
    int32_t orientation = 0;     // 0-3
    Display* display = nullptr;  // owned
    KeyList keyList;
    int32_t active = 0;         // 1 while the program is the active window
    int32_t frameInterval = 0;  // ms per frame = 1000 / frame rate
    // Set before CreateProgramWindow: when the program already runs, this document (an absolute
    // host path) is handed over to it instead of only bringing it to the front.
    std::string handOverDocument;
    // Set by CreateProgramWindow when the running program took handOverDocument.
    bool documentHandedOver = false;

  private:
    friend intptr_t ProgramWindowProc(Window*, uint32_t, uintptr_t, intptr_t);
    friend Window* CreateProgramWindow(TProgram*, const platform::ResourceModule*);

    bool closeQueryRunning_ = false;
    bool destroying_ = false;
    // The window a later start of the program asks to come to the front (read on the
    // single-instance listener thread).
    std::atomic<Window*> frontWindow_{nullptr};
    SingleInstance instance_;
};

// The one program object, set at window creation.
extern TProgram* TheProgram;

// Start-up: refuses a second instance (beep; the running one comes to the front), creates the
// window (OnCreate), the display and the key list, shows the splash and calls OnInit. Returns
// the window, or none when the program must end.
Window* CreateProgramWindow(TProgram* program, const platform::ResourceModule* module);

// The application window's procedure.
intptr_t ProgramWindowProc(Window* window, uint32_t message, uintptr_t wParam, intptr_t lParam);

// Posts the close message (16) to the program's window; the close then goes through QueryClose.
void RequestClose();
