#include "framework/shell/program.h"

#include <cstdio>

#include "display/display.h"
#include "framework/shell/back_buffer.h"
#include "framework/shell/present.h"
#include "framework/surface/image_load.h"
#include "framework/surface/primitives.h"
#include "platform/clock.h"
#include "platform/message/message_queue.h"
#include "platform/message/window.h"

TProgram* TheProgram = nullptr;

namespace {

constexpr int32_t kSplashFadeMs = 500;
constexpr uint32_t kSplashHoldMs = 1500;

}  // namespace

TProgram::TProgram() = default;

TProgram::~TProgram() {
    destroying_ = true;
    instance_.Release();
    DisplayDestroy(display);
    display = nullptr;
    // The window's procedure reaches the program through the window: it must not outlive it.
    if (IsWindow(window)) DestroyWindow(window);
    window = nullptr;
    if (TheProgram == this) TheProgram = nullptr;
}

int TProgram::CreateDisplay(int32_t newOrientation, int32_t width, int32_t height) {
    orientation = newOrientation;
    DisplayDestroy(display);
    DisplayParams params{width, height, orientation, displayOptions};
    display = DisplayCreate(window, &params);
    if (!display) return 0;
    if (DisplayLock(display)) ClearSurface(BackBufferSurface(display), 0);
    DisplayPresent(display, kPresentFirst);
    return 1;
}

void TProgram::ShowSplash() {
    std::unique_ptr<BitmapSurface> splash =
        LoadImageResource(splashId, platform::kGifResource, module);
    if (!splash) return;
    std::unique_ptr<Surface> screen = CaptureDisplay(display, 0, 0);
    if (!screen) return;  // nothing to show it on
    FadeToImage(display, splash.get(), kSplashFadeMs);
    ClockSleepMs(kSplashHoldMs);
    ClearSurface(screen.get(), 0);
    FadeToImage(display, screen.get(), kSplashFadeMs);
}

int TProgram::Frame() {
    return 1;
}
int TProgram::QueryClose() {
    return 1;
}
int TProgram::OnCreate() {
    return 1;
}
void TProgram::OnInit() {}
int TProgram::OnExit() {
    return 0;
}
intptr_t TProgram::OnMessage(uint32_t, uintptr_t, intptr_t) {
    return 0;
}
void TProgram::OnDeactivate() {}
void TProgram::OnActivate() {}
void TProgram::OnOpenDocument(const char*) {}

int TProgram::Run() {
    MessageQueue* queue = CurrentThreadQueue();
    active = 1;
    // A frame rate below 1 would divide by zero; it is taken as one frame a second.
    frameInterval = 1000 / (frameRate > 0 ? frameRate : 1);
    const uint32_t interval = static_cast<uint32_t>(frameInterval);
    uint32_t last = 0;
    bool framed = false;
    // Frames and messages take turns. After a frame the loop handles the messages waiting at
    // that moment before it draws again, so frames slower than the interval cannot starve the
    // pen, the keys or a close request. Messages that arrive meanwhile wait for the next turn
    // once a frame is due, so a stream of messages cannot hold frames back either.
    bool justFramed = false;  // the next message taken opens the turn after a frame
    size_t owed = 0;          // messages still to be handled in this turn
    Message message;
    for (;;) {
        // Documents handed over by a later start open here, at the main loop's own level: a
        // modal loop (a dialog over the current recording) never sees one change beneath it.
        // The knock that brought one also brought a message, which wakes this loop.
        std::string document;
        while (instance_.TakeDocument(&document)) OnOpenDocument(document.c_str());
        if (active) {
            uint32_t now = DisplayClock();
            uint32_t since = now - last;
            bool due = !framed || since >= interval;
            if (due && !justFramed && owed == 0) {
                last = now;
                framed = true;
                justFramed = true;
                if (!Frame()) {
                    DestroyWindow(window);
                    return OnExit();
                }
                continue;
            }
            if (!queue->Peek(&message)) {
                justFramed = false;
                owed = 0;
                // Nothing waiting: sleep on the queue until the next frame is due.
                if (!due) queue->Wait(static_cast<int>(interval - since));
                continue;
            }
            if (justFramed) {
                owed = queue->PendingCount();  // those behind this one
                justFramed = false;
            } else if (owed > 0) {
                --owed;
            }
        } else {
            // In the background: no frames, just wait for the next message.
            justFramed = false;
            owed = 0;
            if (queue->Get(&message) < 0) return OnExit();
        }
        if (message.message == kMsgQuit) return OnExit();
        TranslateMessage(&message);
        DispatchMessage(&message);
    }
}

intptr_t ProgramWindowProc(Window* window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
    TProgram* program = static_cast<TProgram*>(window->UserData());
    if (message == kMsgCreate) {
        program = reinterpret_cast<TProgram*>(lParam);
        if (!program) return -1;
        window->SetUserData(program);
        program->window = window;
        return program->OnCreate() ? 0 : -1;
    }
    if (!program) return DefaultWindowProc(window, message, wParam, lParam);

    if (message >= kMsgAppFirst && message <= kMsgAppLast) {
        program->OnMessage(message, wParam, lParam);
        return DefaultWindowProc(window, message, wParam, lParam);
    }
    switch (message) {
        case kMsgDestroy:
            program->frontWindow_.store(nullptr);
            if (!program->destroying_) PostQuitMessage(0);
            break;
        case kMsgSize:
            program->OnMessage(message, wParam, lParam);
            break;
        case kMsgActivate:
            if (LowWord(wParam) != 0) {
                program->active = 1;
                program->OnActivate();
            } else {
                program->active = 0;
                program->OnDeactivate();
            }
            break;
        case kMsgPaint:
            if (program->active && DisplayLock(program->display))
                DisplayPresent(program->display, kPresentAgain);
            break;
        case kMsgClose:
            if (program->closeQueryRunning_) return 0;
            {
                program->closeQueryRunning_ = true;
                int allow = program->QueryClose();
                program->closeQueryRunning_ = false;
                if (!allow) return 0;
            }
            break;
        case kMsgEraseBackground:
            return 1;
        case kMsgKeyDown:
        case kMsgKeyUp:
        case kMsgChar:
        case kMsgCommand:
        case kMsgTimer:
            program->OnMessage(message, wParam, lParam);
            break;
        default:
            if (message >= kMsgPenMove && message <= kMsgButtonLast)
                program->OnMessage(message, wParam, lParam);
            break;
    }
    return DefaultWindowProc(window, message, wParam, lParam);
}

Window* CreateProgramWindow(TProgram* program, const platform::ResourceModule* module) {
    if (!program) return nullptr;
    program->module = module;
    TheProgram = program;

    // One running program per user: a later start brings the running one to the front, and
    // hands it its document when it has one.
    std::atomic<Window*>* front = &program->frontWindow_;
    program->documentHandedOver = false;
    const char* document =
        program->handOverDocument.empty() ? nullptr : program->handOverDocument.c_str();
    SingleInstance::Result instance = program->instance_.Acquire(
        program->title.c_str(),
        [front] {
            if (Window* running = front->load()) BringWindowToFront(running);
        },
        nullptr, document);
    if (instance == SingleInstance::kHandedOver) {
        program->documentHandedOver = true;
        return nullptr;
    }
    if (instance == SingleInstance::kOtherRunning) {
        Beep();
        return nullptr;
    }
    if (instance == SingleInstance::kFailed)
        std::fprintf(stderr, "Quillet: the single-instance lock is not available; going on\n");

    Window* window = CreateWindow(program->title.c_str(), ProgramWindowProc, program);
    if (!window) {
        program->window = nullptr;
        program->instance_.Release();
        return nullptr;
    }
    program->frontWindow_.store(window);
    SetFocusWindow(window);
    program->CreateDisplay(program->orientation, 0, 0);
    DisplayKeyList(program->keyList.key, program->orientation);
    program->ShowSplash();
    program->OnInit();
    return window;
}

void RequestClose() {
    if (TheProgram) PostMessage(TheProgram->window, kMsgClose, 0, 0);
}
