/*
 * Runs a modal editing screen over the current recording. Open saves and rebuilds the shared
 * transport bar, adds the buttons and scroll bar to the desktop, builds the waveform envelope and
 * captures the painted display as a background surface. Run then calls Pass until Ok or quit, and
 * Close undoes every change to the screens. Pass first syncs the cursor and view with playback,
 * then routes commands, pen events and the timer to their handlers, which all share the second
 * values a, b, cursor, view and length. Each tick redraws the wave, the bar and the controls onto
 * the background, and each edit goes through the clipboard editor before the length, the scroll
 * range and the affected envelope views are refreshed.
 */
#include "app/editing/cutting_room.h"

#include <algorithm>
#include <cmath>

#include "app/desktop/program_paths.h"
#include "app/engine/format_time.h"
#include "app/screens/my_game.h"
#include "display/display.h"
#include "framework/shell/present.h"
#include "framework/surface/primitives.h"
#include "platform/clock.h"
#include "platform/message/message_queue.h"
#include "platform/message/window.h"

namespace {

// The box spans x 10..230 and kBoxHeight rows, which Open centres vertically.
constexpr int32_t kBoxLeft = 10, kBoxRight = 230, kBoxHeight = 220;
constexpr int32_t kWaveLeft = 15, kWaveRight = kWaveLeft + kWaveColumns;  // 15..224
constexpr int32_t kWaveTop = 30, kWaveRows = 50;                          // below the box top
constexpr Colour565 kLight = 0xBE9E;
constexpr Colour565 kDark = 0x8D7B;
constexpr Colour565 kTitle = 0x0010;
constexpr Colour565 kSunkenDark = 0x4357;
constexpr Colour565 kSunkenLight = 0xD71F;
constexpr Colour565 kSelection = 0x030C;
constexpr Colour565 kWave = 0x07FF;
constexpr Colour565 kSelectedWave = 0xFFFF;
constexpr Colour565 kCursor = 0xF800;
constexpr Colour565 kTimeText = 0xFFE0;

// A cell of the check-box strip as a button that reports each tap, its label on the right.
void SetupOption(UIButton* button, int32_t id, const char* label, const ImageStrip* strip) {
    Setup(button, id, label, LABEL_RIGHT);
    SetFlags(button, OBJ_VISIBLE | OBJ_HAS_LABEL | OBJ_NOTIFY_APP);
    SetStyle(button, 0);
    SetImage(button, strip, 2);
}

}  // namespace

CuttingRoom::CuttingRoom(MyGame& game)
    : game_(game), editor_(game.engine, game, ProgramPath(kClipboardFileName)) {}

// Close runs only when Open got far enough to change the screens.
CuttingRoom::~CuttingRoom() {
    if (built_) Close();
}

bool CuttingRoom::InWaveArea(int32_t x, int32_t y) const {
    return x >= kWaveLeft && x < kWaveRight && y >= top_ + kWaveTop &&
           y < top_ + kWaveTop + kWaveRows;
}

// Each column is 10/210 s, about 0.048 s: with view 20, x 120 gives (120 - 15) * 10 / 210 + 20 =
// 25 s. The cap puts a tap right of the recording's end on its end.
double CuttingRoom::TimeAt(int32_t x) const {
    double t = double(x - kWaveLeft) * kViewSeconds / kWaveColumns + view;
    return std::min(t, length);
}

bool CuttingRoom::Open(const char* path) {
    // A missing or empty path, or any answer but 1, returns before the screens are touched, so
    // built_ stays false and neither Close nor the destructor undo anything.
    if (!path || !path[0] || ConfirmLargeFile(path, game_) != 1) return false;
    game_.prefs.loopMode = 0;  // the selection loops here; the Enable box is left as it is
    game_.ShowPleaseWait();
    Screens& s = game_.screens;
    SetFont(&desktop, &s.interfaceFont);
    Attach(&desktop, game_.display, game_.window);
    // This is set before any shared state changes, so the destructor's Close still undoes them
    // when a later step such as the envelope build returns false.
    built_ = true;
    // This centres the box: on a 320-row surface top_ is 50.
    top_ = (s.surfaceHeight - kBoxHeight) / 2;
    bottom_ = top_ + kBoxHeight;
    // The engine's length is refreshed before the envelope is built, because Build reads
    // engine.lengthSeconds.
    game_.engine.lengthSeconds = game_.engine.LengthSeconds();
    length = game_.engine.lengthSeconds;

    SetupPushButton(&ok, kIdCuttingOk, "Ok");
    Move(&ok, 170, bottom_ - 30, 50, 20);
    Insert(&desktop, &ok);
    Setup(&scroll, kIdViewScroll, nullptr, 0);
    SetFlags(&scroll, OBJ_VISIBLE | OBJ_NOTIFY_APP);
    ScrollBarSetStyle(&scroll, SB_HORIZONTAL);
    ScrollBarSetArrows(&scroll, &s.cuttingArrowStrip);
    Move(&scroll, kWaveLeft, top_ + 82, kWaveColumns, 15);
    // The range covers whole seconds 0..length with a ten-second page, so the bar's value is the
    // view's start in seconds.
    SetScrollRange();
    Insert(&desktop, &scroll);
    struct Option {
        UIButton* button;
        int32_t id;
        const char* label;
        int32_t x, y;
    };
    const Option options[] = {
        {&cut, kIdCut, "Cut", 20, 140},
        {&copy, kIdCopy, "Copy", 20, 160},
        {&paste, kIdPaste, "Paste", 20, 180},
        {&fadeIn, kIdFadeIn, "Fade In", 80, 140},
        {&fadeOut, kIdFadeOut, "Fade Out", 80, 160},
        {&selectAll, kIdSelectAll, "Select All", 80, 180},
    };
    // Each option is placed relative to top_, so the layout follows the box.
    for (const Option& o : options) {
        SetupOption(o.button, o.id, o.label, &s.checkStrip);
        Move(o.button, o.x, top_ + o.y, 15, 15);
        Insert(&desktop, o.button);
    }
    // timer_ records that Close must kill this timer.
    SetTimer(game_.window, kCuttingRoomTimer, kCuttingRoomTimerMs);
    timer_ = true;

    // The transport bar without its Record button.
    UIToolBar* bar = &s.transportBar;
    // The bar is copied whole so Close can put the screens' bar back; the room rebuilds the very
    // object the screens draw.
    savedTransport_ = *bar;
    ToolBarClear(bar);
    ToolBarAdd(bar, kCmdToStart, 4, TB_RADIO | TB_GROUP);
    ToolBarAdd(bar, kCmdRewind, 6, TB_RADIO);
    ToolBarAdd(bar, kCmdStop, 1, TB_RADIO);
    ToolBarAdd(bar, kCmdPlay, 0, TB_RADIO);
    ToolBarAdd(bar, kCmdFastForward, 5, TB_RADIO);
    ToolBarAdd(bar, kCmdToEnd, 2, TB_RADIO);
    ToolBarAdd(bar, kCmdPause, 3, TB_TOGGLE);
    ToolBarMove(bar, kWaveLeft, top_ + 100);

    // The box is painted into the back buffer when one can be locked, and the display then holds
    // it for the capture below.
    if (Surface* back = LockBackBuffer(&desktop)) PaintBackground(back);
    // On failure the caller returns 0, and the destructor's Close still restores the bar and kills
    // the timer.
    if (!envelope.Build(game_.engine)) return false;
    // This captured screen is the surface each Tick draws onto; Tick draws nothing while it is
    // absent.
    background = CaptureDisplay(game_.display, 0, 0);
    // With follow true, the first Pass reads the engine's position even though nothing is playing.
    view = a = b = cursor = 0;
    follow = true;
    return true;
}

void CuttingRoom::PaintBackground(Surface* back) {
    Screens& s = game_.screens;
    const UIToolBar& bar = s.transportBar;
    // The back buffer is cleared first, then the box is drawn in three bands split at the bar:
    // light above, a gradient of the bar's height, and dark below.
    FillRect(back, 0, 0, back->width, back->height, 0, 16);
    FillRect(back, kBoxLeft, top_, kBoxRight, bar.y - 1, kLight, 0);
    GradientRect(back, kBoxLeft, bar.y, kBoxRight - kBoxLeft + 1, bar.cellHeight, kLight, kDark, 1);
    FillRect(back, kBoxLeft, bar.y + bar.cellHeight, kBoxRight, bottom_, kDark, 0);
    DrawFrame(back, kBoxLeft + 1, top_ + 1, kBoxRight - 1, bottom_ - 1, 0);
    GradientRect(back, 12, top_ + 7, 216, s.titleFont.height + 1, kDark, kLight, 0);
    DrawText(&s.titleFont, back, 20, top_ + 6, "Cutting Room", kTitle, 0);
    // The sunken bevel frames the wave area and the scroll bar, rows top_+29..top_+97.
    DrawBevel(back, 14, top_ + 29, 226, top_ + 97, kSunkenDark, kSunkenLight);
    ToolBarDraw(&bar, back);
}

int CuttingRoom::Run() {
    int result = 0;
    // All the work happens in Pass, which sets result before it returns false.
    while (Pass(&result)) {
    }
    return result;
}

bool CuttingRoom::Pass(int* result) {
    // Follow runs before the wait, so the view already matches a playing position when the message
    // arrives.
    Follow();
    Message message;
    if (ModalGetMessage(&desktop, &message) <= 0) {
        PostQuitMessage(0);  // the main loop ends the program
        *result = 0;
        return false;
    }
    switch (message.message) {
        case kMsgCommand:
            // Only the control id in the low word of wParam is used; a true result means Ok.
            if (Command(static_cast<int32_t>(LowWord(message.wParam)))) {
                *result = 1;
                return false;
            }
            break;
        case kMsgPenDown:
            PenDown(PointX(message.lParam), PointY(message.lParam));
            break;
        case kMsgPenMove:
            PenMove(PointX(message.lParam), PointY(message.lParam));
            break;
        case kMsgPenUp:
            PenUp();
            break;
        case kMsgTimer:
            // Other timers of the window are ignored here.
            if (message.wParam == kCuttingRoomTimer) Tick();
            break;
        default:
            break;
    }
    return true;
}

void CuttingRoom::Follow() {
    // When the run is stopped, the engine's position is read only once after follow is set (Open,
    // or a cut near the end); otherwise it is read on every pass.
    if (game_.run.State() == kRunStopped && !follow) return;
    cursor = game_.engine.PositionSeconds();
    // This keeps the cursor between one and nine seconds into the view: with view 10 and cursor
    // 19.5 the view moves to 10.5, unless that would pass length - 10.
    if (cursor > view + 9) view = std::min(cursor - 9, length - kViewSeconds);
    // Scrolling back leaves the cursor one second in and never takes the view below 0.
    if (cursor < view + 1) view = std::max(cursor - 1, 0.0);
    // The bar shows where the view starts, as dragging it sets it.
    ScrollBarSetValue(&scroll, static_cast<int32_t>(view));
    // follow is one-shot.
    follow = false;
}

void CuttingRoom::SetScrollRange() {
    // The cast drops the fraction: a 25.7 s recording gives a range of 0..25.
    ScrollBarSetRange(&scroll, 0, static_cast<int32_t>(length), kViewSeconds);
}

void CuttingRoom::SetPosition(double seconds) {
    game_.engine.SetPositionSeconds(seconds);
}

void CuttingRoom::LengthChanged() {
    // This must follow every edit that changes the length; a, b and cursor are clamped so none
    // points past the new end.
    length = game_.engine.lengthSeconds;
    SetScrollRange();
    a = std::min(a, length);
    b = std::min(b, length);
    cursor = std::min(cursor, length);
}

bool CuttingRoom::Command(int32_t id) {
    // These are taken before the switch, so Cut still uses the selection as it was before a, b and
    // cursor move to lo.
    const double lo = std::min(a, b), hi = std::max(a, b);
    switch (id) {
        case kIdCuttingOk:
            return true;
        case kIdCut:
            // An empty selection does nothing.
            if (a == b) break;
            // The edit replaces the file that a run would be reading.
            game_.run.Stop(true);
            game_.ShowPleaseWait();
            if (editor_.CutToClipboard(lo, hi)) {
                LengthChanged();
                // Only views from the cut onward change, and Rebuild also drops views past the
                // new, shorter length.
                envelope.Rebuild(game_.engine, lo, length);
                a = b = cursor = lo;
                SetPosition(cursor);
                // When the view now reaches past the end, it is pulled back and follow is set so
                // the next Follow reads the engine's position.
                if (view + kViewSeconds > length) {
                    view = std::max(length - kViewSeconds, 0.0);
                    follow = true;
                }
            }
            break;
        case kIdCopy:
            if (a == b) break;
            game_.ShowPleaseWait();
            editor_.CopyToClipboard(a, b);
            ClockSleepMs(500);
            break;
        case kIdPaste:
            game_.run.Stop(true);
            game_.ShowPleaseWait();
            // A paste goes in at the cursor, not at the selection.
            if (editor_.PasteFromClipboard(cursor)) {
                LengthChanged();
                // Rebuild cannot go past the arrays' capacity, so a lengthened recording gets a
                // full Build with new arrays.
                envelope.Build(game_.engine);
            }
            break;
        case kIdFadeIn:
        case kIdFadeOut:
            game_.run.Stop(true);
            game_.ShowPleaseWait();
            if (editor_.FadeRange(a, b, id == kIdFadeOut ? 1 : 0)) {
                // For a stretch from 12 to 27 s, the Rebuild below recomputes views 1 and 2, that
                // is 10..30 s.
                LengthChanged();
                // Every view the stretch touches, the one that holds its end included.
                envelope.Rebuild(game_.engine, lo, hi + kViewSeconds);
            }
            break;
        case kIdSelectAll:
            a = 0;
            b = length;
            break;
        case kIdViewScroll:
            // Dragging the bar sets the view to whole seconds.
            view = ScrollBarGetValue(&scroll);
            break;
        default:
            break;
    }
    // Only Ok closes the screen.
    return false;
}

void CuttingRoom::PenDown(int32_t x, int32_t y) {
    // A selection starts only while the run is stopped: a tap in the wave area puts a, b and the
    // cursor at the tapped time and moves playback there.
    if (game_.run.State() == kRunStopped && InWaveArea(x, y)) {
        dragging = true;
        double t = TimeAt(x);
        SetPosition(t);
        a = b = cursor = t;
        // Capture keeps pen moves and the pen-up coming to this window when the pen leaves the
        // wave area during the drag.
        SetCapture(game_.window);
    }
    UIToolBar* bar = &game_.screens.transportBar;
    // This is checked whether or not a drag started; ToolBarTrack follows the pen, and only a
    // positive id is acted on.
    if (ToolBarHit(bar, x, y)) {
        int32_t id = ToolBarTrack(bar, game_.display, x, y);
        if (id > 0) Transport(id);
    }
}

void CuttingRoom::PenMove(int32_t x, int32_t y) {
    if (!dragging || game_.run.State() != kRunStopped) return;
    // A coordinate above 4096 is taken as 0, so it falls left of the wave area and scrolls the
    // view left.
    if (x > 4096) x = 0;
    if (y > 4096) y = 0;
    // Past one end only: the other end's scrolling stops, or the two would cancel out.
    if (x < kWaveLeft) {
        scrollLeft = true;
        scrollRight = false;
        // Only b and the cursor move during a drag while a stays where the pen went down; here
        // they pin to the view's left edge and Tick scrolls them further.
        b = cursor = view;
    } else if (x < kWaveRight) {
        // Only the column counts: a drag that wanders above or below the wave goes on.
        double t = TimeAt(x);
        b = cursor = t;
        scrollLeft = scrollRight = false;
    } else {
        scrollRight = true;
        scrollLeft = false;
        // Right of the area, b and the cursor go to the view's right edge, but never past the
        // recording's end.
        b = cursor = std::min(view + kViewSeconds, length);
    }
    SetPosition(cursor);
}

void CuttingRoom::PenUp() {
    // Only what PenDown captured is released.
    if (dragging) ReleaseCapture();
    dragging = scrollLeft = scrollRight = false;
    // A drag to the left leaves b before a, so the swap makes a <= b after release.
    if (a > b) std::swap(a, b);
}

void CuttingRoom::Transport(int32_t id) {
    // What the room adds to each command before the screens' own handling.
    switch (id) {
        case kCmdPlay: {
            const double lo = std::min(a, b), hi = std::max(a, b);
            // A selection longer than one second loops; a shorter one plays on from the cursor.
            loopSelection = hi - lo > 1.0;
            // Outside the selection, playback starts at its start: cursor 40 with a selection of
            // 12..27 starts at 12.
            if (loopSelection && (cursor < lo || cursor > hi)) SetPosition(lo);
            break;
        }
        case kCmdToStart:
            view = cursor = 0;
            ScrollBarSetValue(&scroll, 0);
            break;
        case kCmdToEnd:
            cursor = length;
            // This puts the last ten seconds in view: length 25 gives view 15, and a recording
            // under ten seconds gives 0.
            view = std::max(length - kViewSeconds, 0.0);
            ScrollBarSetValue(&scroll, static_cast<int32_t>(view));
            break;
        default:
            break;
    }
    // Every command, these included, then reaches the screens' own transport handling.
    game_.TransportCommand(id);
}

void CuttingRoom::Tick() {
    RunController& run = game_.run;
    switch (run.State()) {
        case kRunFastForwarding:
            // Winding is driven by this timer: FastForward or Rewind is called once per tick.
            run.FastForward();
            break;
        case kRunRewinding:
            run.Rewind();
            break;
        case kRunPlaying: {
            // The end is where the audio ends, which the worker reports.
            if (run.endReached.load() || cursor >= game_.engine.ExactLengthSeconds()) {
                run.Stop(true);
            } else if (loopSelection && cursor >= std::max(a, b)) {
                // Play again from the selection's start: the worker ends before the stream
                // moves, and starts again reading from there.
                run.Stop(false);
                SetPosition(std::min(a, b));
                run.Play();
            }
            break;
        }
        default:
            break;
    }
    if (dragging) {
        // While a drag rests past an end, each tick moves the view 0.1 s (about two columns) and
        // drags b and the cursor with it, about 3.3 s of recording per second at the 30 ms tick.
        if (scrollLeft && view > 0) {
            view -= 0.1;
            if (view < 0) view = 0;
            b = cursor = view;
            SetPosition(cursor);
        }
        // Scrolling right stops once the last ten seconds are shown, with b then at view + 10.
        if (scrollRight && view < length - kViewSeconds) {
            view = std::min(view + 0.1, length - kViewSeconds);
            b = cursor = view + kViewSeconds;
            SetPosition(cursor);
        }
        ScrollBarSetValue(&scroll, static_cast<int32_t>(view));
    }
    // Nothing is drawn until Open has captured the background.
    if (!background) return;
    DrawWave(background.get());
    ToolBarDraw(&game_.screens.transportBar, background.get());
    DrawDesktop(&desktop, background.get(), 0);
}

void CuttingRoom::DrawWave(Surface* surface) {
    const int32_t top = top_ + kWaveTop, last = top + kWaveRows - 1;
    // The baseline is 25 rows below the area's top, its middle row, so values of up to 25 either
    // way stay inside the 50 rows.
    const int32_t baseline = top_ + 55;
    FillRect(surface, kWaveLeft, top, kWaveRight - 1, last, 0, 0);
    // This is the global column at the view's left edge, at 21 columns per second: view 12.5 gives
    // p0 262.
    const int64_t p0 = static_cast<int64_t>(kWaveColumns * view * 0.1);
    const int64_t pc = static_cast<int64_t>(kWaveColumns * cursor * 0.1);
    int64_t s0 = 0, s1 = 0;
    if (a != b) {
        const double lo = std::min(a, b), hi = std::max(a, b);
        // The selection columns are made relative to the view and clamped to 0..209; a selection
        // wholly outside the view leaves s0 >= s1, so nothing is filled.
        s0 = std::max<int64_t>(static_cast<int64_t>(kWaveColumns * lo * 0.1) - p0, 0);
        s1 =
            std::min<int64_t>(static_cast<int64_t>(kWaveColumns * hi * 0.1) - p0, kWaveColumns - 1);
        if (s0 < s1)
            FillRect(surface, kWaveLeft + int32_t(s0), top, kWaveLeft + int32_t(s1), last,
                     kSelection, 0);
    }
    for (int32_t c = 0; c < kWaveColumns; ++c) {
        int8_t high = 0, low = 0;
        // Columns past the envelope's last whole view stay empty.
        if (!envelope.Column(p0 + c, &high, &low)) continue;
        const int32_t x = kWaveLeft + c;
        // Columns inside the selection get the selected colour.
        const Colour565 colour = (s0 <= c && c < s1) ? kSelectedWave : kWave;
        // A flat column is a single pixel; otherwise the line starts at baseline - high and spans
        // high - low.
        if (high == low)
            PutPixel(surface, x, baseline, colour);
        else
            VLine(surface, x, baseline - high, high - low, colour);
    }
    // Only inside the wave area: a line on its right edge would never be painted over.
    if (p0 <= pc && pc < p0 + kWaveColumns)
        VLine(surface, kWaveLeft + int32_t(pc - p0), top, kWaveRows - 1, kCursor);
    Font* font = &game_.screens.interfaceFont;
    // The cursor is truncated to whole seconds before formatting.
    const char* text = FormatTime(static_cast<int>(cursor));
    // A filled box behind the time keeps it apart from the wave columns drawn beneath it.
    FillRect(surface, 16, top_ + 32, 18 + TextWidth(font, text, 0), top_ + 30 + font->height, 0, 0);
    DrawText(font, surface, 17, top_ + 31, text, kTimeText, 0);
}

void CuttingRoom::Close() {
    // This guard lets OpenCuttingRoom call Close and the destructor call it again harmlessly.
    if (!built_) return;
    built_ = false;
    if (timer_) KillTimer(game_.window, kCuttingRoomTimer);
    timer_ = false;
    if (dragging) ReleaseCapture();
    dragging = false;
    background.reset();
    envelope.Free();
    // The bar with its Record button again, showing what the run is doing.
    UIToolBar* bar = &game_.screens.transportBar;
    // The room's bar is copied before the saved one is put back, so each command's checked state
    // carries over by id: a Play checked in the room stays checked on the screens' bar.
    UIToolBar room = *bar;
    *bar = savedTransport_;
    for (int32_t i = 0; i < bar->count; ++i) {
        int32_t inRoom = ToolBarFind(&room, bar->buttons[i].id);
        // Pressed is always cleared, so no button is left drawn down.
        bar->buttons[i].flags &= ~uint32_t(TB_CHECKED | TB_PRESSED);
        if (ToolBarTest(&room, inRoom, TB_CHECKED)) bar->buttons[i].flags |= TB_CHECKED;
    }
    ToolBarMove(bar, 0, 60);
    RemoveAllChildren(&desktop);
    game_.SelectScreen(game_.currentScreen);
    game_.run.UpdatePositionSlider(true);
    // The file list is read again, since the edits replace the recording's file.
    game_.RereadFileList();
}

int MyGame::OpenCuttingRoom(const char* path) {
    // The room lives on the stack for one modal session; Close runs here, so the destructor later
    // finds built_ false.
    CuttingRoom room(*this);
    // This returns 0 when the user cancelled or the envelope could not be built.
    if (!room.Open(path)) return 0;
    int result = room.Run();
    room.Close();
    return result;
}
