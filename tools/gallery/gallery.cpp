/*
 * Runs the widget gallery: an application with five full-screen pages, switched by a radio tab bar
 * along the bottom edge. OnInit loads fonts and bitmap strips, sizes every page, builds each
 * page's controls and shows page 0. The Add helpers insert controls into a page or parent while
 * objects_ keeps ownership of them. Frame repaints the current page and then draws the transport
 * bar (page 2 only) and the tabs over it. OnMessage offers pen-downs to the tab bar and transport
 * bar first and passes the rest to the current page, and SetStatus and ShowDialog report into that
 * page's status line.
 */
#include "tools/gallery/gallery.h"

#include <cstdarg>
#include <cstdio>

#include "display/display.h"
#include "display/headless_display.h"
#include "framework/dialogs/instructions.h"
#include "framework/surface/image_load.h"
#include "framework/surface/primitives.h"
#include "tools/gallery/gallery_tabs.h"

namespace {

constexpr Colour565 kPageBackground = 0x8D7B;
constexpr Colour565 kButtonFace = 0xBE9E;
constexpr Colour565 kFrame = 0x2210;
constexpr Colour565 kWhite = 0xFFFF;
constexpr int32_t kTabWidth = 48;
const char* const kTabLabels[kGalleryPages] = {"Buttons", "Text", "Bars", "Dialogs", "Lists"};
const char* const kHeadings[kGalleryPages] = {"Buttons and check boxes", "Statics and group boxes",
                                              "Tool bar and image buttons",
                                              "Message dialog and menus",
                                              "Lists, sliders and edit field"};

// The application's dialog look: colours, fonts and the rectangle it passes.
constexpr DialogScheme kDialogScheme = {0xC61F, 0x0000, 0xFFFF, 0xFFE0};
constexpr DialogRect kDialogRect = {10, 0, 230, 200};

const char* const kTransportNames[] = {"",       "Play",         "Stop",  "To start", "To end",
                                       "Rewind", "Fast forward", "Pause", "Record"};

// Maps a dialog result to the label of its button: in a yes/no dialog Ok reads Yes and Cancel
// reads No, and with DLG_OK_DONT_SHOW alone Cancel reads Don't show.
const char* ResultName(int32_t flags, int32_t result) {
    if (result == kDialogQuit) return "quit";
    if (result == kDialogOk) return flags & DLG_YES_NO ? "Yes" : "Ok";
    if (result == kDialogCancel)
        return flags & DLG_YES_NO ? "No" : flags & DLG_OK_DONT_SHOW ? "Don't show" : "Cancel";
    return "none";
}

}  // namespace

intptr_t GalleryPage::HandleMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) {
    // Only a paint message that carries a surface in wParam draws here, filling the whole page and
    // adding the heading with a rule under it; every message then goes on to TDesktop.
    if (message == kMsgPaint && wParam) {
        Surface* s = reinterpret_cast<Surface*>(wParam);
        FillRect(s, 0, 0, width - 1, height - 1, background, 0);
        if (heading && headingFont) {
            DrawText(headingFont, s, 6, 3, heading, kWhite, 0);
            HLine(s, 6, 4 + headingFont->height, width - 12, kWhite);
        }
    }
    return TDesktop::HandleMessage(message, wParam, lParam);
}

Gallery::Gallery() {
    title = "Quillet Gallery";
    frameRate = 20;
    displayOptions = 2;
}

Gallery::~Gallery() {
    objects_.clear();  // before the pages they sit in
}

UIButton* Gallery::AddButton(GalleryPage* page, TObject* parent, int32_t id, const char* label,
                             int32_t x, int32_t y, int32_t w, int32_t h, uint32_t style) {
    // The control is set up and inserted while the unique_ptr owns it, then moved into objects_,
    // so the returned pointer stays valid until objects_ is cleared.
    auto button = std::make_unique<UIButton>();
    UIButton* b = button.get();
    Setup(b, id, nullptr, 0);
    SetFlags(b, OBJ_VISIBLE | OBJ_NOTIFY_APP);
    if (label) SetLabel(b, label, 0);
    Move(b, x, y, w, h);
    SetStyle(b, style);
    // Only framed buttons get the gallery's face and frame colours.
    if (style & BTN_FRAMED) {
        b->face = kButtonFace;
        b->frameColour = kFrame;
    }
    // A null parent puts the button straight into the page.
    Insert(parent ? parent : page, b);
    objects_.push_back(std::move(button));
    return b;
}

UIStatic* Gallery::AddStatic(TObject* parent, const char* text, int32_t x, int32_t y, int32_t w,
                             int32_t h, uint16_t placement, Colour565 colour) {
    auto label = std::make_unique<UIStatic>();
    UIStatic* s = label.get();
    Setup(s, -1, nullptr, 0);
    SetLabel(s, text, placement);
    s->labelColour = colour;
    Move(s, x, y, w, h);
    Insert(parent, s);
    objects_.push_back(std::move(label));
    return s;
}

UIGroupBox* Gallery::AddGroup(TObject* parent, const char* groupTitle, int32_t x, int32_t y,
                              int32_t w, int32_t h) {
    auto group = std::make_unique<UIGroupBox>();
    UIGroupBox* g = group.get();
    Setup(g, -1, groupTitle, 0);
    g->frameColour = kWhite;
    Move(g, x, y, w, h);
    Insert(parent, g);
    objects_.push_back(std::move(group));
    return g;
}

void Gallery::OnInit() {
    FontLoad(&font_, module, 1);
    FontLoad(&titleFont_, module, 3);
    FontLoad(&bigFont_, module, 4);
    transportImage_ = LoadImageResource(100, platform::kBitmapResource, module);
    checkImage_ = LoadImageResource(102, platform::kBitmapResource, module);
    arrowImage_ = LoadImageResource(103, platform::kBitmapResource, module);
    faceImage_ = LoadImageResource(128, platform::kBitmapResource, module);
    ImageStripInit(&checkStrip_, checkImage_.get(), 3, 2, 0xFFFF);
    ImageStripInit(&arrowStrip_, arrowImage_.get(), 2, 2, 0xC618);
    ImageStripInit(&faceStrip_, faceImage_.get(), 1, 2, 0xC618);

    DisplayParams size = DisplayParameters(display);
    // Falls back to 240 x 320 when the display reports no size.
    int32_t w = size.width > 0 ? size.width : 240, h = size.height > 0 ? size.height : 320;
    tabImage_ = DrawTabImage(&font_, kTabLabels, kGalleryPages, kTabWidth, kPageBackground);
    ToolBarInit(&tabs_, tabImage_.get(), kTabWidth);
    // Centres the tabs horizontally on the bottom edge; at 240 wide the five 48-pixel tabs start
    // at x 0.
    ToolBarMove(&tabs_, (w - kTabWidth * kGalleryPages) / 2, h - kTabHeight);
    for (int32_t i = 0; i < kGalleryPages; ++i)
        ToolBarAdd(&tabs_, i + 1, i, TB_RADIO | (i == 0 ? TB_GROUP | TB_CHECKED : 0));

    for (int32_t i = 0; i < kGalleryPages; ++i) {
        GalleryPage& p = pages_[i];
        p.background = kPageBackground;
        p.heading = kHeadings[i];
        p.headingFont = &titleFont_;
        SetFont(&p, &font_);
        Move(&p, 0, 0, w, h);
    }
    BuildButtonsPage();
    BuildTextPage();
    BuildBarsPage();
    BuildDialogsPage();
    lists_ = BuildListsPage(&pages_[4], &font_, listsFolder.c_str());
    // Page 0 is selected only after every page has been built.
    SelectPage(0);
}

int Gallery::SelectPage(int32_t page) {
    // An out-of-range page is ignored with 0; a valid one is attached to the display, its tab
    // checked and the status text cleared.
    if (page < 0 || page >= kGalleryPages) return 0;
    page_ = page;
    Attach(&pages_[page], display, window);
    ToolBarClick(&tabs_, page);
    status_[0] = 0;
    return 1;
}

int Gallery::Frame() {
    Surface* back = LockBackBuffer(&pages_[page_]);
    // Without a back buffer the frame is skipped but still reported as done.
    if (!back) return 1;
    pages_[page_].HandleMessage(kMsgPaint, reinterpret_cast<uintptr_t>(back), 0);
    // The bars are drawn after the page paint so they lie on top of it.
    if (page_ == 2) ToolBarDraw(&transport_, back);
    ToolBarDraw(&tabs_, back);
    DisplayPresent(display, kPresentFrame);
    return 1;
}

void Gallery::TakeScreenshot() {
    HeadlessDisplay* headless = AsHeadless(display);
    // Only a headless display can take a screenshot, and others ignore the request; the frame is
    // kept in screenshot and saved as a PNG when a path is set, with the outcome in
    // screenshotSaved.
    if (!headless) return;
    screenshot = headless->Frame();
    if (!screenshotPath.empty()) screenshotSaved = SaveFramePng(display, screenshotPath.c_str());
}

intptr_t Gallery::OnMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) {
    GalleryPage* page = &pages_[page_];
    switch (message) {
        case kGalleryScreenshot:
            TakeScreenshot();
            return 1;
        case kMsgCommand:
            // The command id is the low word of wParam, read as signed.
            Command(static_cast<int16_t>(LowWord(wParam)), lParam);
            return 1;
        case kMsgPenDown: {
            int32_t x = PointX(lParam), y = PointY(lParam);
            // The tab bar gets first claim on a pen-down; a tracked id of 0 or less leaves the
            // page as it is, but the event is still consumed.
            if (ToolBarHit(&tabs_, x, y)) {
                int32_t id = ToolBarTrack(&tabs_, display, x, y);
                if (id > 0) SelectPage(id - 1);
                return 1;
            }
            if (page_ == 2 && ToolBarHit(&transport_, x, y)) {
                int32_t id = ToolBarTrack(&transport_, display, x, y);
                // Only ids 1 to 8 index kTransportNames; any other result is consumed with no
                // status.
                if (id > 0 && id <= 8) {
                    SetStatus("Transport: #002080%s", kTransportNames[id]);
                    // Like the application: stop leaves no button down.
                    if (id == 2) ToolBarUncheckGroup(&transport_, ToolBarFind(&transport_, 1));
                }
                return 1;
            }
            return page->HandleMessage(message, wParam, lParam);
        }
        case kMsgPenMove:
        case kMsgPenUp:
        case kMsgKeyDown:
        case kMsgKeyUp:
        case kMsgChar:
        case kMsgTimer:
            return page->HandleMessage(message, wParam, lParam);
        // Every other message returns 0, which marks it unhandled.
        default:
            return 0;
    }
}

void Gallery::SetStatus(const char* format, ...) {
    va_list args;
    va_start(args, format);
    // vsnprintf cuts text longer than status_ and always ends it with a terminator.
    std::vsnprintf(status_, sizeof status_, format, args);
    va_end(args);
    // On a page without a status line the text stays only in status_.
    if (UIStatic* line = status_line_[page_]) SetLabel(line, status_, LABEL_LEFT);
}

int32_t Gallery::ShowDialog(const char* text, const char* dialogTitle, int32_t flags) {
    TInstructions dialog;
    SetDialogFonts(&dialog, &titleFont_, &font_, &font_);
    dialog.scheme = &kDialogScheme;
    // DLG_CENTRE is always added to the caller's flags, and the result is then written to the
    // status line.
    int32_t result = dialog.Show(display, text, dialogTitle, &kDialogRect, flags | DLG_CENTRE);
    SetStatus("Result: #002080%s#000000 (%d)", ResultName(flags, result), result);
    return result;
}
