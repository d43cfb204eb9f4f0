/*
 * The SDL2 backend: a hidden window of the panel size times the scale, shown by the first present,
 * whose surface receives each shown frame turned to the panel and enlarged. The same object is the
 * window's event source and window host, so SDL events become pen, key, character, activation,
 * paint and close messages posted to the window. Open must succeed before any other use;
 * CreateSdlDisplay deletes the object otherwise.
 */
#include "display/sdl_display.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "display/display_backend.h"
#include "display/orientation.h"
#include "display/sdl_keys.h"
#include "display/sdl_window_activity.h"
#include "platform/message/message_queue.h"
#include "platform/message/window.h"

namespace {

// Floor division, so a pointer just left of or above the window maps to -1, not 0.
int32_t FloorDiv(int32_t value, int32_t by) {
    // Example: -1 / 2 gives -1 and -3 / 2 gives -2, where plain division gives 0 and -1; positive
    // values divide as usual.
    return value >= 0 ? value / by : -((-value + by - 1) / by);
}

class SdlDisplay : public Display, public EventSource, public WindowHost {
  public:
    SdlDisplay(Window* window, int32_t panelWidth, int32_t panelHeight, int32_t orientation,
               int32_t options, int32_t scale)
        : Display(panelWidth, panelHeight, orientation, options), window_(window), scale_(scale) {}

    // Detaches from the queue and the window only while still their source and host, then destroys
    // the window before the video subsystem goes. videoUp_ is set only after a driver is accepted,
    // so the subsystem that Open already quit for a rejected driver is not quit twice.
    ~SdlDisplay() override {
        if (queue_ && queue_->Source() == this) queue_->SetEventSource(nullptr);
        if (IsWindow(window_) && window_->Host() == this) window_->SetHost(nullptr);
        if (sdlWindow_) SDL_DestroyWindow(sdlWindow_);
        if (videoUp_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    bool Open() {
        // Set before the video subsystem starts: no accelerated window framebuffer, no touch
        // events made from the mouse, and touches turned into mouse events so a touch screen
        // reaches Translate as the pen.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
        SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return Fail("no display could be opened");
        if (!RealVideoDriver()) {
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
            SDL_SetError("only an invisible video driver is available");
            return Fail("no display could be opened");
        }
        videoUp_ = true;
        const char* title = IsWindow(window_) && *window_->Title() ? window_->Title() : "Quillet";
        // Created hidden; the first present (kPresentFirst), or Raise, shows it.
        sdlWindow_ =
            SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             panelWidth_ * scale_, panelHeight_ * scale_, SDL_WINDOW_HIDDEN);
        if (!sdlWindow_) return Fail("the window could not be created");
        SDL_Surface* surface = SDL_GetWindowSurface(sdlWindow_);
        if (!surface) return Fail("the window has no surface");
        int bytes = surface->format->BytesPerPixel;
        // Convert writes only 16-bit or 32-bit window pixels.
        if (bytes != 2 && bytes != 4) return Fail("the window's pixel format is not supported");
        // One look-up from every RGB565 value to the window's own pixel value.
        colours_.resize(65536);
        // Each channel is widened by repeating its top bits: red 31 gives 248 | 7 = 255.
        for (uint32_t c = 0; c < 65536; ++c) {
            uint32_t r = c >> 11, g = (c >> 5) & 63, b = c & 31;
            colours_[c] = SDL_MapRGB(surface->format, static_cast<Uint8>(r << 3 | r >> 2),
                                     static_cast<Uint8>(g << 2 | g >> 4),
                                     static_cast<Uint8>(b << 3 | b >> 2));
        }
        // This event type serves only Wake. Translate ignores it, so all it does is end a wait in
        // WaitHost.
        wakeEvent_ = SDL_RegisterEvents(1);
        SDL_StartTextInput();
        // Hooked up last, after every step that can fail, so a failed Open leaves no host or event
        // source pointing at the object about to be deleted.
        if (IsWindow(window_)) {
            window_->SetHost(this);
            queue_ = window_->Queue();
            queue_->SetEventSource(this);
        }
        return true;
    }

    bool Lock() override { return sdlWindow_ != nullptr; }

    void Show(int32_t options) override {
        if (options == kPresentFirst) {
            SDL_ShowWindow(sdlWindow_);
            SDL_RaiseWindow(sdlWindow_);
        }
        Put(pixels_.data(), static_cast<size_t>(pitch_ / 2));
    }

    // EventSource
    void Pump() override {
        SDL_Event event;
        while (SDL_PollEvent(&event)) Translate(event);
    }
    void WaitHost(int timeoutMs) override {
        SDL_Event event;
        // A negative timeout waits without limit; only the one event that ends the wait is
        // translated, and a timeout or error translates nothing.
        int got = timeoutMs < 0 ? SDL_WaitEvent(&event) : SDL_WaitEventTimeout(&event, timeoutMs);
        if (got) Translate(event);
    }
    void Wake() override {
        SDL_Event event;
        std::memset(&event, 0, sizeof(event));
        event.type = wakeEvent_;
        SDL_PushEvent(&event);
    }

    // WindowHost
    void Raise() override {
        SDL_ShowWindow(sdlWindow_);
        SDL_RestoreWindow(sdlWindow_);
        SDL_RaiseWindow(sdlWindow_);
    }
    void CapturePointer(bool captured) override {
        // Capture stays on while the caller asks for it or the left button is held, so ending one
        // keeps the other's capture.
        captured_ = captured;
        SDL_CaptureMouse(captured_ || penDown_ ? SDL_TRUE : SDL_FALSE);
    }

  private:
    // Without a desktop SDL falls back to a video driver that shows nothing; the program would
    // run unseen. Those drivers are taken only when SDL_VIDEODRIVER names them.
    static bool RealVideoDriver() {
        const char* driver = SDL_GetCurrentVideoDriver();
        // Every driver passes except offscreen and dummy, which pass only when SDL_VIDEODRIVER
        // names exactly the driver SDL chose.
        if (!driver) return false;
        if (std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0) return true;
        const char* chosen = SDL_getenv("SDL_VIDEODRIVER");
        return chosen && std::strcmp(chosen, driver) == 0;
    }

    bool Fail(const char* what) {
        std::fprintf(stderr,
                     "Quillet: %s (%s). Run with --headless to use the display in memory "
                     "instead of a window.\n",
                     what, SDL_GetError());
        return false;
    }

    void Post(uint32_t message, uintptr_t wParam, intptr_t lParam) {
        PostMessage(window_, message, wParam, lParam);
    }

    void PostPen(uint32_t message, int32_t x, int32_t y) {
        // Window pixels to display pixels, still in panel coordinates: at scale 2, x 5 gives 2 and
        // x -1 gives -1.
        Post(message, 0, PackPoint(FloorDiv(x, scale_), FloorDiv(y, scale_)));
    }

    void Translate(const SDL_Event& event) {
        switch (event.type) {
            case SDL_MOUSEBUTTONDOWN:
                // Only the left button is the pen, and a press while it is already down is
                // ignored, so pen downs are not posted twice in a row.
                if (event.button.button != SDL_BUTTON_LEFT || penDown_) break;
                penDown_ = true;
                // Capturing keeps the motion and the release reported when the pointer leaves the
                // window in the middle of a stroke.
                SDL_CaptureMouse(SDL_TRUE);
                PostPen(kMsgPenDown, event.button.x, event.button.y);
                break;
            case SDL_MOUSEMOTION:
                // A stylus only moves while it touches the screen.
                if (penDown_) PostPen(kMsgPenMove, event.motion.x, event.motion.y);
                break;
            case SDL_MOUSEBUTTONUP:
                if (event.button.button != SDL_BUTTON_LEFT || !penDown_) break;
                penDown_ = false;
                if (!captured_) SDL_CaptureMouse(SDL_FALSE);
                PostPen(kMsgPenUp, event.button.x, event.button.y);
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                uint32_t key = KeyFromSdl(event.key.keysym.sym);
                if (!key) break;
                intptr_t flags = 0;
                if (KeyTypesText(event.key.keysym.sym, event.key.keysym.mod))
                    flags |= kKeyTextFollows;
                if (event.key.repeat) flags |= intptr_t(1) << 30;  // the key was already down
                Post(event.type == SDL_KEYDOWN ? kMsgKeyDown : kMsgKeyUp, key, flags | 1);
                break;
            }
            case SDL_TEXTINPUT: {
                uint8_t bytes[sizeof(event.text.text)];
                size_t count =
                    TextToBytes(event.text.text, sizeof(event.text.text), bytes, sizeof(bytes));
                // Each byte becomes its own character message; code points above 255 arrive as
                // '?'.
                for (size_t i = 0; i < count; ++i) Post(kMsgChar, bytes[i], 1);
                break;
            }
            case SDL_WINDOWEVENT: {
                SdlWindowActivity::Outcome outcome = activity_.Take(event.window.event);
                // Invalidated first, so the next present shows the back buffer even when it equals
                // the frame shown last.
                if (outcome.invalidate) Invalidate();
                // An uncovered window shows its last frame again at once, whichever loop is
                // running (a modal one may wait for input before it presents again).
                if (outcome.paint && !Shown().empty())
                    Put(Shown().data(), static_cast<size_t>(Parameters().width));
                if (outcome.activate) Post(kMsgActivate, outcome.active ? 1 : 0, 0);
                if (outcome.paint) Post(kMsgPaint, 0, 0);
                break;
            }
            case SDL_QUIT:
                // The close button (and an interrupt or termination signal) asks the window to
                // close.
                Post(kMsgClose, 0, 0);
                break;
            default:
                break;
        }
    }

    // Puts a frame (rows `stride` pixels apart) into the window.
    void Put(const uint16_t* frame, size_t stride) {
        // Fetched on every put because SDL may replace the surface when the window changes size.
        SDL_Surface* surface = SDL_GetWindowSurface(sdlWindow_);
        if (!surface) return;
        // When a surface that needs locking cannot be locked, this frame is dropped.
        if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return;
        Convert(surface, frame, stride);
        if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
        SDL_UpdateWindowSurface(sdlWindow_);
    }

    // Frame to the window surface: turned to the panel, each pixel scale x scale.
    void Convert(SDL_Surface* surface, const uint16_t* frame, size_t stride) {
        // Clamped to the surface so a smaller surface is not overrun: a surface 400 pixels wide at
        // scale 2 with a 240-pixel panel converts 200 columns.
        int32_t width = std::min(surface->w / scale_, panelWidth_);
        int32_t height = std::min(surface->h / scale_, panelHeight_);
        int bytes = surface->format->BytesPerPixel;
        const DisplayParams& p = Parameters();
        row_.resize(static_cast<size_t>(panelWidth_));
        for (int32_t py = 0; py < height; ++py) {
            // Orientation 0 passes the row straight through the colour table; the other
            // orientations look up each panel pixel's back buffer point through PanelToView.
            if (p.orientation == 0) {
                const uint16_t* in = &frame[static_cast<size_t>(py) * stride];
                for (int32_t px = 0; px < width; ++px) row_[px] = colours_[in[px]];
            } else {
                for (int32_t px = 0; px < width; ++px) {
                    int32_t vx, vy;
                    PanelToView(p.orientation, panelWidth_, panelHeight_, px, py, &vx, &vy);
                    row_[px] = colours_[frame[static_cast<size_t>(vy) * stride + vx]];
                }
            }
            uint8_t* first = static_cast<uint8_t*>(surface->pixels) +
                             static_cast<size_t>(py) * scale_ * surface->pitch;
            // Scale 2 on a 32-bit surface writes each pixel twice directly; the general loops
            // below repeat it scale times.
            if (bytes == 4 && scale_ == 2) {
                uint32_t* out = reinterpret_cast<uint32_t*>(first);
                for (int32_t px = 0; px < width; ++px, out += 2) out[0] = out[1] = row_[px];
            } else if (bytes == 4) {
                uint32_t* out = reinterpret_cast<uint32_t*>(first);
                for (int32_t px = 0; px < width; ++px)
                    for (int32_t k = 0; k < scale_; ++k) *out++ = row_[px];
            } else {
                uint16_t* out = reinterpret_cast<uint16_t*>(first);
                for (int32_t px = 0; px < width; ++px)
                    for (int32_t k = 0; k < scale_; ++k) *out++ = static_cast<uint16_t>(row_[px]);
            }
            // The finished row is copied to the next scale - 1 surface rows, which completes each
            // scale x scale block.
            for (int32_t k = 1; k < scale_; ++k)
                std::memcpy(first + static_cast<size_t>(k) * surface->pitch, first,
                            static_cast<size_t>(width) * scale_ * bytes);
        }
    }

    Window* window_;
    int32_t scale_;
    SDL_Window* sdlWindow_ = nullptr;
    bool videoUp_ = false;
    MessageQueue* queue_ = nullptr;
    uint32_t wakeEvent_ = 0;
    // The left button has been held since the last pen down; this blocks doubled downs and ups and
    // gates pen moves.
    bool penDown_ = false;
    bool captured_ = false;
    SdlWindowActivity activity_;
    // 65536 window pixel values indexed by RGB565 colour, filled once in Open.
    std::vector<uint32_t> colours_;
    std::vector<uint32_t> row_;
};

}  // namespace

Display* CreateSdlDisplay(Window* window, int32_t panelWidth, int32_t panelHeight,
                          int32_t orientation, int32_t options, int32_t scale) {
    // A scale below 1 is raised to 1, because the window size is multiplied by it and pen
    // coordinates are divided by it.
    auto* display = new SdlDisplay(window, panelWidth, panelHeight, orientation, options,
                                   scale < 1 ? 1 : scale);
    if (!display->Open()) {
        delete display;
        return nullptr;
    }
    return display;
}
