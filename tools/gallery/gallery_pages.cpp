// The gallery's four pages. Positions fit both layouts (240 x 320 and 240 x 240): the rows
// of a page close up when the display is short.
#include <cstdio>

#include "framework/surface/image_strip.h"
#include "tools/gallery/gallery.h"
#include "tools/gallery/gallery_tabs.h"

namespace {

constexpr Colour565 kBlack = 0x0000;
constexpr Colour565 kWhite = 0xFFFF;
constexpr int32_t kTop = 26;  // below the heading
// The height of each one-row group. The buttons inside sit 10 to 14 pixels below its top.
constexpr int32_t kGroupHeight = 40;

// Row i of a page: 52 pixels apart in the tall layout, 44 in the short one.
int32_t Row(int32_t height, int32_t i) {
    // For example, row 4 lies at 26 + 4 * 52 = 234 on a 320-high page, and at 26 + 4 * 44 = 202 on
    // a 240-high one.
    return kTop + i * (height >= 300 ? 52 : 44);
}

}  // namespace

void Gallery::BuildButtonsPage() {
    GalleryPage* p = &pages_[0];
    // The page's height chooses between the tall and short spacing for every row below.
    int32_t h = p->height;
    // Groups take rows 0 to 3 and the status line row 4, so all five fit in either layout.
    UIGroupBox* push = AddGroup(p, "Push buttons", 5, Row(h, 0), 229, kGroupHeight);
    AddButton(p, push, kCmdFramed, "Framed", 8, 11, 52, 22, BTN_FRAMED);
    AddButton(p, push, kCmdFlat, "Flat", 70, 11, 44, 22, BTN_FRAMED | BTN_FLAT);
    AddButton(p, push, kCmdBare, "Bare", 124, 11, 44, 22, BTN_FRAMED | BTN_FLAT | BTN_NO_OUTLINE);
    UIButton* off = AddButton(p, push, kCmdDisabled, "Off", 178, 11, 44, 22, BTN_FRAMED);
    // The button is disabled through its object flags, and its label colour is set separately.
    off->flags |= OBJ_DISABLED;
    off->labelColour = 0x8410;

    UIGroupBox* checks = AddGroup(p, "Check boxes", 5, Row(h, 1), 229, kGroupHeight);
    // The check boxes are 15 x 15 images from checkStrip_ with their label to the right. This one
    // uses frame 0 and starts unchecked.
    UIButton* a = AddButton(p, checks, kCmdCheckA, "Enable", 8, 14, 15, 15, BTN_TOGGLE);
    SetImage(a, &checkStrip_, 0);
    a->labelPlacement = LABEL_RIGHT;
    UIButton* b =
        AddButton(p, checks, kCmdCheckB, "Set:", 82, 14, 15, 15, BTN_TOGGLE | BTN_CHECKED);
    SetImage(b, &checkStrip_, 1);
    b->labelPlacement = LABEL_RIGHT;
    // A toggle with a frame and no image, which shows the same state as a push-style button.
    AddButton(p, checks, kCmdCheckFramed, "Framed", 150, 10, 72, 22, BTN_FRAMED | BTN_TOGGLE);

    UIGroupBox* radios = AddGroup(p, "Radio group", 5, Row(h, 2), 229, kGroupHeight);
    const char* rates[] = {"8 kHz", "22 kHz", "44 kHz"};
    for (int32_t i = 0; i < 3; ++i) {
        // Only the first radio carries BTN_GROUP and BTN_CHECKED, so it starts the group and is
        // its initial choice. The x positions are 8, 82 and 156, and the ids run 120 to 122.
        uint32_t style = BTN_RADIO | (i == 0 ? BTN_GROUP | BTN_CHECKED : 0);
        UIButton* r = AddButton(p, radios, kCmdRadio8 + i, rates[i], 8 + i * 74, 14, 15, 15, style);
        SetImage(r, &checkStrip_, 2);
        r->labelPlacement = LABEL_RIGHT;
    }

    UIGroupBox* repeat = AddGroup(p, "Repeat while held", 5, Row(h, 3), 229, kGroupHeight);
    // BTN_REPEAT repeats the command while the button is held. Command steps repeatCount_ and
    // rewrites counter_ each time.
    AddButton(p, repeat, kCmdMinus, "-", 8, 11, 30, 22, BTN_FRAMED | BTN_REPEAT);
    AddButton(p, repeat, kCmdPlus, "+", 44, 11, 30, 22, BTN_FRAMED | BTN_REPEAT);
    // The first text matches what Command writes for a count of 0.
    counter_ = AddStatic(repeat,
                         "Count: #002080"
                         "0",
                         80, 11, 140, 22, LABEL_LEFT, kBlack);
    // status_line_ keeps one line per page, indexed by page number.
    status_line_[0] = AddStatic(p, "", 5, Row(h, 4), 229, 16, LABEL_LEFT, kBlack);
}

void Gallery::BuildTextPage() {
    GalleryPage* p = &pages_[1];
    int32_t h = p->height;
    int32_t y = kTop;
    const char* lines[] = {
        "Plain text in the interface font",
        "#FFFFFFWhite, #FFB0B0pink#FFFFFF and #B0FFFFcyan",
        "Base ^o  dark blue^x   and base again",
        "#000000|FFFF80 Opaque background |88ACD8 and back",
        "##1: two hashes draw one",
    };
    // Each line is 14 high on a 16-pixel pitch. After all five lines, y is 26 + 80 = 106.
    for (const char* line : lines) {
        AddStatic(p, line, 5, y, 229, 14, LABEL_LEFT, kBlack);
        y += 16;
    }
    int32_t boxTop = y + 10;
    // The box starts at 116. It is 90 high on a tall page and 62 on a short one.
    int32_t boxHeight = h >= 300 ? 90 : 62;
    UIGroupBox* outer = AddGroup(p, "#FFFFFFA white title", 5, boxTop, 229, boxHeight);
    // The nested box's position is relative to the outer box. It is 24 pixels shorter, so it is 66
    // or 38 high.
    UIGroupBox* inner = AddGroup(outer, "#002080Nested", 10, 16, 209, boxHeight - 24);
    inner->frameColour = 0x0010;
    AddStatic(inner, "Titles sit in a gap of the edge", 5, 8, 190, 16, LABEL_LEFT, kBlack);

    // The label row lands at 116 + 90 + 26 = 232 on a tall page, and 116 + 62 + 18 = 196 on a
    // short one.
    int32_t placeTop = boxTop + boxHeight + (h >= 300 ? 26 : 18);
    // The same check box with its label on each side.
    const struct {
        const char* label;
        uint16_t placement;
        int32_t x;
    } places[] = {{"Left", LABEL_LEFT, 40},
                  {"Right", LABEL_RIGHT, 70},
                  {"Above", LABEL_ABOVE, 150},
                  {"Below", LABEL_BELOW, 195}};
    for (const auto& place : places) {
        UIButton* box =
            AddButton(p, nullptr, -1, place.label, place.x, placeTop, 15, 15, BTN_TOGGLE);
        SetImage(box, &checkStrip_, 0);
        box->labelPlacement = place.placement;
        box->labelColour = kWhite;
    }
    // The text page has no status line, so its entry stays null.
    status_line_[1] = nullptr;
}

void Gallery::BuildBarsPage() {
    GalleryPage* p = &pages_[2];
    int32_t h = p->height;
    AddStatic(p, "Transport bar (a UIToolBar):", 5, kTop, 229, 14, LABEL_LEFT, kBlack);
    // The bar is drawn from transportImage_. The 30 matches the bar's height used to place the
    // group below it.
    ToolBarInit(&transport_, transportImage_.get(), 30);
    ToolBarMove(&transport_, 0, kTop + 18);
    // The application's transport bar: a radio group and the pause toggle.
    ToolBarAdd(&transport_, 8, 7, TB_RADIO | TB_GROUP);
    ToolBarAdd(&transport_, 3, 4, TB_RADIO | TB_NOCHECK);
    ToolBarAdd(&transport_, 5, 6, TB_RADIO);
    ToolBarAdd(&transport_, 2, 1, TB_RADIO | TB_NOCHECK);
    ToolBarAdd(&transport_, 1, 0, TB_RADIO);
    ToolBarAdd(&transport_, 6, 5, TB_RADIO);
    ToolBarAdd(&transport_, 4, 2, TB_RADIO | TB_NOCHECK);
    ToolBarAdd(&transport_, 7, 3, TB_TOGGLE);

    // 26 + 18 puts the group at the bar's top, then 30 for the bar and a 12-pixel gap, giving 86.
    int32_t top = kTop + 18 + 30 + 12;
    UIGroupBox* faces = AddGroup(p, "Image buttons", 5, top, 229, 46);
    AddButton(p, faces, kCmdFaceA, "Face", 10, 14, 50, 20, 0);
    AddButton(p, faces, kCmdFaceB, "#0000A0Image", 70, 14, 50, 20, 0);
    // Every child of the group gets face frame 0. The static_cast relies on only buttons being
    // added to this group.
    for (TObject* o = faces->firstChild; o; o = o->next)
        SetImage(static_cast<UIButton*>(o), &faceStrip_, 0);

    UIGroupBox* arrows =
        AddGroup(p, "Arrow buttons (repeat)", 5, top + (h >= 300 ? 60 : 54), 229, kGroupHeight);
    // The arrow buttons have no label, only their arrow frames 0 and 1.
    UIButton* up = AddButton(p, arrows, kCmdArrowUp, nullptr, 10, 14, 15, 15, BTN_REPEAT);
    SetImage(up, &arrowStrip_, 0);
    UIButton* down = AddButton(p, arrows, kCmdArrowDown, nullptr, 30, 14, 15, 15, BTN_REPEAT);
    SetImage(down, &arrowStrip_, 1);
    // The first text matches arrowValue_'s starting value of 50.
    arrowCounter_ = AddStatic(arrows,
                              "Value: #002080"
                              "50",
                              54, 11, 150, 22, LABEL_LEFT, kBlack);
    status_line_[2] = AddStatic(p, "", 5, Row(h, 4), 229, 16, LABEL_LEFT, kBlack);
}

void Gallery::BuildDialogsPage() {
    GalleryPage* p = &pages_[3];
    int32_t h = p->height;
    const struct {
        int32_t id;
        const char* label;
    } buttons[] = {
        {kCmdMessage, "Message"},     {kCmdOkCancel, "Ok / Cancel"}, {kCmdYesNo, "Yes / No"},
        {kCmdDontShow, "Don't show"}, {kCmdLongText, "Long text"},   {kCmdMenu, "Menu..."},
    };
    // The row spacing between button pairs: 34 on a tall page, 30 on a short one.
    int32_t gap = h >= 300 ? 34 : 30;
    // There are two columns, at x 10 and 125, and three rows. On a tall page the rows sit at y 30,
    // 64 and 98.
    for (int32_t i = 0; i < 6; ++i)
        AddButton(p, nullptr, buttons[i].id, buttons[i].label, 10 + (i % 2) * 115,
                  kTop + 4 + (i / 2) * gap, 105, 24, BTN_FRAMED);
    // The notes start below the third row: 26 + 4 + 102 + 4 = 136 on a tall page, 124 on a short
    // one.
    int32_t y = kTop + 4 + 3 * gap + 4;
    AddStatic(p, "Dialogs draw over the screen and give", 5, y, 229, 14, LABEL_LEFT, kBlack);
    AddStatic(p, "it back when they close. Menus open", 5, y + 14, 229, 14, LABEL_LEFT, kBlack);
    AddStatic(p, "upwards; \"Quality\" opens sub-menus.", 5, y + 28, 229, 14, LABEL_LEFT, kBlack);
    // The status line sits at row 4, which is 234 tall or 202 short, below the three notes.
    status_line_[3] = AddStatic(p, "", 5, Row(h, 4), 229, 16, LABEL_LEFT, kBlack);
}
